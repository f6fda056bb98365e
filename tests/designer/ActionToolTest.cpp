/*
 * Tests the action dialog through the main window. Each test opens a page of a button, a text and
 * a drawn switch, selects one of them and calls assignAction. The runTool hook takes the place of
 * the modal dialog and passes the filled tab to the test's answer, which reads or sets the tab's
 * controls by object name, while accepted picks the result. Checks then look at the page document,
 * the undo stack, reported messages and the tab's signals.
 */
#include "tools/ActionTool.h"
#include "base/Messages.h"
#include "tools/ActionTab.h"
#include "workspace/PageEditor.h"
#include "workspace/ProjectCommands.h"
#include "workspace/WorkAreaEditor.h"

#include "MainFormFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// A page with a button, a text and a drawn switch, and the tab filled in
// by the test's own answer to the dialog.
class ActionDialog : public MainForm {
protected:
    // The three elements get xmlIds 1, 2 and 3 in page order, which is how the tests select them.
    studio::TMainForm &open() {
        studio::TMainForm &window =
            startOnPage("  <Button Name=\"b\" src=\"p.png\" X=\"10\" Y=\"10\" type=\"1\" "
                        "Task=\"Light.tsk?on\"/>\n"
                        "  <Label Name=\"t\" Text=\"hello\" X=\"100\" Y=\"100\"/>\n"
                        "  <richSwitch Name=\"s\" X=\"200\" Y=\"200\" Width=\"80\" Height=\"40\" "
                        "Task=\"on.tsk\" onDown=\"off.tsk\" type=\"0\"/>\n");
        // answer runs while the tab holds the selected element's values, so it can read what is
        // shown and change it; the tool writes only when 1 comes back.
        window.dialogs().runTool = [this](QWidget *tab) {
            answer(*static_cast<studio::ActionTab *>(tab));
            return accepted ? 1 : 2;
        };
        return window;
    }
    // findChild gives nullptr when no control of that type and name exists.
    template <class T> T *field(const char *name) {
        return form->tool<studio::ActionTool>().tab().findChild<T *>(QLatin1String(name));
    }
    // Reads from the page document itself, so checks see what was stored, not what the tab shows.
    QString value(int xmlId, const char *name) const {
        return form->editor().document().value(xmlId, name);
    }

    // By default the tab is confirmed untouched.
    std::function<void(studio::ActionTab &)> answer = [](studio::ActionTab &) {};
    bool accepted = true;
};

TEST_F(ActionDialog, CodeGivenToAButtonIsStoredWithItsHeaderAsOneUndoStep) {
    studio::TMainForm &window = open();
    window.workArea().selectElement(1);
    QString shownTask;
    answer = [&](studio::ActionTab &) {
        shownTask = field<QLineEdit>("PressAction")->text();
        field<QListWidget>("ActionKinds")->setCurrentRow(2);
        field<QPlainTextEdit>("ActionCode")->setPlainText(QStringLiteral("a=1\nb=2"));
    };
    ASSERT_TRUE(window.tool<studio::ActionTool>().assignAction());
    EXPECT_EQ(shownTask, QStringLiteral("Light.tsk?on"));
    // After row 2 of ActionKinds and code a=1, b=2 on two lines, LocTask holds the header first,
    // and each newline is written as an encoded CR LF pair.
    EXPECT_EQ(value(1, "LocTask"), QStringLiteral("_ENG=1;&#x0D;&#x0A;a=1&#x0D;&#x0A;b=2"));
    EXPECT_EQ(value(1, "Task"), QStringLiteral("Light.tsk?on"));
    EXPECT_EQ(value(1, "isMutiTask"), QStringLiteral("false"));
    // The whole assignment is one undo step, whose text carries the element's Name b.
    EXPECT_EQ(window.editor().edits().undoStack().undoText(), QStringLiteral("动作 b"));

    // Reopened, the code shows as typed, and a cancel changes nothing.
    QString shownCode;
    answer = [&](studio::ActionTab &) {
        shownCode = field<QPlainTextEdit>("ActionCode")->toPlainText();
        field<QLineEdit>("PressAction")->setText(QStringLiteral("other.tsk"));
    };
    // Declined, so the PressAction changed in the tab must not reach the page; the code still
    // showed without its header and with plain newlines.
    accepted = false;
    EXPECT_FALSE(window.tool<studio::ActionTool>().assignAction());
    EXPECT_EQ(shownCode, QStringLiteral("a=1\nb=2"));
    EXPECT_EQ(value(1, "Task"), QStringLiteral("Light.tsk?on"));
    // Undo removes LocTask entirely rather than leaving it empty.
    window.editor().edits().undoStack().undo();
    EXPECT_FALSE(window.editor().document().hasAttribute(1, "LocTask"));
}

// Code of any content, stored and saved, then opened again from the file.
TEST_F(ActionDialog, CodeOfAnyContentComesBackFromThePageFileAsTyped) {
    // 32 characters repeated 2^15 times make 1,048,576 characters.
    const QString mebibyte =
        QStringLiteral("SetText(\"t\", \"0123456789abcde\")\n").repeated(1 << 15);
    // The first case holds the literal text of an encoded carriage return, which must come back as
    // that text, not as a real one. The second has header text inside a line, which must not be
    // taken for the stored header.
    const struct {
        const char *name;
        QString code;
    } cases[] = {
        {"unpaired CR mark", QStringLiteral("SetText(\"t\", \"&#x0D;\")")},
        {"header mid-line", QStringLiteral("x=GetText(\"_ENG=1; is the header\")")},
        {"1 MiB", mebibyte},
    };
    studio::TMainForm &window = open();
    // Each round assigns, saves, reopens index.ui from root, and reads the code back through a
    // cancelled dialog.
    for (const auto &c : cases) {
        window.workArea().selectElement(1);
        // c is captured by reference; each answer is called within its own round of the loop.
        answer = [&](studio::ActionTab &) {
            field<QListWidget>("ActionKinds")->setCurrentRow(2);
            field<QPlainTextEdit>("ActionCode")->setPlainText(c.code);
        };
        accepted = true;
        ASSERT_TRUE(window.tool<studio::ActionTool>().assignAction()) << c.name;
        window.saveCommand();
        ASSERT_TRUE(window.editor().OpenPage(root, QStringLiteral("index.ui"))) << c.name;
        window.workArea().selectElement(1);
        QString shown;
        answer = [&](studio::ActionTab &) {
            shown = field<QPlainTextEdit>("ActionCode")->toPlainText();
        };
        accepted = false;
        window.tool<studio::ActionTool>().assignAction();
        EXPECT_EQ(shown, c.code) << c.name;
    }
}

// A NUL in the code blocks the whole assignment, with one message naming NUL.
TEST_F(ActionDialog, CodeWithANulCharacterIsRefusedWithAMessage) {
    studio::TMainForm &window = open();
    window.workArea().selectElement(1);
    answer = [&](studio::ActionTab &) {
        field<QListWidget>("ActionKinds")->setCurrentRow(2);
        field<QPlainTextEdit>("ActionCode")
            ->setPlainText(QStringLiteral("a=1") + QChar(0) + QStringLiteral("b=2"));
    };
    EXPECT_FALSE(window.tool<studio::ActionTool>().assignAction());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("NUL")));
    EXPECT_FALSE(window.editor().document().hasAttribute(1, "LocTask"));
}

// A Label is refused before any dialog opens. A richSwitch shows onDown as its ReleaseAction and
// writes it back there, keeps Task, and hides MultiAction.
TEST_F(ActionDialog, ATextTakesNoActionAndASwitchItsResetTask) {
    studio::TMainForm &window = open();
    window.workArea().selectElement(2);
    EXPECT_FALSE(window.tool<studio::ActionTool>().assignAction());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("非按键，无法分配动作任务!"));

    window.workArea().selectElement(3);
    bool multiOffered = true;
    answer = [&](studio::ActionTab &) {
        multiOffered = !field<QCheckBox>("MultiAction")->isHidden();
        EXPECT_EQ(field<QLineEdit>("ReleaseAction")->text(), QStringLiteral("off.tsk"));
        field<QLineEdit>("ReleaseAction")->setText(QStringLiteral("reset.tsk"));
    };
    ASSERT_TRUE(window.tool<studio::ActionTool>().assignAction());
    EXPECT_FALSE(multiOffered);
    EXPECT_EQ(value(3, "Task"), QStringLiteral("on.tsk"));
    EXPECT_EQ(value(3, "onDown"), QStringLiteral("reset.tsk"));
}

TEST_F(ActionDialog, TheActionBoxWritesWhatIsEnteredAndIsOffForTexts) {
    studio::TMainForm &window = open();
    // The toolbar's task box follows the selection and writes what is typed on Return as one undo
    // step.
    auto *box = window.findChild<QComboBox *>(QStringLiteral("ComboBoxTaskListEdit"));
    ASSERT_NE(box, nullptr);
    window.workArea().selectElement(1);
    EXPECT_EQ(box->currentText(), QStringLiteral("Light.tsk?on"));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(0xFF0000FF));
    EXPECT_EQ(box->findText(QStringLiteral("index.ui")), 1);
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("Scene.tsk?go"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(value(1, "Task"), QStringLiteral("Scene.tsk?go"));
    EXPECT_EQ(window.editor().edits().undoStack().count(), 1);

    window.workArea().selectElement(2);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(box->currentText().isEmpty());
}

// With data 0 the 完成 button keeps the panel open; with 01 02 it fills PressAction. In the task,
// port index 3 gives port=3, parity e gives even=e and the checked hex box adds Hex=1, while 测试
// emits the same task with &debug=1 appended.
TEST_F(ActionDialog, TheSerialPanelFillsThePressActionOnlyWithEnoughData) {
    studio::TMainForm &window = open();
    window.workArea().selectElement(1);
    studio::ActionTab &tab = window.tool<studio::ActionTool>().tab();
    QSignalSpy tests(&tab, &studio::ActionTab::controllerTestWanted);
    // Panel buttons are found by their shown text; the lambda gives nullptr when none matches.
    const auto button = [&tab](const QString &text) {
        for (QPushButton *found : tab.findChildren<QPushButton *>()) {
            if (found->text() == text)
                return found;
        }
        return static_cast<QPushButton *>(nullptr);
    };
    QString pressAction;
    bool panelStayed = false;
    answer = [&](studio::ActionTab &) {
        QTest::mouseClick(field<QPushButton>("SerialPanelButton"), Qt::LeftButton);
        field<QComboBox>("SerialPort")->setCurrentIndex(3);
        field<QComboBox>("SerialRate")->setCurrentText(QStringLiteral("115200"));
        field<QComboBox>("SerialParity")->setCurrentText(QStringLiteral("e"));
        field<QLineEdit>("SerialData")->setText(QStringLiteral("0"));
        QTest::mouseClick(button(QStringLiteral("完成")), Qt::LeftButton);
        panelStayed = !field<QWidget>("SerialPanel")->isHidden();
        field<QLineEdit>("SerialData")->setText(QStringLiteral("01 02"));
        field<QCheckBox>("SerialHex")->click();
        QTest::mouseClick(button(QStringLiteral("测试")), Qt::LeftButton);
        QTest::mouseClick(button(QStringLiteral("完成")), Qt::LeftButton);
        pressAction = field<QLineEdit>("PressAction")->text();
    };
    ASSERT_TRUE(window.tool<studio::ActionTool>().assignAction());
    EXPECT_TRUE(panelStayed);
    const QString task = QStringLiteral("_com.send.tsk?port=3&data=01 02&rate=115200&even=e&Hex=1");
    EXPECT_EQ(pressAction, task);
    EXPECT_EQ(value(1, "Task"), task);
    ASSERT_EQ(tests.size(), 1);
    EXPECT_EQ(tests.at(0).at(0).toString(), task + QStringLiteral("&debug=1"));
}

TEST_F(ActionDialog, TheCodeEditorTakesItsTipsFromTheDataFolderAndChecksTheCode) {
    // One tip per CR LF line, with the empty line skipped, so four lines give three tips.
    install.write(
        QStringLiteral("data/UserFunctions.lst"),
        "Sleep(ms)\r\nSetPos(\"object\", x, y)\r\n\r\nSendTCP(\"host\", port, \"data\", 1)\r\n");
    studio::TMainForm &window = open();
    window.workArea().selectElement(1);
    QStringList tips;
    bool tipsShownOnCode = false;
    bool tipsShownAfterSwitch = true;
    QString fine;
    QString problem;
    int markedLine = -1;
    answer = [&](studio::ActionTab &) {
        auto *list = field<QListWidget>("CodeTips");
        for (int row = 0; row < list->count(); ++row)
            tips.append(list->item(row)->text());
        field<QListWidget>("ActionKinds")->setCurrentRow(2);
        auto *code = field<QPlainTextEdit>("ActionCode");
        QTest::keyClicks(code, QStringLiteral("Sleep(5)"));
        tipsShownOnCode = list->isVisibleTo(&window.tool<studio::ActionTool>().tab());
        // Away to the pages and back: the tips are gone.
        field<QListWidget>("ActionKinds")->setCurrentRow(1);
        field<QListWidget>("ActionKinds")->setCurrentRow(2);
        tipsShownAfterSwitch = list->isVisibleTo(&window.tool<studio::ActionTool>().tab());
        // The check writes its verdict into CodeCheckResult and moves the cursor to the faulty
        // line; blockNumber counts from 0, hence the + 1.
        field<QPushButton>("CheckCode")->click();
        fine = field<QLabel>("CodeCheckResult")->text();
        code->setPlainText(QStringLiteral("Sleep(5)\nBlink(1)"));
        field<QPushButton>("CheckCode")->click();
        problem = field<QLabel>("CodeCheckResult")->text();
        markedLine = code->textCursor().blockNumber() + 1;
    };
    ASSERT_TRUE(window.tool<studio::ActionTool>().assignAction());
    EXPECT_EQ(tips,
              (QStringList{QStringLiteral("Sleep(ms)"), QStringLiteral("SetPos(\"object\", x, y)"),
                           QStringLiteral("SendTCP(\"host\", port, \"data\", 1)")}));
    EXPECT_TRUE(tipsShownOnCode);
    EXPECT_FALSE(tipsShownAfterSwitch);
    EXPECT_EQ(fine, studio::ui(studio::messages::code::CodeFine));
    EXPECT_TRUE(problem.startsWith(QStringLiteral("第2行: "))) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("Blink")));
    EXPECT_EQ(markedLine, 2);
}

TEST_F(ActionDialog, WithoutATipsFileTheListIsEmpty) {
    open();
    EXPECT_EQ(field<QListWidget>("CodeTips")->count(), 0);
}

} // namespace
