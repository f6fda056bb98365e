/*
 * Parses and stores the relay's user and password pairs in a hash keyed by user. addFile reads a
 * file line by line, runs each kept line through parseAccount and add, and stops at the first bad
 * line with a message naming the file and line.
 */
#include "Accounts.h"

#include <QFile>

std::optional<Account> parseAccount(const QString &text) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // A colon at -1 means there is none, and at 0 the user is empty; both give no account. For
    // "ann:a:b" the colon is at 3, giving user "ann" and password "a:b".
    if (colon <= 0)
        return std::nullopt;
    return Account{text.left(colon), text.mid(colon + 1)};
}

bool Accounts::add(const Account &account) {
    const auto known = m_passwords.constFind(account.user);
    // A repeated user with the same password succeeds and changes nothing; with another password
    // the first password stays.
    if (known != m_passwords.constEnd())
        return *known == account.password;
    m_passwords.insert(account.user, account.password);
    return true;
}

bool Accounts::matches(const QString &user, const QString &password) const {
    const auto known = m_passwords.constFind(user);
    return known != m_passwords.constEnd() && *known == password;
}

QString Accounts::addFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also takes the carriage return of files written on Windows.
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // i counts from zero, so the line numbers shown start at 1.
        const auto where = QStringLiteral("%1:%2: ").arg(path).arg(i + 1);
        const std::optional<Account> account = parseAccount(line);
        // Accounts from earlier lines stay added when a later line fails.
        if (!account)
            return where + QStringLiteral("expected user:password, got '%1'").arg(line);
        if (!add(*account))
            return where + QStringLiteral("user '%1' was given before with another password")
                               .arg(account->user);
    }
    return QString();
}
