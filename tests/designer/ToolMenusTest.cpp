/*
 * Checks the library-package commands in the menu bar's Tools menu and in the design view's object
 * menu, and that picture export follows the selection. Menus and commands are found by their
 * visible Chinese texts, so changing a text in the window breaks these lookups.
 */
#include "MainFormFixture.h"
#include "workspace/WorkAreaEditor.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Gives the first action with exactly this text, or null when there is none.
QAction *actionNamed(const QList<QAction *> &actions, const QString &text) {
    for (QAction *action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

QStringList textsOf(const QMenu *menu) {
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->text());
    return texts;
}

// Both export submenus must hold these two commands, in this order.
const QStringList exportCommands = {QStringLiteral("导出选中"), QStringLiteral("导出全部")};

TEST_F(MainForm, OffersLibraryPackagesInTheToolsAndTheObjectMenu) {
    studio::TMainForm &window = startOnPage(pageXml());
    QAction *tools = actionNamed(window.menuBar()->actions(), QStringLiteral("工具"));
    ASSERT_TRUE(tools && tools->menu());
    QAction *toolsExport = actionNamed(tools->menu()->actions(), QStringLiteral("导出模块"));
    ASSERT_TRUE(toolsExport && toolsExport->menu());
    EXPECT_EQ(textsOf(toolsExport->menu()), exportCommands);
    EXPECT_NE(actionNamed(tools->menu()->actions(), QStringLiteral("导入模块")), nullptr);

    // The object menu is the design view's own action list.
    const QList<QAction *> objectMenu = designView()->actions();
    QAction *objectsExport = actionNamed(objectMenu, QStringLiteral("导出模块..."));
    ASSERT_TRUE(objectsExport && objectsExport->menu());
    EXPECT_EQ(textsOf(objectsExport->menu()), exportCommands);
    EXPECT_NE(actionNamed(objectMenu, QStringLiteral("导入模块")), nullptr);
}

TEST_F(MainForm, ExportsAPictureOnlyOfARichRectangle) {
    studio::TMainForm &window =
        startOnPage("  <Label Name=\"T\" Text=\"t\" X=\"1\" Y=\"1\"/>\n"
                    "  <richRect Name=\"R\" X=\"50\" Y=\"50\" Width=\"80\" Height=\"40\"/>\n");
    // Export is disabled with nothing selected, enabled for the rich rectangle (id 2), and
    // disabled again for the label (id 1).
    QAction *exportPicture = actionNamed(designView()->actions(), QStringLiteral("导出图片"));
    ASSERT_NE(exportPicture, nullptr);
    EXPECT_FALSE(exportPicture->isEnabled());
    window.workArea().selectElement(2);
    EXPECT_TRUE(exportPicture->isEnabled());
    window.workArea().selectElement(1);
    EXPECT_FALSE(exportPicture->isEnabled());
}

} // namespace
