// What anyone on the network asks the designer's transfer server for: a
// request path, as the server has it once percent-decoded. Whatever it is,
// a file it is answered with lies inside the served project folder, even
// with symbolic links in the folder that lead out of it.
#include "FuzzInput.h"
#include "ScratchProject.h"

#include "server/ServedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The folder above the project, with a file that must never be served.
TempFolder *outside = nullptr;
ScratchProject *project = nullptr;
QString servedRoot;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    outside = new TempFolder;
    const QString secret = outside->write(QStringLiteral("secret.txt"), "secret");
    project = new ScratchProject;
    project->write(QStringLiteral("index.ui"), "<data/>");
    const QString root = QDir(project->root()).absolutePath();
    QFile::link(secret, root + QStringLiteral("/outside.txt"));
    QFile::link(outside->path(), root + QStringLiteral("/up"));
    QFile::link(root + QStringLiteral("/index.ui"), root + QStringLiteral("/res/entry.ui"));
    servedRoot = QFileInfo(root).canonicalFilePath() + u'/';
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string requestPath(reinterpret_cast<const char *>(data), size);
    const QString file = studio::servedFile(project->root(), requestPath);
    if (!file.isEmpty() && !file.startsWith(servedRoot))
        std::abort();
    return 0;
}
