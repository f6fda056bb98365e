/*
 * Checks protocol::actionKindOf on each raw action paired with its text after the parameter is
 * spliced in, with at least one case for every kind; a failure names the action.
 */
#include "protocol/ActionKind.h"

#include <gtest/gtest.h>

using protocol::ActionKind;

namespace {

// 'p[Val]' is Nothing although its spliced text holds _ENG=1; 'x.tsk?p=[Val]', whose spliced text
// ends in a.ui, is a page switch; '.ui.tsk' is a task.
TEST(ActionKindTest, AnActionIsJudgedCodeFirstThenPageTaskAndPanels) {
    const struct {
        const char *action;
        const char *text; // after the parameter was spliced in
        ActionKind kind;
    } cases[] = {
        {"_ENG=1;LoadUI(\"a.ui\")", "_ENG=1;LoadUI(\"a.ui\")", ActionKind::Code},
        {"_ENG=2; call('x.tsk')", "_ENG=2; call('x.tsk')", ActionKind::Code},
        {"p[Val]", "p_ENG=1;", ActionKind::Nothing},
        {"page2.ui", "page2.ui", ActionKind::PageSwitch},
        {"x.tsk?p=[Val]", "x.tsk?p=a.ui", ActionKind::PageSwitch},
        {".ui.tsk", ".ui.tsk", ActionKind::Task},
        {"lamp.tsk", "lamp.tsk", ActionKind::Task},
        {"@ShowDownloadForm();", "@ShowDownloadForm();", ActionKind::DownloadPanel},
        {"@ShowConnectForm", "@ShowConnectForm", ActionKind::ConnectionPanel},
        {"", "", ActionKind::Nothing},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(protocol::actionKindOf(QString::fromUtf8(c.action), QString::fromUtf8(c.text)),
                  c.kind)
            << c.action;
    }
}

} // namespace
