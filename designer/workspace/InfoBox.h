#pragma once

#include <QFrame>

class QLabel;

namespace studio {

// The rounded box over the design surface that tells the user what to do
// next; it stays until hidden, a click on it or the mouse entering it.
class InfoBox : public QFrame {
    Q_OBJECT
public:
    explicit InfoBox(QWidget *parent);

    // x < 0 centres the box on its parent.
    void ShowDesignerInfo(const QString &text, int x = -1, int y = -1);
    void HideDesignerInfo() { hide(); }
    QString text() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

private:
    QLabel *m_MainInfoBox;
};

} // namespace studio
