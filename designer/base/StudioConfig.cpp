/*
 * Wraps an IniFile that is loaded from one path at construction. Getters read section and key
 * strings, and numbers go through integer(), which yields nullopt for missing or non-numeric
 * values. Setters change only the in-memory file, and nothing reaches disk until save(), which
 * first creates the parent folder. Two free helpers keep the stored page count from falling below
 * the pages that exist.
 */
#include "StudioConfig.h"

#include <QDir>
#include <QFileInfo>

#include <QtGlobal>

namespace studio {

namespace {

const QString Url = QStringLiteral("url");
const QString Position = QStringLiteral("position");
const QString Designer = QStringLiteral("designer");
const QString Version = QStringLiteral("version");
const QString UserData = QStringLiteral("UI_XML_UserData");
// What LastFile() returns when no name is stored.
const QString EntryPage = QStringLiteral("index.ui");
// Pages a stored count falls short by are passed with this margin.
constexpr int PageCountMargin = 5;

} // namespace

StudioConfig::StudioConfig(const QString &filePath) : m_filePath(filePath) {
    m_ini.load(filePath);
}

std::optional<int> StudioConfig::integer(const char *section, const char *key) const {
    bool ok = false;
    // Trimmed first, so " 12 " parses as 12. An empty or non-numeric value fails toInt, so callers
    // can tell an absent key from a stored 0.
    const int value = m_ini.value(QLatin1String(section), QLatin1String(key)).trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString StudioConfig::LastPath() const {
    return m_ini.value(Url, QStringLiteral("LastPath"));
}

QString StudioConfig::LastFile() const {
    const QString file = m_ini.value(Url, QStringLiteral("LastFile"));
    return file.isEmpty() ? EntryPage : file;
}

std::optional<int> StudioConfig::x() const {
    return integer("position", "x");
}

std::optional<int> StudioConfig::y() const {
    return integer("position", "y");
}

std::optional<int> StudioConfig::w() const {
    return integer("position", "w");
}

std::optional<int> StudioConfig::h() const {
    return integer("position", "h");
}

std::optional<int> StudioConfig::ExpanderAdviceObj() const {
    return integer("position", "ExpanderAdviceObj");
}

int StudioConfig::MaxTxtSize() const {
    // The default covers both a missing key and one that does not parse.
    return integer("position", "MaxTxtSize").value_or(DefaultMaxTxtSize);
}

// Any number but 0 is on, as booleans are stored as numbers.
bool StudioConfig::Grid() const {
    return integer("designer", "Grid").value_or(0) != 0;
}

std::optional<int> StudioConfig::PageCount() const {
    return integer("designer", "PageCount");
}

QString StudioConfig::styleVersion() const {
    return m_ini.value(Version, QStringLiteral("Style"));
}

QString StudioConfig::templateVersion() const {
    return m_ini.value(Version, QStringLiteral("Templ"));
}

QString StudioConfig::updateHost() const {
    return m_ini.value(QStringLiteral("update"), QStringLiteral("Host"));
}

QList<QPair<QString, QString>> StudioConfig::UI_XML_UserData() const {
    QList<QPair<QString, QString>> data;
    // One pair per key of the user-data section, in the order m_ini.keys() returns them.
    for (const QString &key : m_ini.keys(UserData))
        data.append({key, m_ini.value(UserData, key)});
    return data;
}

void StudioConfig::setLastPage(const QString &folder, const QString &file) {
    m_ini.setValue(Url, QStringLiteral("LastPath"), folder);
    m_ini.setValue(Url, QStringLiteral("LastFile"), file);
}

void StudioConfig::setPlacement(const QRect &window, int expanderHeight) {
    // A window partly off the left or top edge has a negative origin, which is stored as 0. The
    // size and the expander height are stored unchanged.
    m_ini.setValue(Position, QStringLiteral("x"), QString::number(qMax(0, window.x())));
    m_ini.setValue(Position, QStringLiteral("y"), QString::number(qMax(0, window.y())));
    m_ini.setValue(Position, QStringLiteral("w"), QString::number(window.width()));
    m_ini.setValue(Position, QStringLiteral("h"), QString::number(window.height()));
    m_ini.setValue(Position, QStringLiteral("ExpanderAdviceObj"), QString::number(expanderHeight));
}

void StudioConfig::setGrid(bool on) {
    m_ini.setValue(Designer, QStringLiteral("Grid"),
                   on ? QStringLiteral("1") : QStringLiteral("0"));
}

void StudioConfig::setPageCount(int pageCount) {
    m_ini.setValue(Designer, QStringLiteral("PageCount"), QString::number(pageCount));
}

bool StudioConfig::save(QString *error) const {
    // The data folder may be missing on a bare installation; the file is made with it.
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    return m_ini.save(m_filePath, error);
}

int pageCountAfterOpen(std::optional<int> stored, int pagesInList) {
    // With no stored value the list size stands in, which is never below itself.
    const int count = stored.value_or(pagesInList);
    // Stored 12 with 10 pages stays 12. Stored 8 with 10 pages becomes 15. Nothing stored with 10
    // pages gives 10.
    return count < pagesInList ? pagesInList + PageCountMargin : count;
}

int pageCountAtClose(int pageCount, int pagesInList) {
    // Count 7 with 9 pages stores 9. Count 12 with 9 pages stores 12.
    return qMax(pageCount, pagesInList);
}

} // namespace studio
