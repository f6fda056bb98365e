// The designer's lists, which installers edit and copy from machine to
// machine: the device and template catalogues, the list of files copied into
// a new project, and the index of a picture library (in any encoding its
// byte-order mark names). The input is read as each; every field is also
// tried as a resolution and as a page name, as the dialogs use them.
#include "FuzzInput.h"
#include "NoNetwork.h"

#include "project/Catalogue.h"
#include "project/LibraryIndex.h"
#include "project/ProjectFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QString PageSuffix = QStringLiteral(".ui");
const QString ClonePrefix = QStringLiteral("Clone_");

void tryAsPageName(const QString &field) {
    using namespace studio::projects;
    const bool valid = IsValidPageName(field);
    const QString fileName = pageFileName(field);
    // Only a suffix is added, which makes no valid name invalid.
    if (!fileName.contains(PageSuffix) || (valid && !IsValidPageName(fileName)))
        std::abort();
    if (!cloneProposal(field).startsWith(ClonePrefix) ||
        !cloneProposal(fileName).startsWith(ClonePrefix))
        std::abort();
}

void tryAsResolution(const QString &field) {
    QString width;
    QString height;
    if (studio::projects::splitResolution(field, &width, &height) && width + u'x' + height != field)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // Only text is read here, but the designer's library can open sockets.
    forbidNetworkSockets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes = inputBytes(data, size);
    for (const studio::projects::CatalogueRow &row : studio::projects::parseCatalogue(bytes)) {
        // Split at the first three bars: only the last field can hold one.
        if (row.icon.contains(u'|') || row.caption.contains(u'|') || row.third.contains(u'|'))
            std::abort();
        tryAsResolution(row.third);
        for (const QString &field : {row.icon, row.caption, row.third, row.fourth})
            tryAsPageName(field);
    }
    for (const auto &[source, destination] : studio::projects::readCopyList(bytes)) {
        // Split at the first bar; line ends are never part of a name.
        if (source.contains(u'|') || source.contains(u'\r') || destination.contains(u'\r'))
            std::abort();
        tryAsPageName(source);
        tryAsPageName(destination);
    }
    for (const studio::projects::LibraryEntry &entry : studio::projects::parseLibraryIndex(bytes)) {
        // Fields end at ";" and lines at their ends.
        if (entry.picture.isEmpty() || entry.picture.contains(u';') || entry.picture.contains(u'\n'))
            std::abort();
        studio::projects::libraryDescription(entry.picture);
        studio::projects::resolutionText(entry.resolution, QSize(int(size), 3));
    }
    return 0;
}
