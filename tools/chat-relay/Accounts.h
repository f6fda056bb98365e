#pragma once

#include <QHash>
#include <QString>

#include <optional>

// The users the relay lets in, each with its password.
struct Account {
    QString user;
    QString password;
};

// "user:password"; the password is everything after the first colon, so it
// may hold colons itself. No account when the user is empty.
std::optional<Account> parseAccount(const QString &text);

class Accounts {
public:
    // False when the user is already known with another password.
    bool add(const Account &account);
    bool matches(const QString &user, const QString &password) const;
    int size() const { return int(m_passwords.size()); }

    // Adds the accounts of a file, one "user:password" per line, lines
    // starting with '#' and blank lines skipped. Returns what is wrong as
    // "FILE:LINE: ...", or an empty text.
    QString addFile(const QString &path);

private:
    QHash<QString, QString> m_passwords;
};
