#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace studio {

// The code tips: known calls, in the order of their list, narrowed to those
// that contain the search text. The search text follows the caret's line
// from the second line on; typing on the first line leaves it as it was.
class CodeTips {
public:
    explicit CodeTips(QStringList tips = {});

    const QStringList &tips() const { return m_tips; }
    const QString &searchText() const { return m_search; }
    // Whether each tip is shown, by position in the list.
    const QList<bool> &shown() const { return m_shown; }
    int shownCount() const { return m_shownCount; }

    // The caret is on line `lineIndex` (0 is the first), which holds `lineText`.
    // True when the tips shown changed.
    bool caretOn(int lineIndex, const QString &lineText);
    // True when the tips shown changed.
    bool setSearchText(const QString &text);

    // The label "<Your Code here>" stands beside code shorter than this.
    static constexpr int PlaceholderLines = 5;
    static bool placeholderShown(int lineCount) { return lineCount < PlaceholderLines; }

private:
    QStringList m_tips;
    QString m_search;
    QList<bool> m_shown;
    int m_shownCount = 0;
};

} // namespace studio
