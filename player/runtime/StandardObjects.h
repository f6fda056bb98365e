#pragma once

#include "PageObject.h"
#include "controls/StandardControls.h"

#include <QGraphicsProxyWidget>
#include <QRectF>

// What a page element asks of a standard control, and where it goes.
struct StandardObjectSpec : controls::ControlSpec {
    ObjectKind kind = ObjectKind::TButton;
    QRectF bounds;
};

// A new proxy holding the toolkit widget of a standard control kind (push
// button to date edit), tagged with its kind; nullptr for any other kind.
QGraphicsProxyWidget *createStandardObject(ObjectKind kind);

// Places, styles and shows a (new or reused) standard control for an element.
void configureStandardObject(QGraphicsProxyWidget *proxy, const StandardObjectSpec &spec);

// The clearing step between pages: the control stays in the pool, hidden.
void resetStandardObject(QGraphicsProxyWidget *proxy);
