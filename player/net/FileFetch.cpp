#include "FileFetch.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <filesystem>
#include <system_error>

namespace {

const QByteArray UserAgent =
    "Mozilla/5.0 (Windows; U; Windows NT 5.2) AppleWebKit/525.13 (KHTML, like Gecko) "
    "Chrome/0.2.149.27 Safari/525.13";
// Data is moved from the network to the file in pieces of this size, and
// the network takes no more than this until the piece has been written.
constexpr qsizetype PieceBytes = 256 * 1024;

QString temporaryNameBeside(const QString &fileName) {
    const QFileInfo target(fileName);
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() +
           QStringLiteral(".XXXXXX.part");
}

} // namespace

FileFetch::FileFetch(QNetworkAccessManager &network, const QUrl &url, const QString &fileName,
                     const Settings &settings)
    : m_fileName(fileName), m_settings(settings), m_file(temporaryNameBeside(fileName)),
      m_buffer(PieceBytes, Qt::Uninitialized) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, UserAgent);
    // Project files are mostly pictures and sounds, compressed already:
    // asking the server to compress them again only costs it time.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setTransferTimeout(settings.timeoutMs);
    // Redirects are followed on the same scheme, host and port only.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    m_reply.reset(network.get(request));
    m_reply->setReadBufferSize(PieceBytes);
    connect(m_reply.get(), &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid())
            refuseIfOver(announced.toLongLong());
    });
    connect(m_reply.get(), &QNetworkReply::downloadProgress, this,
            [this](qint64 received) { refuseIfOver(received); });
    connect(m_reply.get(), &QNetworkReply::readyRead, this, &FileFetch::store);
    connect(m_reply.get(), &QNetworkReply::finished, this, &FileFetch::finish);
    if (!m_file.open())
        fail(Outcome::Failed);
}

FileFetch::~FileFetch() = default;

void FileFetch::abort() {
    fail(Outcome::Failed);
}

void FileFetch::fail(Outcome outcome) {
    if (m_failure != Outcome::Running)
        return;
    m_failure = outcome;
    m_reply->abort();
}

void FileFetch::refuseIfOver(qint64 received) {
    if (received > m_settings.byteLimit)
        fail(Outcome::TooLarge);
}

void FileFetch::store() {
    qint64 read = 0;
    while (m_failure == Outcome::Running && m_reply->isOpen() &&
           (read = m_reply->read(m_buffer.data(), m_buffer.size())) > 0) {
        refuseIfOver(m_file.pos() + read);
        if (m_failure == Outcome::Running && m_file.write(m_buffer.constData(), read) != read)
            fail(Outcome::Failed);
    }
}

void FileFetch::finish() {
    if (isOver())
        return;
    store();
    if (m_failure != Outcome::Running)
        m_outcome = m_failure;
    else if (m_reply->error() == QNetworkReply::InsecureRedirectError)
        m_outcome = Outcome::LeftServer;
    else
        m_outcome = putInPlace() ? Outcome::Arrived : Outcome::Failed;
    emit ended();
}

// The temporary file goes away by itself unless it became the target.
bool FileFetch::putInPlace() {
    if (m_reply->error() != QNetworkReply::NoError || !m_file.flush())
        return false;
    m_file.close();
    std::error_code error;
    std::filesystem::rename(m_file.fileName().toStdU16String(), m_fileName.toStdU16String(), error);
    m_file.setAutoRemove(bool(error));
    return !error;
}
