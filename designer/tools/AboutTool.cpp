/*
 * Builds the About tab: a drawn logo, the version line and a hidden red administrator label,
 * stacked and centred, added to the tools dialog, with a help-menu item that brings the tab
 * forward. The logo's event filter counts mouse-button releases. Once the count reaches
 * AdminClicks, the editor is put in administrator mode and the label is shown. The count is never
 * reset, so each later release calls setAdminMode(true) again.
 */
#include "AboutTool.h"

#include "base/Messages.h"
#include "tools/MoreObjectForm.h"
#include "workspace/PageEditor.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace studio {

namespace msg = messages;

namespace {

// Every shape below is placed for this side. The panel spans x 8 to 120 and the stand ends at y
// 112, inside 128.
constexpr int LogoSide = 128;

// The program's mark: a panel with a page on it.
QPixmap logoPicture() {
    QPixmap picture(LogoSide, LogoSide);
    // A new QPixmap's content is undefined, so it is cleared first. Everything outside the rounded
    // shapes stays see-through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x30, 0x60, 0xA0));
    painter.drawRoundedRect(QRectF(8, 16, 112, 84), 10, 10);
    painter.setBrush(QColor(0x87, 0xCE, 0xFA));
    // The inner screen sits 10 px inside the panel on each side: 18 is 8+10, and 92 is 112−20.
    painter.drawRoundedRect(QRectF(18, 26, 92, 64), 6, 6);
    painter.setBrush(QColor(0x30, 0x60, 0xA0));
    // The stand is centred under the panel: 54 + 20/2 = 64, half of 128.
    painter.drawRect(QRectF(54, 100, 20, 12));
    return picture;
}

} // namespace

AboutTool::AboutTool(const ToolContext &context)
    : Tool(context.window), m_context(context), m_tab(new QWidget), m_logo(new QLabel),
      m_admin(new QLabel(ui(msg::AdminMode))) {
    m_logo->setPixmap(logoPicture());
    m_logo->setAlignment(Qt::AlignCenter);
    // QLabel has no click signal, so clicks reach eventFilter through this filter.
    m_logo->installEventFilter(this);
    auto *version = new QLabel(ui(msg::AboutVersion).arg(ui(msg::KernelVersion)));
    version->setAlignment(Qt::AlignCenter);
    m_admin->setAlignment(Qt::AlignCenter);
    m_admin->setStyleSheet(QStringLiteral("color: #C00000;"));
    m_admin->hide();
    auto *layout = new QVBoxLayout(m_tab);
    layout->addStretch();
    layout->addWidget(m_logo);
    layout->addWidget(version);
    layout->addWidget(m_admin);
    layout->addStretch();
    context.toolsDialog.addTab(m_tab, ui(msg::AboutCaption), QSize(650, 500));
    context.menus.help->addAction(ui(msg::AboutMenu), this, &AboutTool::aboutCommand);
}

void AboutTool::aboutCommand() {
    m_context.toolsDialog.showTab(m_tab);
}

bool AboutTool::isAdminLabelShown() const {
    return !m_admin->isHidden();
}

bool AboutTool::eventFilter(QObject *watched, QEvent *event) {
    // The short-circuit counts only releases on the logo. With AdminClicks 7, the seventh release
    // makes the count 7 and turns the mode on.
    if (watched == m_logo && event->type() == QEvent::MouseButtonRelease &&
        ++m_logoClicks >= AdminClicks) {
        m_context.editor.setAdminMode(true);
        m_admin->show();
    }
    // The event is passed on unchanged, so the label still gets it.
    return Tool::eventFilter(watched, event);
}

} // namespace studio
