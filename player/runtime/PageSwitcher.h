#pragma once

#include <QObject>
#include <QString>

class PageLoader;

// Every page load goes through here. A switch asked for while a page is being
// loaded (by its load event) waits until that load has finished and runs from
// the event loop, and a run of such switches with no user input between them
// is cut after a few hops: pages that load themselves or each other on load
// must neither overflow the stack nor keep the panel busy.
class PageSwitcher : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultMaxChainedLoads = 5;

    explicit PageSwitcher(PageLoader &pages, int maxChainedLoads = DefaultMaxChainedLoads,
                          QObject *parent = nullptr);

    void LoadUI(const QString &uiFileName);
    // A touch or a key: what follows is the user's doing, not a chain.
    void userInput() { m_chainedLoads = 0; }

signals:
    // A text for the status line and the number of page-clock ticks to show it.
    void statusMessage(const QString &text, int delays);

private:
    void load(const QString &uiFileName);
    void loadRequestedDuringLoad();

    PageLoader &m_pages;
    const int m_maxChainedLoads;
    bool m_loading = false;
    bool m_requestedDuringLoad = false;
    QString m_requested;
    int m_chainedLoads = 0;
};
