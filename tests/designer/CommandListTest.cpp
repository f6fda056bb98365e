/*
 * Tests CommandList parsing and row mapping, its display in ActionTab, and the path through the
 * main window where a list fetched from a local server supplies a button's task. read() turns an
 * XML list into rows ordered from the last command to the first, with an empty row 0 before them.
 * linkOfRow and rowOfLink map between rows and links, and an unknown link maps to row 0. A refused
 * read gives a reason and leaves the earlier list in place. The window test picks a row inside a
 * stubbed tool dialog, then points the page at a closed port to check the failure message and that
 * the old list stays.
 */
#include "net/CommandList.h"
#include "tools/ActionTab.h"
#include "tools/ActionTool.h"
#include "workspace/PageEditor.h"
#include "workspace/ProjectCommands.h"
#include "workspace/WorkAreaEditor.h"

#include "CommandListServer.h"
#include "MainFormFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>

namespace {

using namespace Qt::Literals::StringLiterals;

const QByteArray ThreeCommands = "<commands>\n"
                                 "  <cmd name=\"A\" link=\"a.tsk\"/>\n"
                                 "  <cmd name=\"B\" link=\"b.tsk?x=1\"/>\n"
                                 "  <cmd name=\"C\" link=\"c.tsk\" other=\"ignored\"/>\n"
                                 "</commands>\n";

TEST(CommandList, RowsRunFromTheLastCommandAndFindTheirTasks) {
    studio::CommandList list;
    QString why;
    ASSERT_TRUE(list.read(ThreeCommands, &why)) << why.toStdString();
    EXPECT_EQ(list.rows(), (QStringList{QString(), "C", "B", "A"}));
    // Row 0 is the empty row and row 4 is past the end; both give an empty link.
    EXPECT_EQ(list.linkOfRow(3), QStringLiteral("a.tsk"));
    EXPECT_EQ(list.linkOfRow(0), QString());
    EXPECT_EQ(list.linkOfRow(4), QString());
    EXPECT_EQ(list.rowOfLink(QStringLiteral("b.tsk?x=1")), 2);
    EXPECT_EQ(list.rowOfLink(QStringLiteral("nothing.tsk")), 0);
}

TEST(CommandList, AListThatIsNoneIsRefusedAndTheOneBeforeKept) {
    studio::CommandList list;
    QString why;
    ASSERT_TRUE(list.read(ThreeCommands, &why));
    // Refused inputs: a truncated document, a command without a link, a document that declares an
    // entity, and one larger than MaxBytes.
    const QByteArray refused[] = {
        "<commands><cmd name=\"A\" link=\"a",
        "<commands><cmd name=\"A\"/></commands>",
        "<!DOCTYPE c [<!ENTITY e \"x\">]><commands><cmd name=\"&e;\" link=\"l\"/></commands>",
        "<commands>" + QByteArray(studio::CommandList::MaxBytes, ' ') + "</commands>",
    };
    for (const QByteArray &document : refused) {
        why.clear();
        EXPECT_FALSE(list.read(document, &why)) << document.left(60).constData();
        EXPECT_FALSE(why.isEmpty());
        // After each refusal the three commands read first are still there.
        EXPECT_EQ(list.size(), 3);
    }
}

// The real window, the substitute controller's command list on 127.0.0.1.
TEST(CommandList, RowsShowTheirTasksAsTipsAndLongListsCanBeFiltered) {
    struct Case {
        int commands;
        bool filterShown;
    };
    // Twenty commands show no filter box; twenty-one show it.
    for (const Case &c : {Case{3, false}, Case{20, false}, Case{21, true}}) {
        // Uses other element names than ThreeCommands, and read accepts these as well.
        QByteArray document = "<list>";
        for (int i = 1; i <= c.commands; ++i)
            document += "<c name=\"Light " + QByteArray::number(i) +
                        "\" link=\"light.tsk?n=" + QByteArray::number(i) + "\"/>";
        studio::CommandList list;
        ASSERT_TRUE(list.read(document + "</list>", nullptr));
        studio::ActionTab tab({}, {});
        tab.showCommands(list, 0);
        auto *rows = tab.findChild<QListWidget *>(QStringLiteral("CommandList"));
        auto *filter = tab.findChild<QLineEdit *>(QStringLiteral("CommandFilter"));
        EXPECT_EQ(filter->isVisibleTo(&tab), c.filterShown) << c.commands;
        // Row 1 holds the last command, so its tooltip carries the highest n.
        EXPECT_EQ(rows->item(1)->toolTip(), QStringLiteral("light.tsk?n=%1").arg(c.commands));

        // Tasks are searched as captions are, whatever the case; the empty row stays.
        filter->setText(QStringLiteral("N=3"));
        QStringList shown;
        for (int row = 0; row < rows->count(); ++row) {
            if (!rows->item(row)->isHidden())
                shown << rows->item(row)->text();
        }
        // With at most 21 commands, only n=3 contains "n=3", because no n=30 or higher exists.
        EXPECT_EQ(shown, (QStringList{QString(), u"Light 3"_s})) << c.commands;
    }
}

TEST_F(MainForm, ACommandFromTheControllersListBecomesTheButtonsTask) {
    CommandListServer server(ThreeCommands);
    // Port 0 lets the system choose a free port.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    const QByteArray host = "127.0.0.1:" + QByteArray::number(server.port());
    // The button's task b.tsk?x=1 is row 2 of the served list.
    install.write(QStringLiteral("projects/p/index.ui"),
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n  <setting Width=\"640\" "
                  "Height=\"480\" Host=\"" +
                      host +
                      "\"/>\n  <Button Name=\"b\" src=\"p.png\" X=\"1\" Y=\"1\" "
                      "Task=\"b.tsk?x=1\"/>\n</data>\n");
    writePicture(root + "res/p.png", QSize(20, 10));
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    studio::ActionTab &tab = window.tool<studio::ActionTool>().tab();
    auto *commands = tab.findChild<QListWidget *>(QStringLiteral("CommandList"));
    int chosenAtFirst = -1;
    // Stands in for the tool dialog. It waits up to 100 × 20 ms for the list to arrive, records
    // the current row, selects row 3 (command A), and emits itemClicked as a click would. It
    // returns 2 when the row is missing; the checks below show that returning 1 leads to the task
    // being set.
    window.dialogs().runTool = [&](QWidget *) {
        // The list arrives while the dialog is open.
        for (int i = 0; i < 100 && commands->count() == 0; ++i)
            QTest::qWait(20);
        chosenAtFirst = commands->currentRow();
        QListWidgetItem *a = commands->item(3);
        if (!a)
            return 2;
        commands->setCurrentItem(a);
        emit commands->itemClicked(a);
        return 1;
    };
    window.workArea().selectElement(1);
    ASSERT_TRUE(window.tool<studio::ActionTool>().assignAction());
    // The row preselected when the dialog opened was 2, the row of the button's existing task.
    EXPECT_EQ(chosenAtFirst, 2);
    EXPECT_EQ(window.editor().document().value(1, "Task"), QStringLiteral("a.tsk"));

    // A controller that no longer answers: the list kept stays, and the user
    // is told where the controller was looked for.
    QTcpServer closed;
    // Listening and then closing leaves a port that nothing listens on.
    closed.listen(QHostAddress::LocalHost, 0);
    const QString nowhere = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    window.editor().edits().changeElements(
        QStringLiteral("host"), {0}, [&](auto &doc) { doc.setValue(0, "Host", nowhere); },
        studio::PageEdits::Objects::Rebuild);
    window.dialogs().runTool = [&](QWidget *) {
        // Asks for a fresh list, then waits up to 150 × 20 ms for the failure message.
        emit tab.commandsWanted(true);
        for (int i = 0; i < 150 && messages.isEmpty(); ++i)
            QTest::qWait(20);
        return 2;
    };
    window.tool<studio::ActionTool>().assignAction();
    EXPECT_EQ(
        messages,
        QStringList{
            QStringLiteral("无法链接到中控:无法连接到中控:%1 请检查网络和IP设置!").arg(nowhere)});
    // The four rows read earlier remain after the failed fetch.
    EXPECT_EQ(commands->count(), 4);
}

} // namespace
