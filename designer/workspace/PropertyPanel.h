#pragma once

#include <QStringList>
#include <QWidget>

class QGraphicsObject;

class QLabel;

namespace studio {

class ActionBox;
class AttributeEditor;
class GeometryBoxes;
class PageEditor;
class RichPanel;
class TextSection;
class WorkAreaEditor;

struct PanelSetup {
    // The layout pad shows at start on tall windows.
    bool padShown = true;
    int maxTextSize = 768;
    QStringList userFonts;
};

// The "属性" tab: where the selected object is (boxes to type into), the layout pad
// with its arrows ("版面布局" shows or hides it), and "上一个"/"下一个".
class PropertyPanel : public QWidget {
    Q_OBJECT
public:
    PropertyPanel(PageEditor &editor, WorkAreaEditor &workArea, const PanelSetup &setup,
                  QWidget *parent = nullptr);

    QString readouts() const;
    AttributeEditor &attributes() { return *m_attributes; }
    TextSection &text() { return *m_text; }
    RichPanel &rich() { return *m_rich; }

signals:
    // A click on the picture preview: the selected picture is to show another file.
    void pictureExchangeWanted();
    // "动作:" or its "...": the selected object's action is to be set in the dialog.
    void actionDialogWanted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPicture(QGraphicsObject *object);

    WorkAreaEditor &m_workArea;
    GeometryBoxes *m_geometry;
    QWidget *m_pad;
    QLabel *m_preview;
    AttributeEditor *m_attributes;
    TextSection *m_text;
    RichPanel *m_rich;
    ActionBox *m_action;
};

} // namespace studio
