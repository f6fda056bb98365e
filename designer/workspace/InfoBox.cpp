/*
 * A hidden framed label that ShowDesignerInfo fills with text, sizes to that text and raises on
 * top of its siblings, either at a given point or centred on its parent. A click on it or the
 * mouse entering it hides it again.
 */
#include "InfoBox.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

namespace studio {

InfoBox::InfoBox(QWidget *parent) : QFrame(parent), m_MainInfoBox(new QLabel(this)) {
    setObjectName(QStringLiteral("MainInfoBoxPar"));
    m_MainInfoBox->setObjectName(QStringLiteral("MainInfoBox"));
    m_MainInfoBox->setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("#MainInfoBoxPar { background: rgba(30, 40, 60, 220); "
                                 "border-radius: 12px; } "
                                 "#MainInfoBox { color: white; font-size: 16px; }"));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_MainInfoBox);
    hide();
}

void InfoBox::ShowDesignerInfo(const QString &text, int x, int y) {
    m_MainInfoBox->setText(text);
    // The width is the text's advance plus 300 pixels, and the height is fixed at 60.
    const int width = QFontMetrics(m_MainInfoBox->font()).horizontalAdvance(text) + 300;
    resize(width, 60);
    if (x < 0) {
        // Example: a parent 1000 wide and a box 400 wide give x = 300. The box's top edge, not its
        // centre, sits at the parent's mid-height.
        x = parentWidget()->width() / 2 - width / 2;
        y = parentWidget()->height() / 2;
    }
    move(x, y);
    show();
    raise();
}

QString InfoBox::text() const {
    return m_MainInfoBox->text();
}

void InfoBox::mousePressEvent(QMouseEvent *) {
    HideDesignerInfo();
}

void InfoBox::enterEvent(QEnterEvent *) {
    HideDesignerInfo();
}

} // namespace studio
