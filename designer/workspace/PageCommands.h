#pragma once

#include <QPoint>
#include <QRgb>
#include <QStringList>

#include <optional>

namespace studio {

class ObjectAdder;
class PageEditor;
class WorkAreaEditor;

// Commands that change the open page as a whole or its pictures: the size
// and host boxes, the background picture and colour, picture exchange and
// picture buttons from files. Each change is one undo step.
class PageCommands {
public:
    PageCommands(PageEditor &editor, ObjectAdder &adder, WorkAreaEditor &workArea);

    // The boxes as typed: sizes of 100 or less are half-typed numbers, hosts
    // of 5 characters or less half-typed addresses; both are left alone.
    void writePageSettings(const QString &width, const QString &height, const QString &host);
    void setBackgroundPicture(const QString &picture);
    // The background picture chosen last in this run: new pages take it.
    QString LastBG_URL() const { return m_LastBG_URL; }
    void setBackgroundColour(QRgb colour, std::optional<QRgb> gradientEnd, bool removePicture);
    // The selected picture shows another file, keeping its place and size.
    void exchangePicture(const QString &picture);
    // One push button per picture, each a little below and right of the last.
    void addPictureButtons(const QStringList &pictures, const QPoint &at);

private:
    PageEditor &m_editor;
    ObjectAdder &m_adder;
    WorkAreaEditor &m_workArea;
    QString m_LastBG_URL;
};

} // namespace studio
