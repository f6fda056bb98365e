/*
 * Holds an INI file as a list of sections, each a list of key/value entries, parsed from text and
 * written back in the same order. Every lookup is a linear, case-insensitive scan through find or
 * findOrAdd. Both setValue and section lines in the text create whatever is missing, so a section
 * name repeated in a file merges into its first occurrence.
 */
#include "store/IniFile.h"

#include <QFile>
#include <QSaveFile>

namespace {

bool sameName(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool IniFile::load(const QString &filePath) {
    m_sections.clear();
    QFile file(filePath);
    // The sections are already cleared, so a missing file reads as empty.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    loadText(QString::fromUtf8(file.readAll()));
    return true;
}

void IniFile::loadText(const QString &text) {
    m_sections.clear();
    Section *current = nullptr;
    // Splitting at LF and then trimming also strips the CR of CR LF line ends.
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // The pointer into m_sections stays good because sections are only added through
            // findOrAdd, right here, where the pointer is set anew.
            current = &findOrAdd(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Keys before any section, lines without "=" and lines beginning with "=" are skipped.
        if (!current || equals <= 0)
            continue;
        // Only the first "=" splits: "a = b=c" gives key "a" and value "b=c".
        const QString key = line.left(equals).trimmed();
        bool known = false;
        for (Entry &entry : current->entries) {
            if (sameName(entry.key, key)) {
                known = true;
                break;
            }
        }
        // The first of a repeated key counts, as INI readers take it.
        if (!known)
            current->entries.append({key, line.mid(equals + 1).trimmed()});
    }
}

const IniFile::Section *IniFile::find(const QString &section) const {
    for (const Section &candidate : m_sections) {
        if (sameName(candidate.name, section))
            return &candidate;
    }
    return nullptr;
}

IniFile::Section &IniFile::findOrAdd(const QString &section) {
    for (Section &candidate : m_sections) {
        if (sameName(candidate.name, section))
            return candidate;
    }
    // The name keeps its first spelling, so "[Main]" followed by "[MAIN]" stays one section named
    // Main.
    m_sections.append({section, {}});
    return m_sections.last();
}

bool IniFile::contains(const QString &section, const QString &key) const {
    if (const Section *found = find(section)) {
        for (const Entry &entry : found->entries) {
            if (sameName(entry.key, key))
                return true;
        }
    }
    return false;
}

QString IniFile::value(const QString &section, const QString &key, const QString &fallback) const {
    if (const Section *found = find(section)) {
        for (const Entry &entry : found->entries) {
            if (sameName(entry.key, key))
                return entry.value;
        }
    }
    return fallback;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value) {
    Section &target = findOrAdd(section);
    // A line break cannot stand in an INI value.
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    for (Entry &entry : target.entries) {
        if (sameName(entry.key, key)) {
            entry.value = oneLine;
            return;
        }
    }
    target.entries.append({key, oneLine});
}

QStringList IniFile::keys(const QString &section) const {
    QStringList names;
    if (const Section *found = find(section)) {
        for (const Entry &entry : found->entries)
            names << entry.key;
    }
    return names;
}

QByteArray IniFile::toText() const {
    QByteArray text;
    for (const Section &section : m_sections) {
        text += '[' + section.name.toUtf8() + "]\r\n";
        for (const Entry &entry : section.entries)
            text += entry.key.toUtf8() + '=' + entry.value.toUtf8() + "\r\n";
        text += "\r\n";
    }
    return text;
}

bool IniFile::save(const QString &filePath, QString *error) const {
    QSaveFile file(filePath);
    const QByteArray text = toText();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves the old file as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return true;
    if (error)
        *error = filePath + QStringLiteral(": ") + file.errorString();
    return false;
}
