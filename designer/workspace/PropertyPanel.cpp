/*
 * Builds the property panel for the selected object and keeps it in step with the work area. The
 * constructor stacks geometry boxes, a picture preview, the text, rich and action sections, a
 * layout pad that can be folded away, previous/next buttons and the attribute editor in one
 * column, and wires each control to a WorkAreaEditor call. Each time the work area emits
 * geometryShown, every section is pointed at the selected object's element id, or -1 when nothing
 * is selected, and each section decides for itself whether to show. Presses on the preview are
 * caught by the event filter and become pictureExchangeWanted.
 */
#include "PropertyPanel.h"

#include "GeometryBoxes.h"
#include "base/Messages.h"

#include "ActionBox.h"
#include "AttributeEditor.h"
#include "RichPanel.h"
#include "SurfaceItems.h"
#include "TextSection.h"
#include "WorkAreaEditor.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio {

namespace {

// A pad button that also reports double clicks.
class PadKey : public QPushButton {
public:
    // The click callback goes to the ordinary clicked signal. The double-click callback may be
    // empty, as it is for the four arrow keys, and is then skipped.
    PadKey(const QString &text, std::function<void()> click, std::function<void()> doubleClick)
        : QPushButton(text), m_doubleClick(std::move(doubleClick)) {
        setFixedSize(30, 30);
        connect(this, &QPushButton::clicked, this, std::move(click));
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override {
        if (m_doubleClick)
            m_doubleClick();
        // The event still goes to the base class, so the button keeps its usual handling of the
        // second press.
        QPushButton::mouseDoubleClickEvent(event);
    }

private:
    std::function<void()> m_doubleClick;
};

// Shows or hides the pad when clicked.
class ToggleLabel : public QLabel {
public:
    ToggleLabel(const QString &text, QWidget *target) : QLabel(text), m_target(target) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Each press inverts the target's current visibility. isHidden is read before setVisible
    // changes it.
    void mousePressEvent(QMouseEvent *) override { m_target->setVisible(m_target->isHidden()); }

private:
    QWidget *m_target;
};

} // namespace

PropertyPanel::PropertyPanel(PageEditor &editor, WorkAreaEditor &workArea, const PanelSetup &setup,
                             QWidget *parent)
    : QWidget(parent), m_workArea(workArea), m_geometry(new GeometryBoxes), m_pad(new QWidget),
      m_preview(new QLabel),
      m_attributes(new AttributeEditor(editor, AttributeEditor::Kind::Object)),
      m_text(new TextSection(editor, setup.maxTextSize, setup.userFonts)),
      m_rich(new RichPanel(editor)), m_action(new ActionBox(editor)) {
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_geometry);
    // Typed geometry goes straight to the work area, which moves the selected object. The boxes
    // are refilled through geometryShown, connected further down.
    connect(m_geometry, &GeometryBoxes::geometryEntered, &m_workArea,
            &WorkAreaEditor::placeSelected);
    m_preview->setObjectName(QStringLiteral("PicturePreview"));
    m_preview->setFixedHeight(80);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setToolTip(ui("点击这里更换图片"));
    m_preview->setCursor(Qt::PointingHandCursor);
    // Preview clicks are handled in eventFilter, so a plain QLabel is enough here.
    m_preview->installEventFilter(this);
    layout->addWidget(m_preview);
    layout->addWidget(m_text);
    layout->addWidget(m_rich);
    layout->addWidget(m_action);
    connect(m_action, &ActionBox::dialogWanted, this, &PropertyPanel::actionDialogWanted);

    // The pad is a 5×5 grid. The nine placement keys fill rows and columns 1 to 3, and the arrows
    // sit on the outer ring. For example, i = 5 (MiddleRight) lands at row 1 + 5/3 = 2, column 1 +
    // 5%3 = 3.
    auto *pad = new QGridLayout(m_pad);
    const PadButton buttons[] = {
        PadButton::TopLeft,    PadButton::TopCentre,    PadButton::TopRight,
        PadButton::MiddleLeft, PadButton::Centre,       PadButton::MiddleRight,
        PadButton::BottomLeft, PadButton::BottomCentre, PadButton::BottomRight};
    // The marks match buttons index for index, so the two arrays must keep the same order.
    const char *marks[] = {"↖", "↑", "↗", "←", "·", "→", "↙", "↓", "↘"};
    for (int i = 0; i < 9; ++i) {
        const PadButton button = buttons[i];
        // button is captured by value, so each key keeps its own position after the loop moves on.
        pad->addWidget(new PadKey(
                           ui(marks[i]), [this, button] { m_workArea.padClick(button); },
                           [this, button] { m_workArea.padDoubleClick(button); }),
                       1 + i / 3, 1 + i % 3);
    }
    // The arrow keys nudge the selection by 5 units and have no double-click action.
    pad->addWidget(new PadKey(ui("◀"), [this] { m_workArea.moveBy(-5, 0); }, {}), 2, 0);
    pad->addWidget(new PadKey(ui("▶"), [this] { m_workArea.moveBy(5, 0); }, {}), 2, 4);
    pad->addWidget(new PadKey(ui("▲"), [this] { m_workArea.moveBy(0, -5); }, {}), 0, 2);
    pad->addWidget(new PadKey(ui("▼"), [this] { m_workArea.moveBy(0, 5); }, {}), 4, 2);
    // This sets only the starting visibility. After that, ToggleLabel flips it.
    m_pad->setVisible(setup.padShown);
    layout->addWidget(new ToggleLabel(ui("版面布局"), m_pad));
    layout->addWidget(m_pad);

    auto *neighbours = new QHBoxLayout;
    auto *previous = new QPushButton(ui("上一个"));
    auto *next = new QPushButton(ui("下一个"));
    // The work area receives -1 for the previous object and 1 for the next.
    connect(previous, &QPushButton::clicked, this, [this] { m_workArea.selectNeighbour(-1); });
    connect(next, &QPushButton::clicked, this, [this] { m_workArea.selectNeighbour(1); });
    neighbours->addWidget(previous);
    neighbours->addWidget(next);
    layout->addLayout(neighbours);
    layout->addWidget(new QLabel(ui("高级模式")));
    // A stretch factor of 1 gives the attribute editor all leftover height.
    layout->addWidget(m_attributes, 1);

    connect(&m_workArea, &WorkAreaEditor::geometryShown, m_geometry, &GeometryBoxes::showRect);
    // The rect argument is ignored because the geometry boxes already take it. A background is an
    // image that is not a button. The action section is offered only for objects that are neither
    // backgrounds nor labels.
    connect(&m_workArea, &WorkAreaEditor::geometryShown, this, [this] {
        QGraphicsObject *object = m_workArea.selected();
        const int xmlId = object ? itemTag(object) : -1;
        m_attributes->showElement(xmlId);
        const auto *image = dynamic_cast<const TmyImage *>(object);
        const bool background = image && !image->isButton;
        m_text->showElement(xmlId, background);
        m_rich->showElement(xmlId);
        m_action->showElement(xmlId, !background && !dynamic_cast<const TmyLabel *>(object));
        showPicture(object);
    });
}

// For anything other than an image with a picture, both pixmap and text are cleared. Otherwise the
// picture is fitted into 160×80 with its aspect kept, so a 400×100 picture shows at 160×40.
void PropertyPanel::showPicture(QGraphicsObject *object) {
    const auto *image = dynamic_cast<const TmyImage *>(object);
    if (!image || image->picture().isNull()) {
        m_preview->setPixmap(QPixmap());
        m_preview->setText(QString());
        return;
    }
    m_preview->setPixmap(QPixmap::fromImage(
        image->picture().scaled(QSize(160, 80), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Only a press on the preview counts, and only while the work area has a current image. Returning
// true consumes it; every other event goes on to the base class.
bool PropertyPanel::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_preview && event->type() == QEvent::MouseButtonPress &&
        m_workArea.CurrentIMG()) {
        emit pictureExchangeWanted();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString PropertyPanel::readouts() const {
    return m_geometry->readouts();
}

} // namespace studio
