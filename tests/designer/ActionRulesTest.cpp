/*
 * Tests the rules behind the action dialog. open turns an object's stored actions and action box
 * text into a form, accept turns an edited form back into actions and box text, and serialTask
 * builds the controller's serial send task. The form's kind is chosen from what is stored, and
 * local code is stored behind an _ENG header with CR LF written as character references. accept
 * keeps any action fields the form does not cover, and a form passed through accept reopens as it
 * was typed.
 */
#include "project/ActionRules.h"

#include <gtest/gtest.h>

using namespace studio::actions;

namespace {

// Sets only Task, LocTask and isMutiTask, so each case shows which of these open looks at.
page::ObjectActions stored(const QString &task, const QString &locTask = QString(),
                           bool multi = false) {
    page::ObjectActions actions;
    actions.Task = task;
    actions.LocTask = locTask;
    actions.isMutiTask = multi;
    return actions;
}

// The inputs are the holder, type, stored actions and box text; the rest is the kind, task, code,
// Lua flag and page the form should show.
struct OpenCase {
    const char *what;
    Holder holder;
    int type;
    page::ObjectActions actions;
    const char *actionBox;
    Kind kind;
    const char *task;
    const char *code;
    bool lua;
    const char *page;
};

class Opening : public ::testing::TestWithParam<OpenCase> {};

TEST_P(Opening, TheDialogOpensOnTheKindTheActionsHold) {
    const OpenCase &c = GetParam();
    const Form form = open(c.holder, c.type, c.actions, QString::fromUtf8(c.actionBox));
    EXPECT_EQ(form.kind, c.kind);
    EXPECT_EQ(form.task, QString::fromUtf8(c.task));
    EXPECT_EQ(form.code, QString::fromUtf8(c.code));
    EXPECT_EQ(form.lua, c.lua);
    EXPECT_EQ(form.page, QString::fromUtf8(c.page));
}

// A .tsk task opens as a controller task and a .ui task as a page switch. Code with an _ENG=2
// header opens as Lua and code with _ENG=1 as line code; in both, the header is hidden and the
// references become CR LF again. With several actions the task sets the kind, while NextUI still
// fills the page. Test names use the index because gtest accepts only letters, digits and
// underscores in them.
INSTANTIATE_TEST_SUITE_P(
    Actions, Opening,
    ::testing::Values(OpenCase{"a controller task", Holder::Image, 1, stored("Light.tsk?on"),
                               "Light.tsk?on", ControllerTask, "Light.tsk?on", "", false, ""},
                      OpenCase{"nothing yet", Holder::RichRect, 1, stored(""), "", ControllerTask,
                               "", "", false, ""},
                      OpenCase{"a page", Holder::Image, 1, stored("page2.ui"), "page2.ui",
                               PageSwitch, "", "", false, "page2.ui"},
                      OpenCase{"Lua code, its header hidden", Holder::Image, 1,
                               stored("", "_ENG=2;&#x0D;&#x0A;a=1&#x0D;&#x0A;b=2"), "", LocalCode,
                               "", "a=1\r\nb=2", true, ""},
                      OpenCase{"line code in the action box", Holder::RichRect, 1, stored(""),
                               "_ENG=1;&#x0D;&#x0A;SET a=1", LocalCode, "", "SET a=1", false, ""},
                      OpenCase{"several actions: the task wins over the page", Holder::Image, 1,
                               [] {
                                   page::ObjectActions a = stored("go.tsk", QString(), true);
                                   a.NextUI = QStringLiteral("index.ui");
                                   return a;
                               }(),
                               "go.tsk", ControllerTask, "go.tsk", "", false, "index.ui"},
                      OpenCase{"a rich switch never takes several", Holder::RichSwitch, 0,
                               stored("a.tsk", QString(), true), "a.tsk", ControllerTask, "a.tsk",
                               "", false, ""}),
    [](const auto &info) { return "case" + std::to_string(info.index); });

TEST(ActionRules, CodeIsStoredWithItsHeaderAndEncodedLineEnds) {
    Form form;
    form.kind = LocalCode;
    form.code = QStringLiteral("a=1");
    // Plain code is stored behind an _ENG=1 header, and the action box takes the same text.
    Accepted accepted = accept(form, QString(), page::ObjectActions());
    EXPECT_EQ(accepted.actions.LocTask, QStringLiteral("_ENG=1;&#x0D;&#x0A;a=1"));
    EXPECT_EQ(accepted.actionBox, accepted.actions.LocTask);

    // An empty memo still stores the bare header, which the empty box takes.
    form.code.clear();
    accepted = accept(form, QString(), page::ObjectActions());
    EXPECT_EQ(accepted.actions.LocTask, QStringLiteral("_ENG=1;&#x0D;&#x0A;"));
    EXPECT_EQ(accepted.actions.Task, QStringLiteral("_ENG=1;&#x0D;&#x0A;"));

    form.lua = true;
    form.code = QStringLiteral("_ENG=1;\r\nx=1\r\ny=2");
    form.task = QStringLiteral("t.tsk");
    // A header typed into the code is dropped and replaced by the Lua _ENG=2 header. Because a
    // task was given, the box takes the task instead of the code.
    accepted = accept(form, QString(), page::ObjectActions());
    EXPECT_EQ(accepted.actions.LocTask, QStringLiteral("_ENG=2;&#x0D;&#x0A;x=1&#x0D;&#x0A;y=2"));
    EXPECT_EQ(accepted.actionBox, QStringLiteral("t.tsk"));

    // Reopened, it shows as it was typed.
    const Form reopened = open(Holder::Image, 1, accepted.actions, accepted.actionBox);
    EXPECT_TRUE(reopened.lua);
    EXPECT_EQ(reopened.code, QStringLiteral("x=1\r\ny=2"));
}

TEST(ActionRules, OKWritesWhatEachKindSets) {
    page::ObjectActions before = stored("old.tsk");
    before.onDown = QStringLiteral("kept");
    Form form = open(Holder::Image, 1, before, QStringLiteral("old.tsk"));
    form.kind = PageSwitch;
    form.page = QStringLiteral("page3.ui");
    // Switching to a page puts the page in Task and clears isMutiTask, while onDown, which the
    // form did not change, stays as it was.
    Accepted accepted = accept(form, QStringLiteral("old.tsk"), before);
    EXPECT_EQ(accepted.actions.Task, QStringLiteral("page3.ui"));
    EXPECT_FALSE(accepted.actions.isMutiTask);
    EXPECT_EQ(accepted.actions.onDown, QStringLiteral("kept"));

    // A switch's reset task goes with its task.
    form = open(Holder::RichSwitch, 0, before, QStringLiteral("old.tsk"));
    // For a rich switch, open shows onDown as switchReset, and accept writes the edited reset back
    // into onDown.
    EXPECT_TRUE(form.switchLike);
    EXPECT_EQ(form.switchReset, QStringLiteral("kept"));
    form.task = QStringLiteral("on.tsk");
    form.switchReset = QStringLiteral("off.tsk");
    accepted = accept(form, QStringLiteral("old.tsk"), before);
    EXPECT_EQ(accepted.actions.Task, QStringLiteral("on.tsk"));
    EXPECT_EQ(accepted.actions.onDown, QStringLiteral("off.tsk"));

    // Several actions at once.
    form = open(Holder::RichRect, 1, before, QStringLiteral("old.tsk"));
    form.multi = true;
    form.task = QStringLiteral("a.tsk");
    form.page = QStringLiteral("index.ui");
    form.effect = QStringLiteral("shake");
    form.onPress = QStringLiteral("x\r\ny");
    // In multi mode, page, effect and press text go to NextUI, FlashSytle and onDown, with the
    // press text's CR LF encoded. The empty code still leaves a bare header in LocTask.
    accepted = accept(form, QStringLiteral("old.tsk"), before);
    EXPECT_TRUE(accepted.actions.isMutiTask);
    EXPECT_EQ(accepted.actions.NextUI, QStringLiteral("index.ui"));
    EXPECT_EQ(accepted.actions.FlashSytle, QStringLiteral("shake"));
    EXPECT_EQ(accepted.actions.onDown, QStringLiteral("x&#x0D;&#x0A;y"));
    EXPECT_EQ(accepted.actions.LocTask, QStringLiteral("_ENG=1;&#x0D;&#x0A;"));
}

TEST(ActionRules, TheSerialPanelBuildsTheControllersSendTask) {
    // Fields come in the order port, data, rate, even, and Hex=1 is appended only for hex data.
    // The data is not escaped, so a & or %1 in it stays as typed.
    EXPECT_EQ(
        serialTask(3, QStringLiteral("115200"), QStringLiteral("e"), QStringLiteral("01 02"), true),
        QStringLiteral("_com.send.tsk?port=3&data=01 02&rate=115200&even=e&Hex=1"));
    EXPECT_EQ(
        serialTask(1, QStringLiteral("9600"), QStringLiteral("n"), QStringLiteral("%1&x"), false),
        QStringLiteral("_com.send.tsk?port=1&data=%1&x&rate=9600&even=n"));
}

} // namespace
