#pragma once

#include "page/PageDocument.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

namespace studio {

// Elements copied from a page, as text: what the designer's clipboard and the
// system's hold. The text is one element or several, each with its parts;
// pasted, they become a group whose children 0..n-1 are the elements.
namespace copied {

// Longer clipboard texts are no page elements anyone copied.
inline constexpr qsizetype MaxTextSize = 8 * 1024 * 1024;
// Shorter texts hold no element: pasting them does nothing.
inline constexpr qsizetype MinTextSize = 11;

// The text an element is copied as, its parts included.
QString textOf(const page::PageDocument &doc, int xmlId);

// Reads copied text as elements to paste; none, with `why` said for the
// user, when the text is too long, not XML, holds no element, or holds an
// element that is no page object.
std::optional<page::PageDocument> read(const QString &text, QString *why);

// Where pasted elements go: each `Name` gets "_1"; one element goes to the
// point (each coordinate only above 0), unless it sits on a background,
// which then goes there; of several elements, the first part of each goes
// there (each coordinate only from 1 up).
void place(page::PageDocument &elements, const QPoint &at);

// The pictures the elements show: the `src` of each and of its parts.
QStringList picturesOf(const page::PageDocument &elements);
// Points every `src` naming `from` at `to` instead.
void renamePicture(page::PageDocument &elements, const QString &from, const QString &to);

// What bringing the pictures of pasted elements from their project into
// another did.
struct BroughtPictures {
    // Pictures of the same name but another content there, left as they
    // were; the elements show the copies under new names ("old → new").
    QStringList renamed;
    // Pictures that could not be found or written.
    QStringList missing;
};
// Copies each picture the elements show from one project's res folder into
// another's, never over a different picture: such a picture is copied
// under a new name that the elements then use.
BroughtPictures bringPictures(page::PageDocument &elements, const QString &fromRoot,
                              const QString &toRoot);

} // namespace copied

} // namespace studio
