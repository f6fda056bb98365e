/*
 * A form for a new project. It has fields for name, read-only location, controller host and
 * resolution, a device list, a template list, and a preview pane. Choosing a device copies its
 * resolution when that parses and reloads the templates from that device's catalogue. Choosing a
 * template sets the template folder and gathers its .bmp pages, which clicks and the wheel step
 * through. prepare loads the catalogues on first use; choice() gathers the fields; OK and Cancel
 * only emit signals.
 */
#include "NewProjectTab.h"

#include "DialogButtons.h"
#include "base/Messages.h"

#include "base/StudioPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

namespace studio {

using studio::ui;

NewProjectTab::NewProjectTab(const StudioPaths &paths, QWidget *parent)
    : QWidget(parent), m_paths(paths), m_name(new QLineEdit), m_location(new QLineEdit),
      m_host(new QLineEdit(QStringLiteral("192.168.20.1"))),
      m_width(new QLineEdit(QStringLiteral("1280"))),
      m_height(new QLineEdit(QStringLiteral("720"))), m_devices(new QListWidget),
      m_templates(new QListWidget), m_preview(new QLabel), m_title(new QLabel),
      m_description(new QLabel) {
    m_location->setReadOnly(true);
    m_preview->setMinimumSize(480, 270);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setStyleSheet(QStringLiteral("background: #202830;"));
    // The filter turns clicks and wheel turns on the preview into page steps.
    m_preview->installEventFilter(this);
    m_description->setWordWrap(true);
    m_devices->setIconSize(QSize(96, 72));
    m_templates->setIconSize(QSize(120, 68));

    auto *swap = new QPushButton(QStringLiteral("SW"));
    // Swaps the texts as they stand, without checking them: 1280 x 720 becomes 720 x 1280.
    connect(swap, &QPushButton::clicked, this, [this] {
        const QString width = m_width->text();
        m_width->setText(m_height->text());
        m_height->setText(width);
    });
    auto *size = new QHBoxLayout;
    size->addWidget(m_width);
    size->addWidget(new QLabel(QStringLiteral("x")));
    size->addWidget(m_height);
    size->addWidget(swap);

    auto *fields = new QFormLayout;
    fields->addRow(ui("项目名称:"), m_name);
    fields->addRow(ui("保存位置:"), m_location);
    auto *find = new QPushButton(ui(messages::FindController));
    find->setObjectName(QStringLiteral("FindNewProjectHost"));
    find->setToolTip(ui(messages::FindControllerTip));
    connect(find, &QPushButton::clicked, this, &NewProjectTab::hostSearchWanted);
    auto *host = new QHBoxLayout;
    host->addWidget(m_host, 1);
    host->addWidget(find);
    // The label names the box for screen readers and the keyboard.
    auto *hostLabel = new QLabel(ui("中控IP:"));
    hostLabel->setBuddy(m_host);
    fields->addRow(hostLabel, host);
    fields->addRow(ui("分辨率:"), size);

    // OK is the default button, so Enter in a field sends okClicked.
    QHBoxLayout *buttons = okCancelRow(this, DefaultButton::Ok);

    auto *grid = new QGridLayout(this);
    grid->addLayout(fields, 0, 0, 1, 2);
    grid->addWidget(new QLabel(ui("选择设备:")), 1, 0);
    grid->addWidget(new QLabel(ui("选择模板:")), 1, 1);
    grid->addWidget(m_devices, 2, 0);
    grid->addWidget(m_templates, 2, 1);
    auto *preview = new QVBoxLayout;
    preview->addWidget(m_title);
    preview->addWidget(m_preview, 1);
    preview->addWidget(m_description);
    // The preview column spans rows 0 to 2 at the right, and the buttons span all three columns
    // below.
    grid->addLayout(preview, 0, 2, 3, 1);
    grid->addLayout(buttons, 3, 0, 1, 3);

    connect(m_devices, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { chooseDevice(m_devices->row(item)); });
    connect(m_templates, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { chooseTemplate(m_templates->row(item)); });
}

void NewProjectTab::showFoundHost(const QString &address) {
    m_host->setText(address);
}

void NewProjectTab::prepare(const QString &location, const QString &proposedName) {
    // An empty device list marks the catalogues as unloaded. An empty device catalogue is
    // therefore read again on every prepare.
    if (m_devices->count() == 0) {
        loadDevices();
        // The first template list comes from the catalogue that takes no device row.
        loadTemplates(m_paths.templateCatalogue());
    }
    m_location->setText(location);
    m_name->setText(proposedName);
}

studio::projects::NewProjectChoice NewProjectTab::choice() const {
    return studio::projects::NewProjectChoice{m_name->text(),   m_location->text(),
                                              m_host->text(),   m_width->text(),
                                              m_height->text(), m_templateFolder};
}

void NewProjectTab::fill(QListWidget *list, const QList<studio::projects::CatalogueRow> &rows,
                         const QString &iconFolder) {
    list->clear();
    for (const studio::projects::CatalogueRow &row : rows) {
        // The folder and file name are joined with no separator added. The full path is also kept
        // under Qt::UserRole.
        const QString icon = iconFolder + row.icon;
        QString detail = row.third;
        // Without a third column, the detail is the icon's pixel size: a 96 by 72 image gives
        // "96x72", and an unreadable one gives "-1x-1".
        if (detail.isEmpty()) {
            const QSize size = QImageReader(icon).size();
            detail = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        }
        auto *item =
            new QListWidgetItem(QIcon(icon), row.caption + u'\n' + detail + u' ' + row.fourth);
        item->setData(Qt::UserRole, icon);
        list->addItem(item);
    }
}

void NewProjectTab::loadDevices() {
    m_deviceRows =
        studio::projects::readCatalogue(m_paths.devicesCatalogue(), m_paths.devicesFolder());
    fill(m_devices, m_deviceRows, m_paths.devicesFolder());
    // setCurrentRow does not emit itemClicked, so selecting the first device does not run
    // chooseDevice.
    if (!m_deviceRows.isEmpty())
        m_devices->setCurrentRow(0);
}

void NewProjectTab::loadTemplates(const QString &catalogue) {
    m_templateRows = studio::projects::readCatalogue(catalogue, m_paths.templatesFolder());
    fill(m_templates, m_templateRows, m_paths.templatesFolder());
}

void NewProjectTab::clearTemplate() {
    m_templateFolder.clear();
    m_description->clear();
    m_preview->clear();
    m_title->clear();
    m_previews.clear();
}

void NewProjectTab::chooseDevice(int row) {
    // Out-of-range rows are ignored, including -1 from an item not in the list.
    if (row < 0 || row >= m_deviceRows.size())
        return;
    QString width;
    QString height;
    // Width and height change only when splitResolution succeeds; otherwise the typed values stay.
    if (studio::projects::splitResolution(m_deviceRows[row].third, &width, &height)) {
        m_width->setText(width);
        m_height->setText(height);
    }
    // The old template belongs to another device's list, so it is cleared before the new list
    // loads.
    clearTemplate();
    loadTemplates(m_paths.templateCatalogue(row));
}

void NewProjectTab::chooseTemplate(int row) {
    if (row < 0 || row >= m_templateRows.size())
        return;
    const studio::projects::CatalogueRow &chosen = m_templateRows[row];
    // The folder ends with a separator, so page file names can be appended directly.
    m_templateFolder = m_paths.templatesFolder() + chosen.third + QDir::separator();
    m_templateCaption = chosen.caption;
    m_description->setText(chosen.fourth);
    const QString index = m_templateFolder + QStringLiteral("index.ui.bmp");
    if (QFileInfo(index).isFile())
        m_preview->setPixmap(QPixmap(index).scaled(m_preview->size(), Qt::KeepAspectRatio,
                                                   Qt::SmoothTransformation));
    else
        m_preview->clear();
    m_previews = QDir(m_templateFolder).entryList({QStringLiteral("*.bmp")}, QDir::Files);
    // index.ui.bmp is moved to the front when present, so it counts as page 1.
    if (m_previews.removeOne(QStringLiteral("index.ui.bmp")))
        m_previews.prepend(QStringLiteral("index.ui.bmp"));
    // The title shows the template caption and the total page count.
    m_title->setText(m_templateCaption + ui("(共") + QString::number(m_previews.size()) +
                     ui(" 页)"));
    // Positions restart at page 1 for the new template.
    m_previewPosition = 0;
}

void NewProjectTab::showNextPreview(int step) {
    const int count = int(m_previews.size());
    // With fewer than two pages nothing changes.
    if (count < 2)
        return;
    // The position is clamped before use and stepped after. With 3 pages, clicks show 1, 2, 3, 3,
    // and a wheel up after that shows 3, then 2.
    m_previewPosition = qBound(0, m_previewPosition, count - 1);
    const QString file = m_templateFolder + m_previews[m_previewPosition];
    m_preview->setPixmap(
        QPixmap(file).scaled(m_preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_title->setText(m_templateCaption + u'(' + QString::number(m_previewPosition + 1) + u'/' +
                     QString::number(count) + ui(" 页)"));
    m_previewPosition += step;
}

QString NewProjectTab::previewTitle() const {
    return m_title->text();
}

bool NewProjectTab::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_preview) {
        if (event->type() == QEvent::MouseButtonPress) {
            showNextPreview(1);
            // Returning true consumes the click, so the label sees no press.
            return true;
        }
        if (event->type() == QEvent::Wheel) {
            // A wheel turn down, or a zero delta, steps forward; a turn up steps back.
            showNextPreview(static_cast<QWheelEvent *>(event)->angleDelta().y() <= 0 ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace studio
