#pragma once

#include <QRect>
#include <QWidget>

class QSpinBox;

namespace studio {

// "X:", "Y:", "W:", "H:" of the selected object, each a box the user may
// type into: a value is taken on Enter or when the box loses the focus.
class GeometryBoxes : public QWidget {
    Q_OBJECT
public:
    explicit GeometryBoxes(QWidget *parent = nullptr);

    // A null rectangle: nothing is selected, the boxes rest at 0.
    void showRect(const QRectF &rect);
    QString readouts() const;

signals:
    void geometryEntered(const QRect &rect);

private:
    QRect entered() const;

    QSpinBox *m_x;
    QSpinBox *m_y;
    QSpinBox *m_w;
    QSpinBox *m_h;
    QRect m_shown;
};

} // namespace studio
