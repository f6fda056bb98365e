/*
 * Turns clipboard text into page elements and readies them for pasting. read wraps and checks the
 * text, and place renames and positions the elements. bringPictures copies the pictures they show
 * from one project's res folder into another's, and renames an element's source where its name is
 * taken by a different picture. Pictures are found and renamed through the src of each element and
 * of each of its parts.
 */
#include "CopiedElements.h"

#include "base/ProjectWrites.h"
#include "page/PageNames.h"
#include "project/ProjectPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace attr = page::names::attr;

namespace studio::copied {

namespace {

bool sameContent(const QString &a, const QString &b) {
    QFile first(a);
    QFile second(b);
    // Different sizes, or a file that does not open, count as different without any content being
    // read.
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) ||
        !second.open(QIODevice::ReadOnly))
        return false;
    // Pictures are read a piece at a time: a large one need not fit twice.
    constexpr qint64 Piece = 1 << 20;
    while (!first.atEnd()) {
        if (first.read(Piece) != second.read(Piece))
            return false;
    }
    return true;
}

// Where a picture may go in the project: under its own name, or the first
// "name_N.ext" that is free or holds the same picture already.
QString freeName(const QString &source, const QString &toRoot, const QString &name) {
    const QFileInfo info(name);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const QString base = name.left(name.size() - suffix.size());
    // Counts up, with no upper bound, until a name is free or holds the same content. For
    // "door.png" it tries "door.png", "door_1.png", "door_2.png" in turn; a name without a suffix,
    // such as "door", becomes "door_1".
    for (int n = 0;; ++n) {
        const QString candidate = n == 0 ? name : base + u'_' + QString::number(n) + suffix;
        const QString target = project::picturePath(toRoot, candidate);
        if (!QFileInfo::exists(target) || sameContent(source, target))
            return candidate;
    }
}

bool isObjectElement(const QString &name) {
    return std::any_of(page::names::objectElements.cbegin(), page::names::objectElements.cend(),
                       [&name](const char *known) { return name == QLatin1String(known); });
}

} // namespace

QString textOf(const page::PageDocument &doc, int xmlId) {
    return doc.elementText(xmlId);
}

std::optional<page::PageDocument> read(const QString &text, QString *why) {
    // With MaxTextSize at 8 MiB, the message reads "longer than 8 MB".
    if (text.size() > MaxTextSize) {
        *why = QStringLiteral("the text is longer than %1 MB").arg(MaxTextSize / (1024 * 1024));
        return std::nullopt;
    }
    // The text is the root's content, so that several elements make one document.
    page::PageDocument elements;
    const QString root = QLatin1String(page::names::data);
    // Wrapping lets the text of several sibling elements parse as one document whose children are
    // those elements.
    const QString wrapped = QStringLiteral("<%1>%2</%1>").arg(root, text);
    if (!elements.loadFromText(wrapped, QStringLiteral("copied text"))) {
        *why = elements.errorString();
        return std::nullopt;
    }
    if (elements.childCount() == 0) {
        *why = QStringLiteral("the text holds no element");
        return std::nullopt;
    }
    for (int i = 0; i < elements.childCount(); ++i) {
        // Only the first 40 characters of an unknown name go into the message.
        if (!isObjectElement(elements.elementName(i))) {
            *why =
                QStringLiteral("<%1> is no object of a page").arg(elements.elementName(i).left(40));
            return std::nullopt;
        }
    }
    return elements;
}

void place(page::PageDocument &elements, const QPoint &at) {
    // An image whose first part is its caption, not a background, is placed
    // by its own position: a caption's place follows the image.
    const bool placedByBackground =
        elements.partCount(0) > 0 && elements.partName(0, 0) == QLatin1String(page::names::BG);
    // Only element 0's first part decides. When that part is the background, even a single element
    // takes the several-elements branch, so the background part gets the point.
    const bool single = elements.childCount() == 1 && !placedByBackground;
    for (int i = 0; i < elements.childCount(); ++i) {
        // Pasting "lamp" gives "lamp_1"; an element without a Name stays without one.
        if (elements.hasAttribute(i, attr::Name))
            elements.setValue(i, attr::Name, elements.value(i, attr::Name) + QStringLiteral("_1"));
        if (single) {
            // A coordinate of 0 or less keeps the copied value, so pasting at (0, 40) moves only
            // Y.
            if (at.x() > 0)
                elements.setValue(i, attr::X, QString::number(at.x()));
            if (at.y() > 0)
                elements.setValue(i, attr::Y, QString::number(at.y()));
        }
        // When several elements are pasted, an element without parts keeps its copied position.
        if (!single && elements.partCount(i) > 0) {
            if (at.x() >= 1)
                elements.setPartValue(i, 0, attr::X, QString::number(at.x()));
            if (at.y() >= 1)
                elements.setPartValue(i, 0, attr::Y, QString::number(at.y()));
        }
    }
}

QStringList picturesOf(const page::PageDocument &elements) {
    QStringList pictures;
    // Keeps the first appearance of each name, in element order, and skips empty sources.
    const auto note = [&pictures](const QString &src) {
        if (!src.isEmpty() && !pictures.contains(src))
            pictures.append(src);
    };
    for (int i = 0; i < elements.childCount(); ++i) {
        note(elements.value(i, attr::src));
        for (int part = 0; part < elements.partCount(i); ++part)
            note(elements.partValue(i, part, attr::src));
    }
    return pictures;
}

void renamePicture(page::PageDocument &elements, const QString &from, const QString &to) {
    for (int i = 0; i < elements.childCount(); ++i) {
        if (elements.value(i, attr::src) == from)
            elements.setValue(i, attr::src, to);
        for (int part = 0; part < elements.partCount(i); ++part) {
            if (elements.partValue(i, part, attr::src) == from)
                elements.setPartValue(i, part, attr::src, to);
        }
    }
}

BroughtPictures bringPictures(page::PageDocument &elements, const QString &fromRoot,
                              const QString &toRoot) {
    BroughtPictures brought;
    for (const QString &picture : picturesOf(elements)) {
        const QString source = project::picturePath(fromRoot, picture);
        if (!project::fileExists(source)) {
            brought.missing.append(picture);
            continue;
        }
        const QString name = freeName(source, toRoot, picture);
        const QString target = project::picturePath(toRoot, name);
        // freeName returns an existing target only when it already holds the same picture, so in
        // that case nothing is copied.
        if (!QFileInfo::exists(target)) {
            // A project's res folder is written only inside it, never through a link.
            QString refusal;
            // A refusal, a folder that cannot be made or a failed copy files the picture under
            // missing, and the elements keep its old name.
            if (!projects::mayWrite(toRoot, target, &refusal) ||
                !QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target)) {
                brought.missing.append(picture);
                continue;
            }
        }
        // A different name means the original was taken by another picture. Each src using it is
        // repointed, and the change is listed as "old → new".
        if (name != picture) {
            renamePicture(elements, picture, name);
            brought.renamed.append(picture + QStringLiteral(" → ") + name);
        }
    }
    return brought;
}

} // namespace studio::copied
