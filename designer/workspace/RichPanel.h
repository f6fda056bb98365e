#pragma once

#include "RichEdits.h"

#include <QWidget>

class QPushButton;
class QSlider;

namespace studio {

class PageEditor;

// The rich-object panel: colours, border, corners and glow of the selected
// drawn rectangle or switch. Each change goes to the element at once; a run
// of changes in one box is one undo step.
class RichPanel : public QWidget {
    Q_OBJECT
public:
    explicit RichPanel(PageEditor &editor, QWidget *parent = nullptr);

    // Shows the panel for a rich element, hides it for anything else.
    void showElement(int xmlId);
    const RichPanelValues &values() const { return m_values; }
    bool isBorderColourEnabled() const;
    bool isGlowColourEnabled() const;
    // A box changed by the user.
    void change(RichBox box, const RichPanelValues &values);

private:
    void fill();
    QPushButton *colourButton(RichBox box, QRgb RichPanelValues::*field);
    QSlider *slider(RichBox box, int RichPanelValues::*field, int maximum);

    PageEditor &m_editor;
    RichPanelValues m_values;
    QPushButton *m_background;
    QPushButton *m_border;
    QPushButton *m_gradient;
    QPushButton *m_glow;
    QSlider *m_borderWidth;
    QSlider *m_radius;
    QSlider *m_glowWidth;
    int m_xmlId = -1;
    bool m_isSwitch = false;
    bool m_filling = false;
};

} // namespace studio
