// What a designer or any device on the network hands the player for its
// project: a datagram on the command port and a download index. Both are
// read; every file name an index lists must land inside the storage folder
// or be refused.
#include "FuzzInput.h"

#include "net/UdpCommand.h"
#include "project/DownloadIndex.h"

#include <QDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    net::readUdpCommand(inputText(data, size));

    const QString storage = QStringLiteral("/opt/panelo/sdata");
    const project::DownloadIndex index = project::readDownloadIndex(inputBytes(data, size));
    for (const project::IndexEntry &entry : index.entries) {
        const QString target = project::downloadTarget(storage, entry.filename);
        if (!target.isEmpty() && !QDir::cleanPath(target).startsWith(storage + u'/'))
            std::abort();
    }
    return 0;
}
