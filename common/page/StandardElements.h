#pragma once

#include <QRectF>
#include <QRgb>
#include <QString>

namespace page {

class ElementReader;

// The attributes of a standard object element (push button to media view,
// timers, events and rich objects among them), with the player's defaults.
// Which of them a kind uses is the reading program's business.
struct StandardElement {
    QString element; // the element's name, which says the kind
    QString name;
    QRectF bounds; // `X`, `Y` (0) and `Width`, `Height` (25)
    QString text;
    QString family; // kept for the designer; the player does not apply it
    // As read; a control shows it through standardFontSize.
    int size = 12;
    QRgb colour = 0xFF000000;
    QString task;
    bool repeatClick = false; // push button: repeats its click while held
    bool vertical = false;    // track bar: `type` "V"
    bool isPassword = false;  // edit: characters are masked
    bool noBG = false;        // edit: transparent look
    int interval = 0;         // timer: ticks of the page clock between firings
    QString url;              // web and media views
    QString align;            // web view
    QString eventType;        // event: the page event it binds
    bool autoPlay = false;    // media view

    static StandardElement read(const ElementReader &element);
};

// The font size a standard control shows for a `Size`: below 8 it becomes 11.
int standardFontSize(int size);

} // namespace page
