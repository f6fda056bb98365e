/*
 * Moves an object's action attributes between the page document and ObjectActions, and compares
 * two sets of them. read takes every attribute as text, except isMutiTask, which counts as true
 * only when it is exactly true. write sets Task and the flag, then sets or removes each of the
 * others on the element.
 */
#include "page/ObjectActions.h"

#include "page/ElementReader.h"
#include "page/PageDocument.h"
#include "page/PageNames.h"
#include "page/ValueForms.h"

#include <tuple>

namespace page {

namespace attr = names::attr;

ObjectActions ObjectActions::read(const ElementReader &element) {
    ObjectActions actions;
    actions.Task = element.text(attr::Task);
    actions.isMutiTask = element.flagExactTrue(attr::isMutiTask);
    actions.NextUI = element.text(attr::NextUI);
    actions.LocTask = element.text(attr::LocTask);
    actions.FlashSytle = element.text(attr::FlashSytle);
    actions.onDown = element.text(attr::onDown);
    actions.onMemo = element.text(attr::onMemo);
    actions.onChange = element.text(attr::onChange);
    return actions;
}

void ObjectActions::write(PageDocument &doc, int xmlId) const {
    doc.setValue(xmlId, attr::Task, Task);
    doc.setValue(xmlId, attr::isMutiTask, writeFlagExactTrue(isMutiTask));
    // The optional attributes are paired by name with pointers to their fields, so one loop
    // decides for each whether to set it or remove it.
    const std::pair<const char *, const QString *> optional[] = {
        {attr::NextUI, &NextUI},     {attr::LocTask, &LocTask}, {attr::FlashSytle, &FlashSytle},
        {attr::onDown, &onDown},     {attr::onMemo, &onMemo},   {attr::onChange, &onChange},
    };
    for (const auto &[name, text] : optional) {
        if (text->isEmpty())
            doc.removeAttribute(xmlId, name);
        else
            doc.setValue(xmlId, name, *text);
    }
}

bool ObjectActions::operator==(const ObjectActions &other) const {
    // std::tie compares the fields in this order and stops at the first difference; all eight
    // fields take part.
    return std::tie(Task, isMutiTask, NextUI, LocTask, FlashSytle, onDown, onMemo, onChange) ==
           std::tie(other.Task, other.isMutiTask, other.NextUI, other.LocTask, other.FlashSytle,
                    other.onDown, other.onMemo, other.onChange);
}

} // namespace page
