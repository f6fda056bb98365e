/*
 * Maps an object's stored actions and its action-box text to the dialog's form, and maps the form
 * back. Code is stored with an engine header line and with its line breaks escaped; editedCode
 * strips both for the editor, and storedCode puts them back. open picks the form's kind from what
 * the stored texts contain, and accept writes the form into the actions and the action box.
 */
#include "ActionRules.h"

namespace studio::actions {

namespace {

const QString LineEnd = QStringLiteral("&#x0D;&#x0A;");
const QString Engine = QStringLiteral("_ENG=");
const QString LineHeader = QStringLiteral("_ENG=1;");
const QString LuaHeader = QStringLiteral("_ENG=2;");

void showCode(Form &form, const QString &stored) {
    const EditedCode edited = editedCode(stored);
    form.lua = edited.lua;
    form.kind = LocalCode;
    form.code = edited.code;
}

} // namespace

bool holdsNul(const Form &form) {
    for (const QString *text :
         {&form.task, &form.switchReset, &form.page, &form.code, &form.effect, &form.onPress}) {
        if (text->contains(QChar(0)))
            return true;
    }
    return false;
}

EditedCode editedCode(QString stored) {
    stored.remove(LineHeader + LineEnd);
    // Lua is recognised from "_ENG=2" anywhere in the text. For example,
    // "_ENG=2;&#x0D;&#x0A;print(1)" becomes print(1) with lua true.
    const bool lua = stored.contains(QStringLiteral("_ENG=2"));
    stored.remove(LuaHeader + LineEnd);
    return {decodeLineEnds(stored), lua};
}

QString encodeLineEnds(const QString &text) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), LineEnd);
    return out;
}

QString decodeLineEnds(const QString &text) {
    QString out = text;
    out.replace(LineEnd, QStringLiteral("\r\n"));
    return out;
}

QString storedCode(const QString &code, bool lua) {
    QString out = code;
    // The other language's header is removed first, matched with a real line break because the
    // code is not yet encoded. The code's own header is added only if no "_ENG=" is left, so "a=1"
    // with lua false becomes "_ENG=1;&#x0D;&#x0A;a=1".
    out.remove((lua ? LineHeader : LuaHeader) + QStringLiteral("\r\n"));
    if (!out.contains(Engine))
        out = (lua ? LuaHeader : LineHeader) + QStringLiteral("\r\n") + out;
    return encodeLineEnds(out);
}

Form open(Holder holder, int type, const page::ObjectActions &stored, const QString &actionBox) {
    Form form;
    form.holder = holder;
    form.multiOffered = holder == Holder::Image || holder == Holder::RichRect;
    form.switchLike = holder == Holder::RichSwitch || (holder == Holder::Image && type == 2);
    if (form.switchLike)
        form.switchReset = stored.onDown;
    form.multi = form.multiOffered && stored.isMutiTask;
    if (form.multi) {
        // Each later check that matches overrides the kind, so with several present the last one
        // wins, in the order code, page, controller task, effect, on-press. An on-press text of
        // one character is ignored, and NoKind stays when nothing matches.
        form.kind = NoKind;
        if (stored.LocTask.contains(Engine))
            showCode(form, stored.LocTask);
        if (stored.NextUI.contains(QStringLiteral(".ui"))) {
            form.kind = PageSwitch;
            form.page = stored.NextUI;
        }
        if (stored.Task.contains(QStringLiteral(".tsk"))) {
            form.kind = ControllerTask;
            form.task = stored.Task;
        }
        if (!stored.FlashSytle.isEmpty()) {
            form.kind = Effect;
            form.effect = stored.FlashSytle;
        }
        if (stored.onDown.size() > 1) {
            form.kind = OnPress;
            form.onPress = decodeLineEnds(stored.onDown);
        }
        return form;
    }
    const QString &t = actionBox;
    // An empty box, a .tsk name or an @Run text is a controller task, but only without the engine
    // header.
    if ((t.contains(QStringLiteral(".tsk")) || t.isEmpty() || t.contains(QStringLiteral("@Run"))) &&
        !t.contains(Engine)) {
        form.kind = ControllerTask;
        form.task = t;
    }
    if (t.contains(Engine))
        showCode(form, t);
    // Code longer than 20 characters in LocTask replaces any code shown from the box.
    if (stored.LocTask.contains(Engine) && stored.LocTask.size() > 20)
        showCode(form, stored.LocTask);
    // A bare page name such as "main.ui" switches page; a text with "@Run" or ";" does not.
    if (t.contains(QStringLiteral(".ui")) && !t.contains(QStringLiteral("@Run")) &&
        !t.contains(u';')) {
        form.kind = PageSwitch;
        form.page = t;
    }
    return form;
}

Accepted accept(const Form &form, const QString &actionBox, page::ObjectActions actions) {
    Accepted out{actionBox, std::move(actions)};
    page::ObjectActions &a = out.actions;
    if (form.multiOffered && form.multi) {
        a.isMutiTask = true;
        a.Task = form.task;
        if (!form.page.isEmpty())
            a.NextUI = form.page;
        a.LocTask = storedCode(form.code, form.lua);
        a.FlashSytle = form.effect;
        a.onDown = encodeLineEnds(form.onPress);
        // In multi-task mode the box shows the controller task, and NextUI keeps its old page when
        // none is chosen.
        out.actionBox = a.Task;
        return out;
    }
    a.isMutiTask = false;
    switch (form.kind) {
    case ControllerTask:
        out.actionBox = form.task;
        break;
    case PageSwitch:
        if (!form.page.isEmpty())
            out.actionBox = form.page;
        break;
    case LocalCode:
        out.actionBox = form.task;
        a.LocTask = storedCode(form.code, form.lua);
        // Without a press task, the box shows the stored code itself.
        if (out.actionBox.isEmpty())
            out.actionBox = a.LocTask;
        break;
    case Effect:
        out.actionBox = storedCode(form.code, true);
        break;
    case OnPress:
    case NoKind:
        break;
    }
    // Only switch-like objects send a task when switched back.
    if (form.switchLike && (form.kind == ControllerTask || form.kind == LocalCode))
        a.onDown = form.switchReset;
    a.Task = out.actionBox;
    return out;
}

QString serialTask(int port, const QString &rate, const QString &parity, const QString &data,
                   bool hex) {
    // The multi-argument arg fills %1 to %4 in one pass, so a "%" in the data is not substituted.
    // For example, port 3, data A1, rate 9600, parity n and hex give
    // "_com.send.tsk?port=3&data=A1&rate=9600&even=n&Hex=1".
    return QStringLiteral("_com.send.tsk?port=%1&data=%2&rate=%3&even=%4")
               .arg(QString::number(port), data, rate, parity) +
           (hex ? QStringLiteral("&Hex=1") : QString());
}

} // namespace studio::actions
