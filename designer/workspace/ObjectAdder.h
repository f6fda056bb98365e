#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include <optional>

namespace page {
class PageDocument;
}

namespace studio {

class PageEditor;

// Puts new objects on the open page: picture buttons and the elements of
// templates, with their pictures brought into the project's res folder.
// What is added lands as one group at the point, inside the page, each new
// object with a name of its own. Each addition is one undo step; the new
// objects are shown at once.
class ObjectAdder {
public:
    explicit ObjectAdder(PageEditor &editor) : m_editor(editor) {}

    // Copies a file into the project's res folder unless it is there
    // already; its name there, or empty when it could not be copied (the
    // editor tells why when a link would lead the copy elsewhere).
    QString importIntoProject(const QString &file) const;
    // A push button showing the picture, at the point; its XML id or -1.
    int addImageButton(const QString &picture, const QPoint &at);
    // A button of the styled-button selector: its picture at the top-left of
    // its background, placed at the point (or the picture alone at 0, 0).
    struct StyledButton {
        int type = 1;
        QString group;
        QString picture;
        QString background;
    };
    int addStyledButton(const StyledButton &button, const QPoint &at);
    // The elements of a template (a library document beside its pictures),
    // their top-left corner at the point. Their XML ids.
    QList<int> addTemplate(const QString &templateFile, const QPoint &at);
    // The elements of a library package's document as they are, names and
    // places included; its pictures are in the project already. Their XML ids.
    QList<int> addLibrary(const page::PageDocument &library);

private:
    // Whether the addition counts as the page's next object (settings `count`).
    enum class Counted { No, Yes };
    // Whether new objects get names no other object of the page has.
    enum class Naming { AsBrought, Unique };
    // Without a point the objects stay where their elements put them.
    QList<int> addGroup(const QString &description, const page::PageDocument &group,
                        const std::optional<QPoint> &at, Counted counted,
                        Naming naming = Naming::Unique);

    PageEditor &m_editor;
};

} // namespace studio
