#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// An INI file kept in the order of its lines: sections and keys stay where
// they are, new keys go to the end of their section and new sections to the
// end of the file. Names are compared without regard to case; blanks around
// names and values are not part of them, as INI readers have it. Written
// with CR LF line ends, whole or not at all.
class IniFile {
public:
    // Reads the file; a missing file is an empty one. False when it exists
    // but cannot be read.
    bool load(const QString &filePath);
    void loadText(const QString &text);

    bool contains(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key,
                  const QString &fallback = QString()) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    // The section's keys in file order.
    QStringList keys(const QString &section) const;

    QByteArray toText() const;
    // False, with `error` saying why, when the file cannot be written; it
    // is then left as it was.
    bool save(const QString &filePath, QString *error = nullptr) const;

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };

    const Section *find(const QString &section) const;
    Section &findOrAdd(const QString &section);

    QList<Section> m_sections;
};
