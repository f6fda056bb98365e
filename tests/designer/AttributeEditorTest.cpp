/*
 * Checks attribute editing in two layers. attributes::check alone runs over a table of typed
 * values per attribute name. AttributeEditor runs on a real opened page, where rows follow the
 * selected element, an accepted edit becomes one undo step and moves the drawn item, and a refused
 * edit leaves the document and the undo stack untouched.
 */
#include "workspace/AttributeEditor.h"
#include "workspace/AttributeRules.h"
#include "workspace/PageEditor.h"
#include "workspace/SurfaceItems.h"

#include "ProjectPictures.h"
#include "TempFolder.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace studio;

namespace {

// One typed value for an attribute: written is what check must return, with nullptr meaning
// refused, and hinted says whether a hint text must come with it.
struct RuleCase {
    const char *name;
    const char *typed;
    const char *written; // nullptr: refused
    bool hinted;
};

class AttributeRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(AttributeRules, KeepThePageReadable) {
    const attributes::Checked checked = attributes::check(QString::fromLatin1(GetParam().name),
                                                          QString::fromLatin1(GetParam().typed));
    EXPECT_EQ(checked.refused, GetParam().written == nullptr);
    if (GetParam().written) {
        EXPECT_EQ(checked.value, QString::fromLatin1(GetParam().written));
    }
    EXPECT_EQ(!checked.hint.isEmpty(), GetParam().hinted) << qPrintable(checked.hint);
}

// Out-of-range numbers are clamped with a hint (1234567890 to 100000, -5 to 0, Alpha 150 to 120),
// while an eleven-digit X is refused. Spaces are trimmed silently, and unknown type words and
// colours are refused. An empty Color is refused while an empty Color2 is kept, and $10 is read as
// hexadecimal 0x10, written as 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttributeRules,
    ::testing::Values(RuleCase{"X", "12", "12", false}, RuleCase{"X", "abc", nullptr, true},
                      RuleCase{"X", "1234567890", "100000", true},
                      RuleCase{"X", "99999999999", nullptr, true},
                      RuleCase{"Width", "-5", "0", true}, RuleCase{"Height", " 40 ", "40", false},
                      RuleCase{"Size", "0", "1", true}, RuleCase{"Alpha", "150", "120", true},
                      RuleCase{"Pos", "7", "4", true}, RuleCase{"type", "V", "V", false},
                      RuleCase{"type", "slider", nullptr, true},
                      RuleCase{"Color", "", nullptr, true}, RuleCase{"Color", "-1", "-1", false},
                      RuleCase{"Color", "red", nullptr, true}, RuleCase{"Color2", "", "", false},
                      RuleCase{"Text", "anything <at> all", "anything <at> all", false},
                      RuleCase{"X", "$10", "16", false}));

class Attributes : public ::testing::Test {
protected:
    // The setting is element 0 and the Button element 1; the picture its src names is written
    // under res before the page opens.
    Attributes() {
        writePicture(project.path(QStringLiteral("res/b.png")), QSize(40, 20));
        project.write(
            QStringLiteral("index.ui"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n"
            "  <setting Width=\"800\" Height=\"600\" BuildSDK=\"V6.5.1.Q1\" Theme=\"dark\" "
            "count=\"3\" src=\"\"/>\n"
            "  <Button src=\"b.png\" X=\"10\" Y=\"20\" Width=\"100\" Height=\"50\" "
            "Task=\"a.tsk\" Alpha=\"100\"/>\n"
            "</data>\n");
        editor.OpenPage(project.path() + QDir::separator(), QStringLiteral("index.ui"));
    }

    TempFolder project;
    PageEditor editor;
};

TEST_F(Attributes, AnObjectsRowsFollowItsElementAndLeaveActionsAlone) {
    // Rows come in the element's attribute order; src and Task are shown but not editable here.
    AttributeEditor rows(editor, AttributeEditor::Kind::Object);
    rows.showElement(1);
    EXPECT_EQ(rows.names(), (QStringList{"src", "X", "Y", "Width", "Height", "Task", "Alpha"}));
    EXPECT_FALSE(rows.isEnabled(QStringLiteral("src")));
    EXPECT_FALSE(rows.isEnabled(QStringLiteral("Task")));
    EXPECT_TRUE(rows.isEnabled(QStringLiteral("X")));
}

TEST_F(Attributes, ATypedValueIsOneUndoStepAndShowsAtOnce) {
    AttributeEditor rows(editor, AttributeEditor::Kind::Object);
    rows.showElement(1);
    EXPECT_TRUE(rows.edit(QStringLiteral("Width"), QStringLiteral("-5")));
    EXPECT_EQ(editor.document().value(1, "Width"), QStringLiteral("0"));
    EXPECT_FALSE(rows.hint().isEmpty());
    EXPECT_TRUE(rows.edit(QStringLiteral("X"), QStringLiteral("70")));
    EXPECT_TRUE(rows.hint().isEmpty());
    QGraphicsItem *image = editor.surface().objectNamed(QStringLiteral("IMG_3"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pos(), QPointF(70, 20));

    // The refused Y keeps the row at 20 and adds no undo step, so the stack holds only the Width
    // and X edits, and one undo returns X to 10.
    EXPECT_FALSE(rows.edit(QStringLiteral("Y"), QStringLiteral("abc")));
    EXPECT_EQ(rows.valueOf(QStringLiteral("Y")), QStringLiteral("20"));
    EXPECT_EQ(editor.document().value(1, "Y"), QStringLiteral("20"));
    EXPECT_EQ(editor.edits().undoStack().count(), 2);
    editor.edits().undoStack().undo();
    EXPECT_EQ(editor.document().value(1, "X"), QStringLiteral("10"));
}

// The settings box shows only BuildSDK and Theme of the setting element, leaving out Width,
// Height, count and src, and BuildSDK is read-only.
TEST_F(Attributes, PageSettingsLeaveOutWhatOtherBoxesEdit) {
    AttributeEditor settings(editor, AttributeEditor::Kind::Settings);
    settings.showElement(0);
    EXPECT_EQ(settings.names(), (QStringList{"BuildSDK", "Theme"}));
    EXPECT_FALSE(settings.isEnabled(QStringLiteral("BuildSDK")));
    EXPECT_TRUE(settings.edit(QStringLiteral("Theme"), QStringLiteral("light")));
    EXPECT_EQ(editor.document().value(0, "Theme"), QStringLiteral("light"));
}

} // namespace
