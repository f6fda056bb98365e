/*
 * Collects what a project folder holds by walking it depth-first from its canonical path. Each
 * entry is resolved to its real location, and entries that resolve outside the root are dropped. A
 * stack of the folders being walked skips links back to any of them. Folders and files are
 * recorded with "/"-joined names relative to the root.
 */
#include "ProjectContents.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {

class ProjectWalk {
public:
    explicit ProjectWalk(const QString &projectFolder)
        : m_root(QFileInfo(projectFolder).canonicalFilePath()) {}

    ProjectContents run() {
        // A folder that does not exist has an empty canonical path, so the result is then empty.
        if (!m_root.isEmpty())
            visit(m_root, QString());
        return m_contents;
    }

private:
    bool isInside(const QString &canonicalPath) const {
        // The trailing "/" keeps a sibling with a longer name out: for root "/a/proj",
        // "/a/project2/x" fails the test. A root that already ends in "/" is used as it is.
        return canonicalPath == m_root ||
               canonicalPath.startsWith(m_root.endsWith(u'/') ? m_root : m_root + u'/');
    }

    void visit(const QString &canonicalFolder, const QString &relative) {
        m_walking.append(canonicalFolder);
        const QFileInfoList entries =
            QDir(canonicalFolder)
                .entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                               QDir::Name);
        QList<QPair<QString, QString>> folders;
        for (const QFileInfo &entry : entries) {
            // Empty for a dangling link.
            const QString target = entry.canonicalFilePath();
            // A link to a folder is listed with the folders here; its cycle check waits until the
            // descent.
            if (target.isEmpty() || !isInside(target))
                continue;
            const QString name =
                relative.isEmpty() ? entry.fileName() : relative + u'/' + entry.fileName();
            if (entry.isDir())
                folders.append({name, target});
            // Pipes and sockets are no content, and reading a pipe could wait forever.
            else if (entry.isFile())
                m_contents.files.append({name, target});
        }
        // Files were appended before any descent, so each folder's own files come before its
        // sub-folders' files.
        for (const auto &[name, target] : std::as_const(folders)) {
            // Only ancestors of the current folder are on the stack, so a link back to one of them
            // is skipped and the walk ends.
            if (m_walking.contains(target))
                continue;
            m_contents.folders.append(name);
            visit(target, name);
        }
        // This pops the folder pushed on entry, so that the stack always holds only the current
        // path.
        m_walking.removeLast();
    }

    const QString m_root;
    // The folders from the root down to the one being read, links resolved.
    QStringList m_walking;
    ProjectContents m_contents;
};

} // namespace

ProjectContents readProjectContents(const QString &projectFolder) {
    return ProjectWalk(projectFolder).run();
}
