/*
 * Copies one file into a project in pieces through a save file, so the target is replaced only
 * when every piece was written and committed.
 */
#include "ResourceCopy.h"

#include "base/ProjectWrites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace studio::projects {

namespace {

// Sound and video files are large: they pass through in pieces.
constexpr qint64 PieceSize = 1 << 20;

bool fail(const QString &why, QString *error) {
    *error = why;
    return false;
}

} // namespace

bool copyIntoProject(const QString &projectRoot, const QString &source, const QString &target,
                     QString *error) {
    if (!mayWrite(projectRoot, target, error))
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString(), error);
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QFile(folder).errorString(), error);
    // Any early return leaves the save file uncommitted; QSaveFile then discards it, and the old
    // target stays in place.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString(), error);
    while (!in.atEnd()) {
        const QByteArray piece = in.read(PieceSize);
        // An empty read is a failure only when the file reports an error; otherwise the loop ends
        // on atEnd.
        if (piece.isEmpty() && in.error() != QFileDevice::NoError)
            return fail(in.errorString(), error);
        if (out.write(piece) != piece.size())
            return fail(out.errorString(), error);
    }
    if (!out.commit())
        return fail(out.errorString(), error);
    return true;
}

} // namespace studio::projects
