// What a designer or any device on the network hands the player for its
// project: a datagram on the command port and a download index. Both are
// read; every file name an index lists must land inside the staging folder
// or be refused, and every url it lists must stay on the transfer server
// or be refused.
#include "FuzzInput.h"

#include "net/ProjectDownload.h"
#include "net/TransferUrls.h"
#include "net/UdpCommand.h"
#include "project/DownloadIndex.h"

#include <QDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
// No datagram is longer.
constexpr size_t MaxDatagramBytes = 65507;
// The download refuses longer indexes before reading them.
const size_t MaxIndexBytes = size_t(ProjectDownload::Limits().indexBytes);
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > MaxIndexBytes)
        return 0;
    net::readUdpCommand(inputText(data, std::min(size, MaxDatagramBytes)));

    const QString staging = QStringLiteral("/opt/panelo/sdata.part");
    const QUrl server(QStringLiteral("http://10.0.0.5:8080/projects"));
    const project::DownloadIndex index = project::readDownloadIndex(inputBytes(data, size));
    for (const project::IndexEntry &entry : index.entries) {
        const QString target = project::downloadTarget(staging, entry.filename);
        if (!target.isEmpty() && !QDir::cleanPath(target).startsWith(staging + u'/'))
            std::abort();
        const QUrl file = net::fileUrlOnServer(server, entry.url);
        if (file.isValid() && (file.scheme() != server.scheme() || file.host() != server.host() ||
                               file.port() != server.port() || !file.userInfo().isEmpty() ||
                               !file.path().startsWith(QLatin1String("/projects/"))))
            std::abort();
    }
    return 0;
}
