#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

namespace studio {

class PageEditor;
class WorkAreaEditor;

// Copy, paste and clone of the open page's objects. Copying keeps the
// element text of the selected object and the project it came from, and
// puts the text on the system clipboard too; pasting takes page elements
// from the system clipboard when it holds some, else the copy. Each paste
// and clone is one undo step, and selects what it made.
class ObjectClipboard : public QObject {
    Q_OBJECT
public:
    ObjectClipboard(PageEditor &editor, WorkAreaEditor &workArea, QObject *parent = nullptr);

    // The selected image, else text, else other object, with its parts.
    void copy();
    // A single element without parts goes to the point; of others the
    // first part does. Their XML ids.
    QList<int> paste(const QPoint &at);
    // A copy of the selected object's element, unchanged, on top of the
    // page: it lies exactly over its original. Its XML id, or -1.
    int clone();

signals:
    // Why a paste did not happen, or what it did not overwrite.
    void message(const QString &text);

private:
    // The text to paste, and the project its pictures are in (none for
    // text from elsewhere).
    struct Source {
        QString text;
        QString projectRoot;
    };
    Source source() const;
    int selectedElement() const;

    PageEditor &m_editor;
    WorkAreaEditor &m_workArea;
    // `LastCopyObjectXMLString`: kept until the next copy.
    QString m_copied;
    QString m_copiedFrom;
};

} // namespace studio
