#pragma once

#include "store/IniFile.h"

#include <QList>
#include <QPair>
#include <QRect>
#include <QString>

#include <optional>

namespace studio {

// The designer's configuration, data/StudioConfig.dat beside the
// executable: read at start, written at close in a fixed order; keys the
// designer never writes (versions, the user data of new pages) are kept.
class StudioConfig {
public:
    static constexpr int DefaultMaxTxtSize = 768;

    explicit StudioConfig(const QString &filePath);

    QString LastPath() const;
    // An empty name means the project's entry page.
    QString LastFile() const;
    std::optional<int> x() const;
    std::optional<int> y() const;
    std::optional<int> w() const;
    std::optional<int> h() const;
    std::optional<int> ExpanderAdviceObj() const;
    int MaxTxtSize() const;
    bool Grid() const;
    std::optional<int> PageCount() const;
    QString styleVersion() const;
    QString templateVersion() const;
    // Ours: where the update check asks ("update"/"Host"); empty, the
    // default, keeps every request on this computer.
    QString updateHost() const;
    // Attributes every new page's settings get, in file order.
    QList<QPair<QString, QString>> UI_XML_UserData() const;

    // What close writes, in this order: the open page, the window (the
    // top-left of its frame, never below 0, and the size of its inside), the
    // expander, the grid, the page count.
    void setLastPage(const QString &folder, const QString &file);
    void setPlacement(const QRect &window, int expanderHeight);
    void setGrid(bool on);
    void setPageCount(int pageCount);
    bool save(QString *error = nullptr) const;

private:
    std::optional<int> integer(const char *section, const char *key) const;

    QString m_filePath;
    IniFile m_ini;
};

// The running page number once a project is open: the stored one, or the
// number of pages; a stored one below the number of pages becomes that
// number plus 5, so new pages never reuse a tag.
int pageCountAfterOpen(std::optional<int> stored, int pagesInList);
// What close stores: never fewer than the pages there are.
int pageCountAtClose(int pageCount, int pagesInList);

} // namespace studio
