/*
 * Shows the installed and the latest versions of three parts side by side and asks the update
 * check for the latest. showInstalled stores the installed set and fills the left column. check
 * starts m_check, whose answered signal fills the right column and description. The update button
 * is enabled only when the answer differs from the stored installed set. The check-again button
 * only emits checkWanted, so the owner decides where to ask.
 */
#include "UpdateTab.h"

#include "base/Messages.h"

#include <QAction>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio {

namespace msg = messages;

namespace {
// Row order: kernel, effects, templates. showInstalled, showAnswer and versionsText use indexes 0
// to 2 in this same order.
const char *const Parts[3] = {msg::KernelPart, msg::EffectsPart, msg::TemplatesPart};
} // namespace

UpdateTab::UpdateTab(QWidget *parent)
    : QWidget(parent), m_description(new QLabel(QStringLiteral("-"))),
      m_checkAgain(new QPushButton(ui(msg::CheckUpdate))),
      m_update(new QPushButton(ui(msg::UpdateNow))) {
    auto *title = new QLabel(ui(msg::UpdateTitle));
    title->setStyleSheet(QStringLiteral("font-size: 18px;"));
    auto *table = new QGridLayout;
    table->addWidget(new QLabel(ui(msg::CurrentVersion)), 0, 1);
    table->addWidget(new QLabel(ui(msg::LatestVersion)), 0, 2);
    for (int row = 0; row < 3; ++row) {
        m_current[row] = new QLabel(QStringLiteral("-"));
        m_latest[row] = new QLabel(QStringLiteral("-"));
        // The server's texts are shown as they are, never as markup.
        m_latest[row]->setTextFormat(Qt::PlainText);
        table->addWidget(new QLabel(ui(Parts[row])), row + 1, 0);
        table->addWidget(m_current[row], row + 1, 1);
        table->addWidget(m_latest[row], row + 1, 2);
    }
    m_description->setWordWrap(true);
    m_description->setTextFormat(Qt::PlainText);
    // Off until an answer that differs from the installed versions arrives.
    m_update->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_checkAgain);
    buttons->addWidget(m_update);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(table);
    layout->addWidget(m_description, 1);
    layout->addLayout(buttons);
    connect(m_checkAgain, &QPushButton::clicked, this, &UpdateTab::checkWanted);
    // The versions go into a support call as they stand.
    auto *copy = new QAction(this);
    copy->setShortcut(QKeySequence::Copy);
    // Ctrl+C copies only while focus is inside this tab.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(copy);
    connect(copy, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(versionsText()); });
    connect(&m_check, &UpdateCheck::answered, this, &UpdateTab::showAnswer);
    connect(&m_check, &UpdateCheck::failed, this, &UpdateTab::refuseUpdate);
}

void UpdateTab::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    m_checkAgain->setFocus();
}

void UpdateTab::showInstalled(const UpdateVersions &installed) {
    m_installed = installed;
    m_current[0]->setText(installed.kernel);
    m_current[1]->setText(installed.effects);
    m_current[2]->setText(installed.templates);
}

void UpdateTab::check(const QUrl &server) {
    m_check.CheckNewVersion(server);
}

void UpdateTab::showAnswer(const UpdateAnswer &answer) {
    // A NotAnAnswer reply leaves the table and button as they were. An Unusable one only disables
    // the update button.
    if (answer.kind == UpdateAnswer::Kind::NotAnAnswer)
        return;
    if (answer.kind == UpdateAnswer::Kind::Unusable) {
        refuseUpdate();
        return;
    }
    const UpdateVersions &latest = answer.versions;
    m_latest[0]->setText(latest.kernel);
    m_latest[1]->setText(latest.effects);
    m_latest[2]->setText(latest.templates);
    m_description->setText(latest.desc);
    // Compares with the set stored by showInstalled. If showInstalled has not run yet, the
    // comparison uses a default-constructed set.
    const bool upToDate = sameVersions(latest, m_installed);
    m_update->setEnabled(!upToDate);
    if (upToDate)
        m_update->setText(ui(msg::UpToDate));
}

void UpdateTab::refuseUpdate() {
    m_update->setEnabled(false);
}

// Tab-separated rows give one header line led by a tab, then one line per part (name, current,
// latest), then the description. Example: "\tCurrent\tLatest\n" followed by three part lines.
QString UpdateTab::versionsText() const {
    QString text =
        QStringLiteral("\t") + ui(msg::CurrentVersion) + u'\t' + ui(msg::LatestVersion) + u'\n';
    for (int row = 0; row < 3; ++row)
        text +=
            ui(Parts[row]) + u'\t' + m_current[row]->text() + u'\t' + m_latest[row]->text() + u'\n';
    return text + m_description->text();
}

QStringList UpdateTab::latestTexts() const {
    return {m_latest[0]->text(), m_latest[1]->text(), m_latest[2]->text()};
}

QString UpdateTab::descriptionText() const {
    return m_description->text();
}

bool UpdateTab::isUpdateEnabled() const {
    return m_update->isEnabled();
}

QString UpdateTab::updateButtonText() const {
    return m_update->text();
}

} // namespace studio
