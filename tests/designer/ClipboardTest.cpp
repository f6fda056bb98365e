/*
 * Tests copying and pasting page elements. copied::read turns clipboard text into a page document
 * or refuses it with a reason, and copied::place moves and renames what was read for a paste
 * point. ObjectClipboard ties both to the open page, the system clipboard, the undo stack and the
 * target project's picture files. The rules are checked on bare documents, then on a small opened
 * page, and last through the main window's keys.
 */
#include "project/CopiedElements.h"
#include "tools/ClipboardTool.h"
#include "workspace/ObjectClipboard.h"
#include "workspace/PageEditor.h"
#include "workspace/SurfaceItems.h"
#include "workspace/WorkAreaEditor.h"

#include "FileBytes.h"
#include "MainFormFixture.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace studio;

namespace {

// Returns an empty document after a recorded failure, so a refused text makes the later comparison
// fail instead of stopping the test.
page::PageDocument readOrFail(const QString &text) {
    QString why;
    std::optional<page::PageDocument> elements = copied::read(text, &why);
    EXPECT_TRUE(elements.has_value()) << why.toStdString();
    return elements ? std::move(*elements) : page::PageDocument();
}

struct PlaceCase {
    const char *what;
    const char *text;
    QPoint at;
    // Each element's Name, X, Y and its first part's X, Y after placing.
    const char *expected;
};

// Formats each element as Name X,Y, plus its first part's X,Y. Absent attributes print as empty,
// which is why expected strings can hold "part ," or start with a space.
QString placed(const page::PageDocument &elements) {
    QStringList out;
    for (int i = 0; i < elements.childCount(); ++i) {
        out.append(
            QStringLiteral("%1 %2,%3")
                .arg(elements.value(i, "Name"), elements.value(i, "X"), elements.value(i, "Y")));
        if (elements.partCount(i) > 0)
            out.last() += QStringLiteral(" part %1,%2")
                              .arg(elements.partValue(i, 0, "X"), elements.partValue(i, 0, "Y"));
    }
    return out.join(QStringLiteral("; "));
}

class Placing : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placing, PastedElementsGoWhereThePasteRulesSay) {
    page::PageDocument elements = readOrFail(QString::fromUtf8(GetParam().text));
    copied::place(elements, GetParam().at);
    EXPECT_EQ(placed(elements), QString::fromUtf8(GetParam().expected));
}

// Every name gets _1. With a BG part, only that part moves to the point; with just a caption, the
// element moves. A 0 coordinate keeps the element's own, so (0, 7) on 50,60 gives 50,7, and
// several elements keep their own places.
INSTANTIATE_TEST_SUITE_P(
    Clipboard, Placing,
    ::testing::Values(
        PlaceCase{"a text named Title at 1, 1", R"(<Label Name="Title" Text="t" X="50" Y="60"/>)",
                  QPoint(1, 1), "Title_1 1,1"},
        PlaceCase{"an image with its background and caption: the background moves",
                  R"(<Button Name="b" src="p.png" X="5" Y="6"><BG src="bg.png" X="100" Y="200"/>)"
                  R"(<Label Text="go"/></Button>)",
                  QPoint(30, 40), "b_1 5,6 part 30,40"},
        PlaceCase{"an image with only its caption goes to the point itself",
                  R"(<Button Name="c" src="p.png" X="5" Y="6"><Label Text="go"/></Button>)",
                  QPoint(30, 40), "c_1 30,40 part ,"},
        PlaceCase{"a coordinate of 0 leaves the element's own",
                  R"(<Label Name="n" X="50" Y="60"/>)", QPoint(0, 7), "n_1 50,7"},
        PlaceCase{"several elements keep their places, each named anew",
                  R"(<Label Name="a" X="1" Y="2"/><richRect Name="r" X="3" Y="4"/>)", QPoint(9, 9),
                  "a_1 1,2; r_1 3,4"},
        PlaceCase{"an element without a name gets none", R"(<Timer X="3" Y="4"/>)", QPoint(9, 9),
                  " 9,9"}),
    [](const auto &info) { return "case" + std::to_string(info.index); });

// Each text must be refused with a non-empty reason. They are: one longer than MaxTextSize by the
// Label wrapper, cut-off markup, plain words, a foreign tag, a document type with an entity, and a
// setting beside an object. Two objects on separate lines are accepted.
TEST(CopiedText, AnythingButPageObjectsIsRefusedWithAReason) {
    const QString huge = QStringLiteral("<Label Text=\"") + QString(copied::MaxTextSize, u'x') +
                         QStringLiteral("\"/>");
    const QString cases[] = {
        huge,
        QStringLiteral("<Label Text=\"cut off"),
        QStringLiteral("just some words from a mail"),
        QStringLiteral("<script>alert(1)</script>"),
        QStringLiteral("<!DOCTYPE d [<!ENTITY e \"x\">]><Label Text=\"&e;\"/>"),
        QStringLiteral("<Label/><setting Width=\"1\"/>"),
    };
    for (const QString &text : cases) {
        QString why;
        EXPECT_FALSE(copied::read(text, &why).has_value()) << text.left(60).toStdString();
        EXPECT_FALSE(why.isEmpty()) << text.left(60).toStdString();
    }
    QString why;
    const auto two = copied::read(QStringLiteral("<Label/>\n<Button src=\"a.png\"/>"), &why);
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(two->childCount(), 2);
}

// A page with a titled text and a picture button in a background.
class Clipboard : public ::testing::Test {
protected:
    // workArea and clipboard take references to members declared before them, so the declaration
    // order below lets them see constructed objects. The system clipboard is cleared so no text
    // from an earlier test is pasted.
    Clipboard() : workArea(editor), clipboard(editor, workArea) {
        QObject::connect(&clipboard, &ObjectClipboard::message,
                         [this](const QString &text) { messages.append(text); });
        writePicture(project.path(QStringLiteral("res/b.png")), QSize(40, 20));
        file = project.write(
            QStringLiteral("index.ui"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n"
            "  <setting Width=\"800\" Height=\"600\" count=\"3\"/>\n"
            "  <Label Name=\"Title\" Text=\"Title\" X=\"50\" Y=\"60\"/>\n"
            "  <Button Name=\"b\" src=\"b.png\" X=\"5\" Y=\"6\">\n"
            "    <BG src=\"b.png\" X=\"100\" Y=\"200\" Width=\"200\" Height=\"100\"/>\n"
            "  </Button>\n</data>\n");
        QGuiApplication::clipboard()->clear();
        EXPECT_TRUE(editor.OpenPage(project.path() + QDir::separator(), "index.ui"));
    }

    void select(int xmlId) { workArea.selectElement(xmlId); }
    QString value(int xmlId, const char *name) const {
        return editor.document().value(xmlId, name);
    }

    TempFolder project;
    QString file;
    PageEditor editor;
    WorkAreaEditor workArea;
    ObjectClipboard clipboard;
    QStringList messages;
};

// Both pastes come from the same copy, so both are named Title_1, not Title_1_1. They get xmlIds 3
// and 4 after the setting, label and button, and the newest is selected. The setting's count stays
// 3, and one undo leaves four children.
TEST_F(Clipboard, PastingTwiceAddsTwoCopiesAsTwoUndoStepsAndTheCopyStaysAsItWas) {
    select(1);
    clipboard.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), editor.document().elementText(1));
    EXPECT_EQ(clipboard.paste(QPoint(1, 1)), QList<int>{3});
    EXPECT_EQ(clipboard.paste(QPoint(1, 1)), QList<int>{4});
    for (int xmlId : {3, 4}) {
        EXPECT_EQ(value(xmlId, "Name"), QStringLiteral("Title_1"));
        EXPECT_EQ(value(xmlId, "X"), QStringLiteral("1"));
    }
    EXPECT_EQ(itemTag(workArea.selected()), 4);
    EXPECT_EQ(value(0, "count"), QStringLiteral("3"));
    editor.edits().undoStack().undo();
    EXPECT_EQ(editor.document().childCount(), 4);
    EXPECT_EQ(editor.edits().undoStack().undoText(), QStringLiteral("粘贴"));
}

// The clone has the same element text as the button, and its item sits at 105,206: the button's
// 5,6 plus its background's 100,200.
TEST_F(Clipboard, ACloneLiesOverItsOriginalWithEverythingUnchanged) {
    select(2);
    EXPECT_EQ(clipboard.clone(), 3);
    EXPECT_EQ(editor.document().elementText(3), editor.document().elementText(2));
    QGraphicsObject *clone = workArea.selected();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(itemTag(clone), 3);
    EXPECT_EQ(clone->scenePos(), QPointF(105, 206));
    editor.edits().undoStack().undo();
    EXPECT_EQ(editor.document().childCount(), 3);
}

TEST_F(Clipboard, TextFromElsewhereIsPastedWhenItIsPageObjectsAndRefusedOtherwise) {
    QGuiApplication::clipboard()->setText(QStringLiteral("<Label Name=\"mail\" Text=\"m\"/>"));
    EXPECT_EQ(clipboard.paste(QPoint(7, 8)), QList<int>{3});
    EXPECT_EQ(value(3, "Name"), QStringLiteral("mail_1"));

    // Fifty mebibytes of '<' are refused with exactly one message; the later attempts below add
    // none.
    QGuiApplication::clipboard()->setText(QString(50 * 1024 * 1024, u'<'));
    EXPECT_TRUE(clipboard.paste(QPoint(7, 8)).isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("无法粘贴")));
    // Short text is no element: nothing happens, nothing is said.
    QGuiApplication::clipboard()->setText(QStringLiteral("<Label/>"));
    EXPECT_TRUE(clipboard.paste(QPoint(7, 8)).isEmpty());
    EXPECT_EQ(messages.size(), 1);

    // The designer's own copy is pasted when the system's text is no page object.
    select(1);
    clipboard.copy();
    QGuiApplication::clipboard()->setText(QStringLiteral("just some words from a mail"));
    EXPECT_EQ(clipboard.paste(QPoint(1, 1)).size(), 1);
    EXPECT_EQ(messages.size(), 1);
}

// The copied button and its background both use b.png, which the other project already has with
// other content. The paste brings the picture in as b_1.png, rewrites both src values, leaves the
// existing file alone and reports the renaming once. A second paste reuses b_1.png.
TEST_F(Clipboard, APasteIntoAnotherProjectBringsThePicturesAndOverwritesNone) {
    select(2);
    clipboard.copy();
    TempFolder other;
    writePicture(other.path(QStringLiteral("res/b.png")), QSize(3, 3));
    const QByteArray theirs = contentsOf(other.path(QStringLiteral("res/b.png")));
    other.write(QStringLiteral("index.ui"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n"
                                            "  <setting Width=\"800\" Height=\"600\"/>\n</data>\n");
    ASSERT_TRUE(editor.OpenPage(other.path() + QDir::separator(), "index.ui"));

    EXPECT_EQ(clipboard.paste(QPoint(1, 1)), QList<int>{1});
    EXPECT_EQ(value(1, "src"), QStringLiteral("b_1.png"));
    EXPECT_EQ(editor.document().partValue(1, 0, "src"), QStringLiteral("b_1.png"));
    EXPECT_EQ(contentsOf(other.path(QStringLiteral("res/b.png"))), theirs);
    EXPECT_EQ(contentsOf(other.path(QStringLiteral("res/b_1.png"))),
              contentsOf(project.path(QStringLiteral("res/b.png"))));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("b.png → b_1.png")));
    // Pasted again, the picture brought before is used as it is.
    EXPECT_EQ(clipboard.paste(QPoint(1, 1)), QList<int>{2});
    EXPECT_EQ(value(2, "src"), QStringLiteral("b_1.png"));
    EXPECT_FALSE(QFileInfo::exists(other.path(QStringLiteral("res/b_2.png"))));
}

// The real window: Ctrl+C on an image of one project, another project opened,
// Ctrl+V, and the save finds the element and its picture there.
TEST_F(MainForm, AnImageCopiedWithItsKeysIsPastedIntoAnotherProjectWithItsPicture) {
    // Ctrl+C and Ctrl+V go to the design view of the real window. The pasted copy lands at 1,1 as
    // lamp_1, and p.png arrives under its own name since the new project has none, so no message
    // appears.
    studio::TMainForm &window =
        startOnPage("  <Button Name=\"lamp\" src=\"p.png\" X=\"30\" Y=\"40\"/>\n");
    window.workArea().selectElement(1);
    QTest::keyClick(designView(), Qt::Key_C, Qt::ControlModifier);

    install.write(QStringLiteral("projects/q/index.ui"), pageXml());
    const QString other = install.path(QStringLiteral("projects/q")) + QDir::separator();
    window.projects().openProject(other + "index.ui");
    ASSERT_EQ(window.editor().ProjectRootPath(), other);
    QTest::keyClick(designView(), Qt::Key_V, Qt::ControlModifier);
    window.saveCommand();

    const QByteArray saved = contentsOf(other + "index.ui");
    EXPECT_TRUE(saved.contains("<Button Name=\"lamp_1\" src=\"p.png\" X=\"1\" Y=\"1\"/>"))
        << saved.constData();
    EXPECT_EQ(contentsOf(other + "res/p.png"), contentsOf(root + "res/p.png"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

} // namespace
