#include "FileFetch.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace {

const QByteArray UserAgent =
    "Mozilla/5.0 (Windows; U; Windows NT 5.2) AppleWebKit/525.13 (KHTML, like Gecko) "
    "Chrome/0.2.149.27 Safari/525.13";
// Data is moved from the network to the file in pieces of this size.
constexpr qsizetype PieceBytes = 256 * 1024;

QString temporaryNameBeside(const QString &fileName) {
    const QFileInfo target(fileName);
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() +
           QStringLiteral(".XXXXXX.part");
}

} // namespace

FileFetch::FileFetch(QNetworkAccessManager &network, const QString &url, const QString &fileName,
                     const Settings &settings)
    : m_fileName(fileName), m_settings(settings), m_file(temporaryNameBeside(fileName)),
      m_buffer(PieceBytes, Qt::Uninitialized) {
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::UserAgentHeader, UserAgent);
    // Project files are mostly pictures and sounds, compressed already:
    // asking the server to compress them again only costs it time.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setTransferTimeout(settings.timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply.reset(network.get(request));
    connect(m_reply.get(), &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid())
            refuseIfOver(announced.toLongLong());
    });
    connect(m_reply.get(), &QNetworkReply::readyRead, this, &FileFetch::store);
    connect(m_reply.get(), &QNetworkReply::finished, this, &FileFetch::finish);
    if (!m_file.open())
        fail();
}

FileFetch::~FileFetch() = default;

void FileFetch::abort() {
    fail();
}

void FileFetch::fail() {
    if (m_failed)
        return;
    m_failed = true;
    m_reply->abort();
}

void FileFetch::refuseIfOver(qint64 size) {
    if (!m_failed && size > m_settings.byteLimit) {
        m_tooLarge = true;
        fail();
    }
}

void FileFetch::store() {
    qint64 read = 0;
    while (!m_failed && m_reply->isOpen() &&
           (read = m_reply->read(m_buffer.data(), m_buffer.size())) > 0) {
        refuseIfOver(m_file.pos() + read);
        if (!m_failed && m_file.write(m_buffer.constData(), read) != read)
            fail();
    }
}

// The temporary file goes away by itself unless it became the target.
void FileFetch::finish() {
    if (m_over)
        return;
    store();
    if (!m_failed && m_reply->error() == QNetworkReply::NoError && m_file.flush()) {
        m_file.close();
        std::error_code error;
        std::filesystem::rename(m_file.fileName().toStdU16String(), m_fileName.toStdU16String(),
                                error);
        m_succeeded = !error;
        m_file.setAutoRemove(!m_succeeded);
    }
    m_over = true;
    emit ended();
}
