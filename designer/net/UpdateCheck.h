#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace studio {

// The latest versions the update server names.
struct UpdateVersions {
    QString kernel;
    QString effects;
    QString templates;
    QString desc;
};

struct UpdateAnswer {
    enum class Kind {
        // No "kernel" in it (an error page, say): nothing changes.
        NotAnAnswer,
        // Not the JSON object of four texts: no update is offered.
        Unusable,
        Versions
    };
    Kind kind = Kind::NotAnAnswer;
    UpdateVersions versions;
};

// What the server's answer says, double quotes removed from each text.
UpdateAnswer parseUpdateAnswer(const QByteArray &body);
bool sameVersions(const UpdateVersions &latest, const UpdateVersions &installed);

// Where the update check asks: the environment's VARNEX_STUDIO_UPDATE_URL,
// else "http://" + the configured host; empty (no request leaves the
// computer) when neither is set.
QUrl updateServer(const QString &configuredHost);

// `CheckNewVersion`: one plain HTTP GET of the server's update path.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    // An answer is a few hundred bytes; a longer one is not read further.
    static constexpr qint64 MaxAnswerBytes = 64 * 1024;
    static constexpr int TimeoutMs = 10000;

    explicit UpdateCheck(QObject *parent = nullptr);
    ~UpdateCheck() override;

    void CheckNewVersion(const QUrl &server);
    // The question under way is dropped.
    void cancel();

signals:
    void answered(const studio::UpdateAnswer &answer);
    // No connection, an HTTP error or an answer too long, in the system's words.
    void failed(const QString &reason);

private:
    void readAnswer();

    QNetworkAccessManager *m_network;
    QNetworkReply *m_reply = nullptr;
    QByteArray m_body;
};

} // namespace studio
