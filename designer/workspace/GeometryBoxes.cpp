/*
 * Shows a rectangle's position and size in four spin boxes set in one row, and reports a rectangle
 * the user types into them. showRect fills the boxes from code and records what it showed in
 * m_shown. When editing of any box finishes, all four values are read back through entered().
 * geometryEntered is emitted only while the widget is enabled and the typed rectangle differs from
 * m_shown, which is updated first so the same rectangle is not sent twice.
 */
#include "GeometryBoxes.h"

#include "draw/SizeLimits.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>

namespace studio {

namespace {

// Texts dragged off the page sit at 65500 and beyond: positions reach past it.
constexpr int FarestPosition = 99999;

// With keyboard tracking off, the value changes only when editing finishes, not on every
// keystroke, and no arrow buttons are drawn.
QSpinBox *box(const char *name, const QString &prefix, int minimum, int maximum) {
    auto *spin = new QSpinBox;
    spin->setObjectName(QString::fromLatin1(name));
    spin->setPrefix(prefix);
    spin->setRange(minimum, maximum);
    spin->setKeyboardTracking(false);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return spin;
}

} // namespace

GeometryBoxes::GeometryBoxes(QWidget *parent)
    : QWidget(parent), m_x(box("GeometryX", QStringLiteral("X:"), -FarestPosition, FarestPosition)),
      m_y(box("GeometryY", QStringLiteral("Y:"), -FarestPosition, FarestPosition)),
      m_w(box("GeometryW", QStringLiteral("W:"), 1, int(draw::limits::MaxExtent))),
      m_h(box("GeometryH", QStringLiteral("H:"), 1, int(draw::limits::MaxExtent))) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QSpinBox *spin : {m_x, m_y, m_w, m_h}) {
        layout->addWidget(spin);
        connect(spin, &QSpinBox::editingFinished, this, [this] {
            const QRect rect = entered();
            if (isEnabled() && rect != m_shown) {
                m_shown = rect;
                emit geometryEntered(rect);
            }
        });
    }
    // Starts as with nothing selected: disabled. W and H show 1, since their range starts at 1.
    showRect(QRectF());
}

void GeometryBoxes::showRect(const QRectF &rect) {
    // toRect rounds each coordinate to the nearest integer, so 10.6 becomes 11.
    m_shown = rect.isNull() ? QRect() : rect.toRect();
    setEnabled(!rect.isNull());
    // While the boxes are filled from code, they send no valueChanged.
    const QSignalBlocker quietX(m_x), quietY(m_y), quietW(m_w), quietH(m_h);
    m_x->setValue(m_shown.x());
    m_y->setValue(m_shown.y());
    m_w->setValue(m_shown.width());
    m_h->setValue(m_shown.height());
}

QString GeometryBoxes::readouts() const {
    QStringList texts{m_x->text(), m_y->text()};
    // When nothing is shown, only X and Y are read out.
    if (isEnabled())
        texts << m_w->text() << m_h->text();
    return texts.join(u' ');
}

QRect GeometryBoxes::entered() const {
    return QRect(m_x->value(), m_y->value(), m_w->value(), m_h->value());
}

} // namespace studio
