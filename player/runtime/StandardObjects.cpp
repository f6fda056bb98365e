/*
 * Creates, places and clears the graphics proxies that host standard toolkit controls, mapping
 * each standard object kind to its control. createStandardObject makes the proxy and its widget
 * and tags its kind. configureStandardObject applies an element's spec and shows the proxy, and
 * resetStandardObject hides it again between pages.
 */
#include "StandardObjects.h"

#include "draw/SizeLimits.h"

namespace {

// The toolkit control of a standard object kind; nothing for other kinds.
std::optional<controls::StandardControl> controlOf(ObjectKind kind) {
    using controls::StandardControl;
    // Unlisted kinds give no control, so createStandardObject returns nullptr and
    // configureStandardObject only places and shows the proxy.
    switch (kind) {
    case ObjectKind::TButton:
        return StandardControl::PushButton;
    case ObjectKind::TSwitch:
        return StandardControl::Switch;
    case ObjectKind::TTrackBar:
        return StandardControl::TrackBar;
    case ObjectKind::TCheckBox:
        return StandardControl::CheckBox;
    case ObjectKind::TProgressBar:
        return StandardControl::ProgressBar;
    case ObjectKind::TEdit:
        return StandardControl::Edit;
    case ObjectKind::TListBox:
        return StandardControl::ListBox;
    case ObjectKind::TSpinBox:
        return StandardControl::SpinBox;
    case ObjectKind::TCalendarEdit:
        return StandardControl::DateEdit;
    default:
        return std::nullopt;
    }
}

} // namespace

QGraphicsProxyWidget *createStandardObject(ObjectKind kind) {
    const std::optional<controls::StandardControl> control = controlOf(kind);
    if (!control)
        return nullptr;
    auto *proxy = new QGraphicsProxyWidget;
    proxy->setWidget(controls::createControl(*control));
    // A zero minimum lets the resize in configureStandardObject make the proxy smaller than the
    // widget would otherwise allow.
    proxy->setMinimumSize(0, 0);
    setObjectKind(proxy, kind);
    return proxy;
}

void configureStandardObject(QGraphicsProxyWidget *proxy, const StandardObjectSpec &spec) {
    if (const std::optional<controls::StandardControl> control = controlOf(spec.kind))
        controls::configureControl(proxy->widget(), *control, spec);

    proxy->setPos(spec.bounds.topLeft());
    proxy->resize(draw::limits::size(spec.bounds.size()));
    // Controls turn about their centre.
    proxy->setTransformOriginPoint(spec.bounds.width() / 2, spec.bounds.height() / 2);
    proxy->show();
}

void resetStandardObject(QGraphicsProxyWidget *proxy) {
    proxy->hide();
    setObjectTag(proxy, -1);
    // Rotation returns to zero so a control reused by a later page does not keep an earlier
    // element's angle.
    proxy->setRotation(0);
}
