/*
 * Routes every page load. A load asked for while another runs is deferred to the event loop, and
 * only the latest such request is kept. Deferred loads in a row are counted, and the count is
 * reset by user input or by a load that asks for no further page.
 */
#include "PageSwitcher.h"

#include "Messages.h"
#include "PageLoader.h"

#include <QFileInfo>
#include <QTimer>

PageSwitcher::PageSwitcher(PageLoader &pages, int maxChainedLoads, QObject *parent)
    : QObject(parent), m_pages(pages), m_maxChainedLoads(maxChainedLoads) {}

void PageSwitcher::LoadUI(const QString &uiFileName) {
    if (!m_loading) {
        load(uiFileName);
        return;
    }
    // The newest request of one load wins, as the last switch would have.
    if (!m_requestedDuringLoad)
        QTimer::singleShot(0, this, &PageSwitcher::loadRequestedDuringLoad);
    m_requestedDuringLoad = true;
    m_requested = uiFileName;
}

void PageSwitcher::load(const QString &uiFileName) {
    m_loading = true;
    m_pages.LoadUI(uiFileName);
    m_loading = false;
    // A load that asked for no further page ends the chain.
    if (!m_requestedDuringLoad)
        m_chainedLoads = 0;
}

void PageSwitcher::loadRequestedDuringLoad() {
    m_requestedDuringLoad = false;
    const QString requested = m_requested;
    // With the default limit of 5, the sixth deferred load in a row is dropped and reported with
    // its file name.
    if (++m_chainedLoads > m_maxChainedLoads) {
        m_chainedLoads = 0;
        emit statusMessage(QString::fromUtf8(messages::PageLoadLoopStopped) +
                               QFileInfo(requested).fileName(),
                           0);
        return;
    }
    load(requested);
}
