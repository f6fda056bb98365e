/*
 * Drives the styled-button tool through the main-window fixture. It picks a kind on the tool's
 * tab, sets the pictures and a group id, and calls newButton. The checks cover the element written
 * to the page document, the picture copied into the project's res folder, the selection and the
 * single undo step. runTool is replaced so the tool's dialog returns at once; 1 is the answer that
 * adds the button, and 2 is the cancel used in the second test. The second test also checks the
 * kind picker's look and when the group box shows.
 */
#include "tools/StyledButtonTab.h"
#include "tools/StyledButtonTool.h"
#include "workspace/PageEditor.h"
#include "workspace/ProjectCommands.h"
#include "workspace/SurfaceItems.h"
#include "workspace/WorkAreaEditor.h"

#include "FileBytes.h"
#include "MainFormFixture.h"

#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QToolButton>

namespace {

// One row of the parameter table: kind is the N in the KindN button's name, and background says
// whether the ring picture is given as the button's background.
struct KindCase {
    int kind;
    bool background;
    // The new element's attributes in order, its name left out, and its parts.
    const char *attributes;
    const char *parts;
};

// Each attribute as name=value, in the element's order.
QString attributesOf(const page::PageDocument &doc, int xmlId) {
    // Name is left out so the expected strings do not depend on the name the tool generates; the
    // pairs are joined with single spaces.
    QStringList out;
    for (const QString &name : doc.attributeNames(xmlId)) {
        if (name != QLatin1String("Name"))
            out.append(name + u'=' + doc.value(xmlId, name.toLatin1().constData()));
    }
    return out.join(u' ');
}

class NewStyledButton : public MainForm, public ::testing::WithParamInterface<KindCase> {};

TEST_P(NewStyledButton, OKWritesTheButtonOfTheKindChosenWithItsAttributesInOrder) {
    studio::TMainForm &window = startOnPage("");
    // The pictures are written into the install folder, outside the project, so the check below
    // can see that knob.png is copied into the project.
    writePicture(install.path(QStringLiteral("pictures/knob.png")), QSize(30, 30));
    writePicture(install.path(QStringLiteral("pictures/ring.png")), QSize(90, 60));
    auto &tool = window.tool<studio::StyledButtonTool>();
    studio::StyledButtonTab &tab = tool.tab();
    QTest::mouseClick(tab.findChild<QToolButton *>(QStringLiteral("Kind%1").arg(GetParam().kind)),
                      Qt::LeftButton);
    tab.setPictures(install.path(QStringLiteral("pictures/knob.png")),
                    GetParam().background ? install.path(QStringLiteral("pictures/ring.png"))
                                          : QString());
    tab.findChild<QLineEdit *>(QStringLiteral("GroupId"))->setText(QStringLiteral("g1"));
    window.dialogs().runTool = [](QWidget *) { return 1; };

    const int xmlId = tool.newButton(QPoint(0, 0));
    // The page starts empty, so the first element added gets id 1.
    ASSERT_EQ(xmlId, 1);
    const page::PageDocument &doc = window.editor().document();
    EXPECT_EQ(attributesOf(doc, xmlId), QString::fromUtf8(GetParam().attributes));
    QStringList parts;
    // Each part is listed as its name and src, joined by semicolons; only the kinds given a
    // background have the "BG ring.png" part.
    for (int part = 0; part < doc.partCount(xmlId); ++part)
        parts.append(doc.partName(xmlId, part) + u' ' + doc.partValue(xmlId, part, "src"));
    EXPECT_EQ(parts.join(u';'), QString::fromUtf8(GetParam().parts));
    // The chosen picture is copied byte for byte into the project's res folder, and src holds only
    // the file name.
    EXPECT_EQ(contentsOf(root + "res/knob.png"),
              contentsOf(install.path(QStringLiteral("pictures/knob.png"))));
    EXPECT_EQ(studio::itemTag(window.workArea().selected()), xmlId);
    // The whole insertion is one undo step.
    EXPECT_EQ(window.editor().edits().undoStack().count(), 1);
}

// Per the table, every kind shares X, Y, Alpha, Alpha2, src, type and Task. Kinds 2 to 4 add
// value; only kind 2 takes the group id as Tag; kinds 3 and 4 add RichEfect and onChange; only
// kind 3 adds MaxAngel=300. The attribute names are spelled as the document writes them.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NewStyledButton,
    ::testing::Values(
        KindCase{1, true, "X=0 Y=0 Alpha=100 Alpha2=50 src=knob.png type=1 Task=", "BG ring.png"},
        KindCase{2, false, "X=0 Y=0 Alpha=100 Alpha2=50 src=knob.png type=2 Task= value=0 Tag=g1",
                 ""},
        KindCase{3, false,
                 "X=0 Y=0 Alpha=100 Alpha2=50 src=knob.png type=3 Task= value=0 "
                 "RichEfect=true/false MaxAngel=300 onChange=",
                 ""},
        KindCase{4, true,
                 "X=0 Y=0 Alpha=100 Alpha2=50 src=knob.png type=4 Task= value=0 "
                 "RichEfect=true/false onChange=",
                 "BG ring.png"}),
    [](const auto &info) { return "kind" + std::to_string(info.param.kind); });

TEST_F(MainForm, TheKindPickerShowsTheChosenKindWholeAndTheGroupOnlyForToggles) {
    studio::TMainForm &window = startOnPage("");
    studio::StyledButtonTab &tab = window.tool<studio::StyledButtonTool>().tab();
    // Reads the opacity of the effect on a kind's button: 1.0 for the chosen kind, 0.5 for the
    // others.
    const auto opacity = [&tab](int kind) {
        return static_cast<QGraphicsOpacityEffect *>(
                   tab.findChild<QToolButton *>(QStringLiteral("Kind%1").arg(kind))
                       ->graphicsEffect())
            ->opacity();
    };
    // The group box counts as shown only when neither the line edit nor its parent widget is
    // hidden.
    const auto groupShown = [&tab] {
        return !tab.findChild<QLineEdit *>(QStringLiteral("GroupId"))->isHidden() &&
               !tab.findChild<QLineEdit *>(QStringLiteral("GroupId"))->parentWidget()->isHidden();
    };
    EXPECT_EQ(tab.kind(), 1);
    EXPECT_FALSE(groupShown());
    tab.chooseKind(2);
    EXPECT_DOUBLE_EQ(opacity(2), 1.0);
    EXPECT_DOUBLE_EQ(opacity(1), 0.5);
    EXPECT_TRUE(groupShown());
    tab.chooseKind(4);
    EXPECT_FALSE(groupShown());

    // Without a button picture, or cancelled, nothing is added.
    window.dialogs().runTool = [](QWidget *) { return 1; };
    // No button picture is set yet, so newButton returns -1 even though the dialog answers 1.
    EXPECT_EQ(window.tool<studio::StyledButtonTool>().newButton(QPoint(0, 0)), -1);
    tab.setPictures(root + "res/p.png", QString());
    window.dialogs().runTool = [](QWidget *) { return 2; };
    EXPECT_EQ(window.tool<studio::StyledButtonTool>().newButton(QPoint(0, 0)), -1);
    // The document still has one child, so neither refused call added a button.
    EXPECT_EQ(window.editor().document().childCount(), 1);
}

} // namespace
