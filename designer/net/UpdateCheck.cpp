/*
 * Works out the update server's address, fetches its update path with one GET at a time, and turns
 * the reply into versions. CheckNewVersion cancels any earlier request, readAnswer appends the
 * body as it arrives and gives up past the size limit, and the finished handler passes the whole
 * body to parseUpdateAnswer.
 */
#include "UpdateCheck.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <utility>

namespace studio {

namespace {

const QString UpdatePath = QStringLiteral("/update/app/panelo_studio/");

} // namespace

UpdateAnswer parseUpdateAnswer(const QByteArray &body) {
    if (!body.contains("kernel"))
        return {};
    UpdateAnswer unusable{UpdateAnswer::Kind::Unusable, {}};
    const QJsonDocument document = QJsonDocument::fromJson(body.trimmed());
    if (!document.isObject() || document.object().isEmpty())
        return unusable;
    const QJsonObject object = document.object();
    QString texts[4];
    // The three version keys fill kernel, effects and templates, in that order. If any of the four
    // keys is missing or is not a string, the answer is Unusable.
    const char *const keys[4] = {"kernel_VID", "MainLib_VID", "SubLib_VID", "desc"};
    for (int i = 0; i < 4; ++i) {
        const QJsonValue value = object.value(QLatin1String(keys[i]));
        if (!value.isString())
            return unusable;
        texts[i] = value.toString().remove(u'"');
    }
    return {UpdateAnswer::Kind::Versions, {texts[0], texts[1], texts[2], texts[3]}};
}

bool sameVersions(const UpdateVersions &latest, const UpdateVersions &installed) {
    // desc is left out, so a changed description alone does not count as a new version.
    return latest.kernel == installed.kernel && latest.effects == installed.effects &&
           latest.templates == installed.templates;
}

QUrl updateServer(const QString &configuredHost) {
    const QString overridden = qEnvironmentVariable("VARNEX_STUDIO_UPDATE_URL");
    // The environment's value wins even when it is not http; CheckNewVersion then refuses it as
    // "no update server set".
    if (!overridden.isEmpty())
        return QUrl(overridden, QUrl::StrictMode);
    if (configuredHost.trimmed().isEmpty())
        return {};
    return QUrl(QStringLiteral("http://") + configuredHost.trimmed(), QUrl::StrictMode);
}

UpdateCheck::UpdateCheck(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)) {}

UpdateCheck::~UpdateCheck() {
    cancel();
}

void UpdateCheck::cancel() {
    if (!m_reply)
        return;
    QNetworkReply *reply = std::exchange(m_reply, nullptr);
    // Disconnected before the abort, so the reply's own finished signal reaches neither readAnswer
    // nor the finished handler.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void UpdateCheck::CheckNewVersion(const QUrl &server) {
    cancel();
    m_body.clear();
    if (!server.isValid() || server.scheme() != QLatin1String("http")) {
        emit failed(QStringLiteral("no update server set"));
        return;
    }
    QUrl url = server;
    url.setPath(UpdatePath);
    QNetworkRequest request(url);
    request.setTransferTimeout(TimeoutMs);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateCheck::readAnswer);
    connect(m_reply, &QNetworkReply::finished, this, [this] {
        readAnswer();
        // Dropped as too long.
        if (!m_reply)
            return;
        QNetworkReply *reply = std::exchange(m_reply, nullptr);
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            emit failed(reply->errorString());
        else
            emit answered(parseUpdateAnswer(m_body));
    });
}

void UpdateCheck::readAnswer() {
    // Reads at most one byte past the limit. With 65536 bytes held it reads one more, and 65537
    // bytes is enough to tell that the answer is too long.
    m_body += m_reply->read(MaxAnswerBytes + 1 - m_body.size());
    if (m_body.size() <= MaxAnswerBytes)
        return;
    cancel();
    m_body.clear();
    emit failed(QStringLiteral("the answer is longer than %1 bytes").arg(MaxAnswerBytes));
}

} // namespace studio
