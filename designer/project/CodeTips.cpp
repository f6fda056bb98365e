/*
 * Keeps the tip list, one shown flag per tip and a count of those flags, and recomputes all of
 * them together whenever the search text changes.
 */
#include "CodeTips.h"

namespace studio {

CodeTips::CodeTips(QStringList tips)
    : m_tips(std::move(tips)), m_shown(m_tips.size(), true), m_shownCount(int(m_tips.size())) {}

bool CodeTips::caretOn(int lineIndex, const QString &lineText) {
    // The first line, index 0, returns false and leaves the search text as it was.
    return lineIndex > 0 && setSearchText(lineText);
}

bool CodeTips::setSearchText(const QString &text) {
    if (text == m_search)
        return false;
    m_search = text;
    bool changed = false;
    m_shownCount = 0;
    for (qsizetype i = 0; i < m_tips.size(); ++i) {
        const bool show = m_tips.at(i).contains(m_search, Qt::CaseInsensitive);
        changed = changed || show != m_shown.at(i);
        m_shown[i] = show;
        m_shownCount += show ? 1 : 0;
    }
    return changed;
}

} // namespace studio
