/*
 * Chooses a picture button's kind, its button and background pictures and, for toggles, a group
 * id. The four kind buttons and their markers sit in arrays indexed by kind minus one; chooseKind
 * dims the others and shows the group row only for kind 2. Each picture row fills a PictureBox,
 * and its preview pixmap also records whether the path held a readable picture: buttonPicture and
 * backgroundPicture return the path only when the pixmap is not null.
 */
#include "StyledButtonTab.h"

#include "DialogButtons.h"

#include "base/Messages.h"

#include <QFileDialog>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace studio {

namespace {

constexpr int KindIconSize = 64;
constexpr int PreviewSize = 120;
// In kind order 1 to 4, indexed by kind minus one.
const char *const KindCaptions[] = {"复位按钮", "开关按钮", "旋转按钮", "滑动条"};

// A drawing of each kind: a key, a switch, a knob and a slider.
QPixmap kindIcon(int kind) {
    QPixmap pixmap(KindIconSize, KindIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x30, 0x60, 0xa0), 3));
    painter.setBrush(QColor(0x7f, 0xb2, 0xff));
    // Kinds 1, 2 and 3 get their own drawing; any other value, 4 included, draws the slider.
    switch (kind) {
    case 1:
        painter.drawRoundedRect(8, 18, 48, 28, 6, 6);
        break;
    case 2:
        painter.drawRoundedRect(6, 20, 52, 24, 12, 12);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPoint(44, 32), 10, 10);
        break;
    case 3:
        painter.drawEllipse(QPoint(32, 32), 24, 24);
        painter.drawLine(32, 32, 32, 12);
        break;
    default:
        painter.drawLine(6, 32, 58, 32);
        painter.drawRoundedRect(22, 20, 12, 24, 3, 3);
        break;
    }
    return pixmap;
}

} // namespace

// m_groupRow must exist before chooseKind(1) sets its visibility, so choosing the kind is the last
// step.
StyledButtonTab::StyledButtonTab(const QString &picturesFolder, QWidget *parent)
    : QWidget(parent), m_folder(picturesFolder) {
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(kindPicker());
    layout->addWidget(pictureRow(ui("按钮图片:"), m_button));
    layout->addWidget(pictureRow(ui("背景图片:"), m_background));
    m_groupRow = new QWidget;
    auto *groupLayout = new QHBoxLayout(m_groupRow);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->addWidget(new QLabel(ui("群组ID:")));
    m_group = new QLineEdit;
    m_group->setObjectName(QStringLiteral("GroupId"));
    groupLayout->addWidget(m_group, 1);
    layout->addWidget(m_groupRow);
    layout->addStretch(1);
    layout->addLayout(okCancelRow(this));
    chooseKind(1);
}

QWidget *StyledButtonTab::kindPicker() {
    auto *picker = new QWidget;
    auto *grid = new QGridLayout(picker);
    // Kinds 1 to 4 go to columns 0 to 3, with each marker in the row below its button.
    for (int i = 0; i < 4; ++i) {
        auto *button = new QToolButton;
        button->setObjectName(QStringLiteral("Kind%1").arg(i + 1));
        button->setIcon(kindIcon(i + 1));
        button->setIconSize(QSize(KindIconSize, KindIconSize));
        button->setText(ui(KindCaptions[i]));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        // chooseKind casts graphicsEffect back to QGraphicsOpacityEffect, so this effect must stay
        // the button's only one.
        button->setGraphicsEffect(new QGraphicsOpacityEffect(button));
        // i is captured by value, so each button chooses its own kind.
        connect(button, &QToolButton::clicked, this, [this, i] { chooseKind(i + 1); });
        auto *marker = new QLabel;
        marker->setAlignment(Qt::AlignCenter);
        grid->addWidget(button, 0, i, Qt::AlignHCenter);
        grid->addWidget(marker, 1, i, Qt::AlignHCenter);
        m_kinds[size_t(i)] = button;
        m_markers[size_t(i)] = marker;
    }
    return picker;
}

// box is m_button or m_background, taken by reference; the lambdas keep that reference, and the
// members live as long as the tab.
QWidget *StyledButtonTab::pictureRow(const QString &caption, PictureBox &box) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption));
    box.path = new QLineEdit;
    // Read-only, so the path changes only through the choose and clear buttons.
    box.path->setReadOnly(true);
    layout->addWidget(box.path, 1);
    auto *choose = new QPushButton(QStringLiteral("..."));
    auto *clear = new QPushButton(ui("清除"));
    layout->addWidget(choose);
    layout->addWidget(clear);
    box.preview = new QLabel;
    box.preview->setFixedSize(PreviewSize, PreviewSize);
    box.preview->setAlignment(Qt::AlignCenter);
    box.preview->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(box.preview);
    connect(choose, &QPushButton::clicked, this, [this, &box] {
        const QString path =
            QFileDialog::getOpenFileName(this, QString(), m_folder, ui(messages::PictureFilter));
        if (!path.isEmpty())
            showPicture(box, path);
    });
    connect(clear, &QPushButton::clicked, this, [this, &box] { showPicture(box, QString()); });
    return row;
}

void StyledButtonTab::showPicture(PictureBox &box, const QString &path) {
    box.path->setText(path);
    // A file that is no picture shows no preview, and adds no button.
    const QImage picture = path.isEmpty() ? QImage() : QImageReader(path).read();
    box.preview->setPixmap(picture.isNull() ? QPixmap()
                                            : QPixmap::fromImage(picture.scaled(
                                                  box.preview->size(), Qt::KeepAspectRatio,
                                                  Qt::SmoothTransformation)));
}

void StyledButtonTab::chooseKind(int kind) {
    // Out-of-range kinds are clamped: 0 becomes 1 and 7 becomes 4.
    m_kind = qBound(1, kind, 4);
    for (size_t i = 0; i < m_kinds.size(); ++i) {
        const bool chosen = int(i) + 1 == m_kind;
        static_cast<QGraphicsOpacityEffect *>(m_kinds[i]->graphicsEffect())
            ->setOpacity(chosen ? 1.0 : 0.5);
        m_markers[i]->setText(chosen ? QStringLiteral("▲") : QString());
    }
    // Only toggles belong to groups.
    m_groupRow->setVisible(m_kind == 2);
}

QString StyledButtonTab::buttonPicture() const {
    // A path whose file could not be read leaves a null pixmap, so the result is empty even though
    // the box shows the path.
    return m_button.preview->pixmap().isNull() ? QString() : m_button.path->text();
}

QString StyledButtonTab::backgroundPicture() const {
    return m_background.preview->pixmap().isNull() ? QString() : m_background.path->text();
}

QString StyledButtonTab::group() const {
    return m_group->text();
}

// Each path is shown as given; an unreadable one keeps its text but gives no preview, so the
// matching getter returns empty.
void StyledButtonTab::setPictures(const QString &button, const QString &background) {
    showPicture(m_button, button);
    showPicture(m_background, background);
}

} // namespace studio
