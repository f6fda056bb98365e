/*
 * Checks how PageEdits groups element changes into undo steps. Each change names a series and the
 * element ids it touches. A change joins the previous step only when both share the series and the
 * same ids, and closeSeries was not called between them. The fixture's page has two labels, ids 1
 * and 2, and each applied change writes a new X value, so undoing every step must give back the
 * starting snapshot exactly.
 */
#include "workspace/PageEdits.h"

#include "page/PageDocument.h"

#include <gtest/gtest.h>

using namespace studio;

namespace {

// One edit: its series, the elements it changes, and whether a pause
// ended the run before it.
struct Step {
    int series;
    QList<int> xmlIds;
    bool afterPause = false;
};

struct MergeCase {
    const char *name;
    QList<Step> steps;
    int undoSteps;
};

// The two labels' element ids, counted from 1 after the setting.
constexpr int A = 1;
constexpr int B = 2;

// A page of two texts, A and B, and its editing entry.
class PageEditing : public ::testing::Test {
protected:
    PageEditing() {
        const bool loaded = doc.loadFromText(
            QStringLiteral("<data><setting/><Label X=\"0\"/><Label X=\"0\"/></data>"),
            QStringLiteral("page"));
        EXPECT_TRUE(loaded) << doc.errorString().toStdString();
    }

    // Every edit writes a value not seen before, so that none is empty.
    void apply(const Step &step) {
        // A pause is modelled by closing the series, so the next change starts a new step even
        // within the same series.
        if (step.afterPause)
            edits.closeSeries();
        const QString value = QString::number(++m_edited);
        edits.changeElements(
            QStringLiteral("edit"), step.xmlIds,
            [&](page::PageDocument &page) {
                for (int xmlId : step.xmlIds)
                    page.setValue(xmlId, "X", value);
            },
            PageEdits::Objects::Shown, step.series);
    }

    page::PageDocument doc;
    PageEdits edits{doc};

private:
    int m_edited = 0;
};

class UndoMerging : public PageEditing, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(UndoMerging, GivesTheExpectedStepsAndUndoingThemAllRestoresThePage) {
    const QByteArray start = doc.snapshot();
    for (const Step &step : GetParam().steps)
        apply(step);
    EXPECT_EQ(edits.undoStack().count(), GetParam().undoSteps);
    while (edits.undoStack().canUndo())
        edits.undoStack().undo();
    EXPECT_EQ(doc.snapshot(), start);
}

// Changing the id set, either growing from A to A and B or shrinking back, starts a new step;
// NoSeries changes never join, and the two opacity sliders are separate series.
INSTANTIATE_TEST_SUITE_P(
    Cases, UndoMerging,
    ::testing::Values(
        MergeCase{"TypingTwiceInOneBox", {{Typing, {A}}, {Typing, {A}}}, 1},
        MergeCase{"TypingOnTwoObjects", {{Typing, {A}}, {Typing, {B}}}, 2},
        MergeCase{"TypingOnOneThenOnBoth", {{Typing, {A}}, {Typing, {A, B}}}, 2},
        MergeCase{"TypingBackAndForth", {{Typing, {A}}, {Typing, {B}}, {Typing, {A}}}, 3},
        MergeCase{"TypingThenNudgingTheSameObject", {{Typing, {A}}, {Nudging, {A}}}, 2},
        MergeCase{"ANudgeRun", {{Nudging, {A}}, {Nudging, {A}}, {Nudging, {A}}}, 1},
        MergeCase{"ANudgeRunOfTwoObjects", {{Nudging, {A, B}}, {Nudging, {A, B}}}, 1},
        MergeCase{"NudgingAfterTheSelectionShrank", {{Nudging, {A, B}}, {Nudging, {A}}}, 2},
        MergeCase{"ANudgeRunAfterTyping", {{Typing, {A}}, {Nudging, {A}}, {Nudging, {A}}}, 2},
        MergeCase{"NudgesAroundTyping", {{Nudging, {A}}, {Typing, {A}}, {Nudging, {A}}}, 3},
        MergeCase{"NudgesAfterAPause", {{Nudging, {A}}, {Nudging, {A}, true}}, 2},
        MergeCase{"TwoOpacitySliders", {{NormalOpacity, {A}}, {PressedOpacity, {A}}}, 2},
        MergeCase{"StepsOutsideASeries", {{NoSeries, {A}}, {NoSeries, {A}}}, 2}),
    [](const ::testing::TestParamInfo<MergeCase> &info) { return info.param.name; });

// Undo ends the run: the later nudge becomes its own step instead of joining the first nudge, so
// the count is 2, not 1.
TEST_F(PageEditing, AnEditAfterAnUndoDoesNotJoinTheStepBeforeIt) {
    apply({Nudging, {A}});
    apply({Typing, {A}});
    edits.undoStack().undo();
    apply({Nudging, {A}});
    EXPECT_EQ(edits.undoStack().count(), 2);
}

} // namespace
