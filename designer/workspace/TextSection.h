#pragma once

#include "TextProperties.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace studio {

class PageEditor;

// The selected object's name, opacities and text ("按钮属性" and "文本属性"):
// every change goes to its element at once, and a run of changes to the same
// box (typing, dragging a slider) is one undo step.
class TextSection : public QWidget {
    Q_OBJECT
public:
    TextSection(PageEditor &editor, int maxTextSize, const QStringList &userFonts,
                QWidget *parent = nullptr);

    // Fills the boxes from the element; -1 clears and disables them. A
    // background holding a button keeps its opacity.
    void showElement(int xmlId, bool isContainer = false);

    // The boxes, as the user changes them.
    void setText(const QString &text);
    void setName(const QString &name);
    void setTextSize(int size);
    void setPlace(int pos);
    void setColour(QRgb colour);
    void setNormalOpacity(int percent);
    void setPressedOpacity(int percent);

private:
    void applyText();
    void applyAttribute(const char *name, const QString &value, int series);

    PageEditor &m_editor;
    QLineEdit *m_name;
    QLineEdit *m_text;
    QComboBox *m_family;
    QSlider *m_size;
    QComboBox *m_place;
    QPushButton *m_colourButton;
    QSlider *m_normal;
    QSlider *m_pressed;
    QRgb m_colour = 0xFFFFFFFF;
    int m_xmlId = -1;
    bool m_isContainer = false;
    bool m_filling = false;
};

} // namespace studio
