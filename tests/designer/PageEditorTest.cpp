/*
 * Drives PageEditor through whole pages written into a temporary project. Tests build a page file
 * with pageText, open it with OpenPage, and then check three things: the objects placed on the
 * surface, the messages the editor sends, and the bytes left on disk after deleting, undoing,
 * saving or closing. The Editing fixture underlies every parameterised suite here. Each one starts
 * with res/b.png, 40 by 20, in the project and a message list filled from the message signal.
 * Objects are found by name, a kind prefix plus a number, rather than by holding pointers between
 * steps.
 */
#include "workspace/PageEditor.h"
#include "workspace/ObjectAdder.h"
#include "workspace/SurfaceItems.h"

#include "FileBytes.h"
#include "ProjectPictures.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <string>

using studio::PageEditor;

namespace {

// Wraps the setting attributes and the object elements in the page layout: an XML declaration, a
// data root whose first child is the setting element, then the objects. For example, empty
// settings and no objects give a data element holding only an empty setting.
QByteArray pageText(const QByteArray &settings, const QByteArray &objects) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n  <setting " + settings + "/>\n" +
           objects + "</data>\n";
}

// A project with a picture and an editor that reports its messages here.
class Editing : public ::testing::Test {
protected:
    // The picture is written under res before any page opens, so pages naming b.png find it. root
    // keeps a trailing separator so that root plus a file name, as the link tests build it, is a
    // path inside the project.
    Editing() {
        writePicture(project.path(QStringLiteral("res/b.png")), QSize(40, 20));
        root = project.path() + QDir::separator();
        // Every message is kept in order, so a test can assert how many came while opening and
        // read the last one after a save.
        QObject::connect(&editor, &PageEditor::message,
                         [this](const QString &text) { messages.append(text); });
    }

    // Returns the path project.write gives, which tests later read back with contentsOf.
    QString page(const QString &name, const QByteArray &settings, const QByteArray &objects) {
        return project.write(name, pageText(settings, objects));
    }

    // Walks the surface's objects in the order objects() gives and keeps only graphics objects,
    // since a plain item has no objectName. The first test relies on that order putting
    // richRect_PageBG before IMG_BG.
    QStringList names() const {
        QStringList out;
        for (QGraphicsItem *item : editor.surface().objects()) {
            if (const QGraphicsObject *object = item->toGraphicsObject())
                out.append(object->objectName());
        }
        return out;
    }

    // A null result is how tests tell that an object is not on the surface.
    QGraphicsItem *named(const char *name) const {
        return editor.surface().objectNamed(QString::fromLatin1(name));
    }

    TempFolder project;
    QString root;
    // Being declared after project, the editor is destroyed before the temporary folder is.
    PageEditor editor;
    QStringList messages;
};

// A page with no objects still gets two surface objects, the page background rectangle and the
// background image. The settings' src is found under res, which is why the picture's 40 by 20
// comes back.
TEST_F(Editing, APageWithOnlyItsSettingsSizesTheSurfaceAndShowsItsBackground) {
    page(QStringLiteral("index.ui"), "Width=\"800\" Height=\"600\" Host=\"10.0.0.9\" src=\"b.png\"",
         "");
    ASSERT_TRUE(editor.OpenPage(root, QStringLiteral("index.ui")));
    EXPECT_EQ(editor.surface().pageSize(), QSize(800, 600));
    EXPECT_EQ(editor.loaded().TargetHost, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(names(), (QStringList{"richRect_PageBG", "IMG_BG"}));
    ASSERT_NE(editor.loaded().BackGroudIMG, nullptr);
    EXPECT_EQ(editor.loaded().BackGroudIMG->picture().size(), QSize(40, 20));
}

// One count attribute for the settings and the name the page's only label should then get.
struct CountCase {
    const char *settings;
    const char *firstLabel;
};

class ObjectNumbers : public Editing, public ::testing::WithParamInterface<CountCase> {};

// The count setting gives the first number used for label names: no count gives 0, an unreadable
// count gives 100, and count="7" gives TEXT_7. On failure the names present are printed.
TEST_P(ObjectNumbers, StartFromTheCountOfThePage) {
    page(QStringLiteral("index.ui"), GetParam().settings,
         "  <Label Text=\"hi\" X=\"5\" Y=\"6\"/>\n");
    ASSERT_TRUE(editor.OpenPage(root, QStringLiteral("index.ui")));
    EXPECT_NE(named(GetParam().firstLabel), nullptr) << qPrintable(names().join(u' '));
}

INSTANTIATE_TEST_SUITE_P(Cases, ObjectNumbers,
                         ::testing::Values(CountCase{"", "TEXT_0"},
                                           CountCase{"count=\"abc\"", "TEXT_100"},
                                           CountCase{"count=\"7\"", "TEXT_7"}));

// The button's BG element becomes IMG_1 and is made the parent of the button, IMG_2, so the two
// move together. Both carry tag 1, the Button element's id. BG's Width and Height size the
// background, while the button takes its picture's 40 by 20. Alpha 50 comes out as opacity 0.5.
// The caption Label becomes a child of the button. The button whose picture is missing gets no
// object at all, so there is no IMG_3. The label at X 70000 is shown at (0, 0), its Y of 3 dropped
// as well.
TEST_F(Editing, ImagesCarryTheirBackgroundAndCaptionAndSkipMissingPictures) {
    page(QStringLiteral("index.ui"), "",
         "  <Button src=\"b.png\" X=\"10\" Y=\"20\" Alpha=\"50\" Task=\"t.tsk\">\n"
         "    <BG src=\"b.png\" X=\"100\" Y=\"100\" Width=\"200\" Height=\"80\"/>\n"
         "    <Label Text=\"Go\" Pos=\"1\" Size=\"14\" Color=\"-1\"/>\n"
         "  </Button>\n"
         "  <Button src=\"missing.png\"/>\n"
         "  <Label Text=\"far\" X=\"70000\" Y=\"3\"/>\n");
    ASSERT_TRUE(editor.OpenPage(root, QStringLiteral("index.ui")));
    auto *background = dynamic_cast<studio::TmyImage *>(named("IMG_1"));
    auto *button = dynamic_cast<studio::TmyImage *>(named("IMG_2"));
    ASSERT_TRUE(background && button);
    EXPECT_EQ(button->parentItem(), background);
    EXPECT_EQ(background->size(), QSizeF(200, 80));
    EXPECT_EQ(button->size(), QSizeF(40, 20));
    EXPECT_DOUBLE_EQ(button->opacity(), 0.5);
    EXPECT_EQ(studio::itemTag(button), 1);
    EXPECT_EQ(studio::itemTag(background), 1);
    QGraphicsItem *caption = named("TEXT_0");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->parentItem(), button);
    EXPECT_EQ(caption->pos(), QPointF(0, 20));
    EXPECT_EQ(named("IMG_3"), nullptr);
    EXPECT_EQ(named("TEXT_1")->pos(), QPointF(0, 0));
}

// Objects other than labels and images are named by kind plus their element's place in the page,
// counting from 1, so the sixth element, an unknown Mystery tag, becomes MyOther_6. A Timer is
// drawn as a 64 by 64 box. A 100 by 40 switch gets its knob at (4, 2, 56, 36) and shows the part
// of on|off after the bar.
TEST_F(Editing, StandardObjectsGetTheirKindsNamesWithTheirIndex) {
    page(QStringLiteral("index.ui"), "",
         "  <TrackBar X=\"1\" Y=\"2\" Width=\"100\" Height=\"20\"/>\n"
         "  <Timer X=\"3\" Y=\"4\" Interval=\"500\"/>\n"
         "  <Event Type=\"onLoad\"/>\n"
         "  <richRect X=\"5\" Y=\"6\" Width=\"50\" Height=\"30\" Text=\"r\"/>\n"
         "  <richSwitch X=\"7\" Y=\"8\" Width=\"100\" Height=\"40\" Text=\"on|off\"/>\n"
         "  <Mystery/>\n");
    ASSERT_TRUE(editor.OpenPage(root, QStringLiteral("index.ui")));
    for (const char *name :
         {"TrackBar_1", "Timer_2", "MyEvent_3", "MyrichRect_4", "MyrichSwitch_5", "MyOther_6"})
        EXPECT_NE(named(name), nullptr) << name;
    EXPECT_EQ(named("Timer_2")->boundingRect().size(), QSizeF(64, 64));
    const auto *toggle = dynamic_cast<studio::TrichSwitch *>(named("MyrichSwitch_5"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->look().knob, QRectF(4, 2, 56, 36));
    EXPECT_EQ(toggle->look().caption.text, QStringLiteral("off"));
}

// With count 4 the labels are TEXT_4 to TEXT_6. One delete of two objects emits
// pendingDeletionsChanged once, and the file still holds label a until the save. After saving, c
// is the same item as before, now tagged 1: a and b were elements 1 and 2, so c moves from 3 to 1.
// Its X of 9 is kept, and no Del text remains in the file.
TEST_F(Editing, TwoDeletionsLeaveTheFileAtTheSaveAndTheRestStillWorks) {
    const QString file = page(QStringLiteral("index.ui"), "count=\"4\"",
                              "  <Label Name=\"a\" Text=\"a\"/>\n  <Label Name=\"b\" Text=\"b\"/>\n"
                              "  <Label Name=\"c\" Text=\"c\" X=\"9\"/>\n");
    ASSERT_TRUE(editor.OpenPage(root, QStringLiteral("index.ui")));
    QSignalSpy pending(&editor, &PageEditor::pendingDeletionsChanged);
    editor.deleteObjects({named("TEXT_4"), named("TEXT_5")});
    EXPECT_EQ(editor.delItemsCount(), 2);
    EXPECT_EQ(pending.size(), 1);
    EXPECT_TRUE(contentsOf(file).contains("Name=\"a\""));
    QGraphicsItem *kept = named("TEXT_6");

    // The objects left stay as they are, bound to their elements' new places.
    editor.save();
    EXPECT_EQ(editor.delItemsCount(), 0);
    const QByteArray saved = contentsOf(file);
    EXPECT_FALSE(saved.contains("Name=\"a\""));
    EXPECT_FALSE(saved.contains("Name=\"b\""));
    EXPECT_FALSE(saved.contains("Del"));
    QGraphicsItem *c = named("TEXT_6");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c, kept);
    EXPECT_EQ(studio::itemTag(c), 1);
    EXPECT_EQ(c->pos(), QPointF(9, 0));
}

// The page background image is bound to no element, so deleting it counts one pending deletion yet
// marks no element, and the label survives the save.
TEST_F(Editing, DeletingAnUnboundObjectMarksNothing) {
    const QString file = page(QStringLiteral("index.ui"), "", "  <Label Text=\"a\"/>\n");
    ASSERT_TRUE(editor.OpenPage(root, QStringLiteral("index.ui")));
    const QByteArray before = contentsOf(file);
    editor.deleteObjects({named("IMG_BG")});
    EXPECT_EQ(editor.delItemsCount(), 1);
    EXPECT_FALSE(editor.document().isMarkedDeleted(1));
    EXPECT_EQ(named("IMG_BG"), nullptr);
    editor.save();
    EXPECT_TRUE(contentsOf(file).contains("Text=\"a\""));
}

// Undo clears the mark and puts back exactly one object bound to element 1 without doubling the
// one bound to 2, and redo takes it away again.
TEST_F(Editing, ADeletionCanBeUndoneAndTheObjectComesBack) {
    page(QStringLiteral("index.ui"), "", "  <Label Text=\"a\"/>\n  <Label Text=\"b\"/>\n");
    ASSERT_TRUE(editor.OpenPage(root, QStringLiteral("index.ui")));
    editor.deleteObjects({named("TEXT_0")});
    EXPECT_TRUE(editor.document().isMarkedDeleted(1));
    editor.edits().undoStack().undo();
    EXPECT_FALSE(editor.document().isMarkedDeleted(1));
    EXPECT_EQ(editor.delItemsCount(), 0);
    // Counts the work area's direct children carrying a given element id.
    const auto boundTo = [this](int xmlId) {
        int count = 0;
        for (QGraphicsItem *item : editor.surface().MainWorkArea()->childItems())
            count += studio::itemTag(item) == xmlId ? 1 : 0;
        return count;
    };
    EXPECT_EQ(boundTo(1), 1);
    EXPECT_EQ(boundTo(2), 1);
    editor.edits().undoStack().redo();
    EXPECT_EQ(editor.delItemsCount(), 1);
    EXPECT_EQ(boundTo(1), 0);
}

// The button, IMG_2, is a child of its background, IMG_1, and both are passed, child first. Both
// leave the surface and the Button element, id 1, is marked.
TEST_F(Editing, AButtonInsideItsBackgroundIsDeletedWithIt) {
    page(QStringLiteral("index.ui"), "",
         "  <Button src=\"b.png\"><BG src=\"b.png\"/><Label Text=\"x\"/></Button>\n");
    ASSERT_TRUE(editor.OpenPage(root, QStringLiteral("index.ui")));
    editor.deleteObjects({named("IMG_2"), named("IMG_1")});
    EXPECT_EQ(named("IMG_1"), nullptr);
    EXPECT_EQ(named("IMG_2"), nullptr);
    EXPECT_TRUE(editor.document().isMarkedDeleted(1));
}

// what names the case, element is put between two labels, object is the name of its surface
// object, shownAt its scene position, named the end of the message, and kept the text that must
// stay in the file.
struct UnreadableCase {
    const char *what;
    QByteArray element;
    const char *object;
    QPointF shownAt;
    const char *named;
    const char *kept;
};

class UnreadableValues : public Editing, public ::testing::WithParamInterface<UnreadableCase> {};

// Nothing the user made leaves the file unasked: the element stays as it is,
// its object is shown as the player reads it, outlined, and the message
// names the element, the attribute and the value.
TEST_P(UnreadableValues, AreKeptShownAsThePlayerReadsThemAndNamed) {
    const UnreadableCase &c = GetParam();
    const QString file =
        page(QStringLiteral("index.ui"), "",
             "  <Label Text=\"first\" X=\"1\"/>\n  " + c.element + "\n  <Label Text=\"last\"/>\n");
    ASSERT_TRUE(editor.OpenPage(root, QStringLiteral("index.ui")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(QString::fromUtf8(c.named))) << qPrintable(messages[0]);
    QGraphicsItem *object = named(c.object);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(studio::hasUnreadableValue(object));
    // An unreadable X or Y is taken as 0 while the other coordinate is kept, as (0, 7) and (10, 0)
    // show; an unreadable size leaves the position as written, (5, 6).
    EXPECT_EQ(object->scenePos(), c.shownAt);
    EXPECT_FALSE(studio::hasUnreadableValue(named("TEXT_0")));

    // Neither saving nor closing takes the element or its value away.
    editor.save();
    editor.CloseProject();
    const QByteArray saved = contentsOf(file);
    EXPECT_TRUE(saved.contains(c.kept)) << saved.constData();
    EXPECT_TRUE(saved.contains("last"));
    messages.clear();
    // Reopening reports the value again, since the file still holds it.
    ASSERT_TRUE(editor.OpenPage(root, QStringLiteral("index.ui")));
    EXPECT_EQ(messages.size(), 1);
}

// Each case puts the bad value in a different kind and attribute: a label's X, a button's Width, a
// background's Y, and a rectangle's empty Height, which counts as unreadable too.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableValues,
    ::testing::Values(
        UnreadableCase{"LabelX", "<Label Text=\"l\" X=\"abc\" Y=\"7\"/>", "TEXT_1", QPointF(0, 7),
                       "第2个元素 <Label> X=\"abc\"", "X=\"abc\""},
        UnreadableCase{"ButtonWidth",
                       "<Button src=\"b.png\" Task=\"t\" X=\"5\" Y=\"6\" Width=\"wide\" "
                       "Height=\"30\"/>",
                       "IMG_1", QPointF(5, 6), "第2个元素 <Button> Width=\"wide\"",
                       "Width=\"wide\""},
        UnreadableCase{"BackgroundY",
                       "<Button src=\"b.png\" X=\"2\" Y=\"3\"><BG src=\"b.png\" X=\"10\" "
                       "Y=\"?\"/></Button>",
                       "IMG_1", QPointF(10, 0), "第2个元素 <BG> Y=\"?\"", "Y=\"?\""},
        UnreadableCase{"RectHeight", "<richRect X=\"4\" Y=\"4\" Width=\"50\" Height=\"\"/>",
                       "MyrichRect_2", QPointF(4, 4), "第2个元素 <richRect> Height=\"\"",
                       "Height=\"\""}),
    [](const ::testing::TestParamInfo<UnreadableCase> &info) { return info.param.what; });

// Twenty-five labels each carry a 1000-character X. The single message has one opening line,
// twenty lines naming values and a last line counting the other five. Each named line is cut short
// of 80 characters instead of holding the whole value.
TEST_F(Editing, ManyUnreadableValuesAreNamedFirstFewAndCounted) {
    QByteArray objects;
    for (int i = 0; i < 25; ++i)
        objects += "  <Label Text=\"l\" X=\"" + QByteArray(1000, 'x') + "\"/>\n";
    page(QStringLiteral("index.ui"), "", objects);
    ASSERT_TRUE(editor.OpenPage(root, QStringLiteral("index.ui")));
    ASSERT_EQ(messages.size(), 1);
    const QStringList lines = messages[0].split(u'\n');
    EXPECT_EQ(lines.size(), 1 + 20 + 1);
    EXPECT_EQ(lines.last(), QString::fromUtf8("……另有 5 个"));
    EXPECT_LT(lines[1].size(), 80);
}

struct BadFile {
    const char *name;
    QByteArray contents;
};

class UnusablePages : public Editing, public ::testing::WithParamInterface<BadFile> {};

// With a good page open, a page that is empty, not XML, or cut off inside an element is refused
// with one message. The editor stays on index.ui with its objects, and the bad file's bytes are
// left as written.
TEST_P(UnusablePages, AreReportedAndLeftAlone) {
    page(QStringLiteral("index.ui"), "", "  <Label Text=\"shown\"/>\n");
    ASSERT_TRUE(editor.OpenPage(root, QStringLiteral("index.ui")));
    const QString bad = project.write(QStringLiteral("bad.ui"), GetParam().contents);
    EXPECT_FALSE(editor.OpenPage(root, QStringLiteral("bad.ui")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(
        messages[0].startsWith(QString::fromUtf8("该文件发生不可修复错误，已经无法使用！info:")))
        << qPrintable(messages[0]);
    EXPECT_EQ(editor.CurrentUIfilename(), QStringLiteral("index.ui"));
    EXPECT_NE(named("TEXT_0"), nullptr);
    EXPECT_EQ(contentsOf(bad), GetParam().contents);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusablePages,
                         ::testing::Values(BadFile{"empty", ""}, BadFile{"text", "not a page"},
                                           BadFile{"cut", "<data><setting Width=\"1\""}));

// While the main window is hidden, SavePage writes the page without the deleted label but no
// thumbnail. Once it is shown, save writes the page path plus .bmp, here 64 by 48 for the 640 by
// 480 page.
TEST_F(Editing, SavingWritesAThumbnailUnlessTheWindowIsAway) {
    const QString file = page(QStringLiteral("index.ui"), "Width=\"640\" Height=\"480\"",
                              "  <Label Text=\"a\"/>\n  <Label Text=\"b\"/>\n");
    ASSERT_TRUE(editor.OpenPage(root, QStringLiteral("index.ui")));
    editor.setMainformHide(true);
    editor.deleteObjects({named("TEXT_0")});
    editor.setItemChanged(true);
    EXPECT_TRUE(editor.SavePage());
    EXPECT_FALSE(contentsOf(file).contains("Text=\"a\""));
    EXPECT_FALSE(QFileInfo::exists(file + ".bmp"));

    editor.setMainformHide(false);
    editor.save();
    const QImage thumbnail(file + ".bmp");
    EXPECT_EQ(thumbnail.size(), QSize(64, 48));
}

// The file on disk is replaced after opening. CloseProject then asks the confirmOverwrite callback
// once, with the page path. Answering no leaves the other bytes, answering yes writes the editor's
// page over them. The second round changes the file again after reopening, so the question comes
// up anew.
TEST_F(Editing, AFileChangedOnDiskIsNotOverwrittenWithoutAsking) {
    const QString file = page(QStringLiteral("index.ui"), "", "  <Label Text=\"a\"/>\n");
    ASSERT_TRUE(editor.OpenPage(root, QStringLiteral("index.ui")));
    editor.deleteObjects({named("TEXT_0")});
    const QByteArray theirs = pageText("", "  <Label Text=\"theirs\"/>\n");
    project.write(QStringLiteral("index.ui"), theirs);
    QStringList asked;
    bool answer = false;
    editor.setConfirmOverwrite([&](const QString &path) {
        asked.append(path);
        return answer;
    });
    editor.CloseProject();
    EXPECT_EQ(asked, QStringList{file});
    EXPECT_EQ(contentsOf(file), theirs);

    ASSERT_TRUE(editor.OpenPage(root, QStringLiteral("index.ui")));
    editor.deleteObjects({named("TEXT_0")});
    project.write(QStringLiteral("index.ui"), theirs + "\n");
    answer = true;
    editor.CloseProject();
    EXPECT_FALSE(contentsOf(file).contains("theirs"));
}

// With only read permissions left, the save fails: the last message starts with the could-not-save
// text, ends with the read-only reason, and the file is byte for byte as before.
TEST_F(Editing, APageMarkedReadOnlyIsNotReplacedAndTheUserIsTold) {
    const QString file = page(QStringLiteral("index.ui"), "", "  <Label Text=\"a\"/>\n");
    ASSERT_TRUE(editor.OpenPage(root, QStringLiteral("index.ui")));
    editor.deleteObjects({named("TEXT_0")});
    const QByteArray before = contentsOf(file);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    editor.save();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("The page could not be saved")));
    EXPECT_TRUE(messages.last().endsWith(QStringLiteral("(read-only)")));
    EXPECT_EQ(contentsOf(file), before);
}

// A file of the project that is a link to a file elsewhere, or a picture
// brought into a res folder that is a link to a folder elsewhere.
enum class Linked { PageFile, Thumbnail, PictureFolder };

// label names the generated test and linked picks which path is made a link.
struct LinkedCase {
    const char *label;
    Linked linked;
    // What the designer would have written, below the project folder.
    const char *target;
};

// The refusal may be told through statusText or message, so both are gathered.
class PageFileLinks : public Editing, public ::testing::WithParamInterface<LinkedCase> {
protected:
    PageFileLinks() {
        QObject::connect(&editor, &PageEditor::statusText,
                         [this](const QString &text) { statusTexts.append(text); });
    }

    // Every file elsewhere, with its bytes.
    QMap<QString, QByteArray> outsideFiles() const {
        // Names and bytes are compared, so any file added, removed or rewritten outside shows as a
        // difference.
        QMap<QString, QByteArray> files;
        const QDir folder(outside.path());
        for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
            files.insert(name, contentsOf(folder.filePath(name)));
        return files;
    }

    TempFolder outside;
    QStringList statusTexts;
};

// Whatever is linked, a delete and save, or adding an image button that would copy lamp.png into
// res, must leave every file outside unchanged. The user must be told, in native separators, which
// path below the project was not written.
TEST_P(PageFileLinks, AreNotWrittenThroughAndTheUserIsTold) {
    const QByteArray original = pageText("", "  <Label Text=\"a\"/>\n  <Label Text=\"b\"/>\n");
    switch (GetParam().linked) {
    case Linked::PageFile:
        ASSERT_TRUE(QFile::link(outside.write(QStringLiteral("page.ui"), original),
                                root + QStringLiteral("index.ui")));
        break;
    case Linked::Thumbnail:
        page(QStringLiteral("index.ui"), "", "  <Label Text=\"a\"/>\n  <Label Text=\"b\"/>\n");
        ASSERT_TRUE(QFile::link(outside.write(QStringLiteral("thumbnail.bmp"), "keep"),
                                root + QStringLiteral("index.ui.bmp")));
        break;
    case Linked::PictureFolder:
        page(QStringLiteral("index.ui"), "", "");
        // res must go first, since a link cannot be made where a folder already stands.
        ASSERT_TRUE(QDir(root + QStringLiteral("res")).removeRecursively());
        ASSERT_TRUE(QFile::link(outside.path(), root + QStringLiteral("res")));
        break;
    }
    const QMap<QString, QByteArray> before = outsideFiles();
    ASSERT_TRUE(editor.OpenPage(root, QStringLiteral("index.ui")));
    if (GetParam().linked == Linked::PictureFolder) {
        TempFolder pictures;
        writePicture(pictures.path(QStringLiteral("lamp.png")), QSize(8, 8));
        studio::ObjectAdder adder(editor);
        // The test expects -1 from addImageButton when the picture cannot be brought into res.
        EXPECT_EQ(adder.addImageButton(pictures.path(QStringLiteral("lamp.png")), QPoint(1, 2)),
                  -1);
    } else {
        editor.deleteObjects({named("TEXT_0")});
        editor.save();
    }

    EXPECT_EQ(outsideFiles(), before);
    const QString told = (messages + statusTexts).join(u'\n');
    EXPECT_TRUE(
        told.contains(QDir::toNativeSeparators(root + QString::fromUtf8(GetParam().target)) +
                      QStringLiteral(" was not written")))
        << qPrintable(told);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageFileLinks,
    ::testing::Values(LinkedCase{"PageFile", Linked::PageFile, "index.ui"},
                      LinkedCase{"Thumbnail", Linked::Thumbnail, "index.ui.bmp"},
                      LinkedCase{"PictureFolder", Linked::PictureFolder, "res/lamp.png"}),
    [](const ::testing::TestParamInfo<LinkedCase> &info) { return std::string(info.param.label); });

TEST_F(Editing, AHugePageOpens) {
    QByteArray objects;
    for (int i = 0; i < 5000; ++i)
        objects += "  <Label Text=\"t" + QByteArray::number(i) + "\" X=\"" +
                   QByteArray::number(i % 1000) + "\"/>\n";
    page(QStringLiteral("index.ui"), "", objects);
    ASSERT_TRUE(editor.OpenPage(root, QStringLiteral("index.ui")));
    // 5000 labels plus the two background objects make 5002; X cycles from 0 to 999, so positions
    // repeat.
    EXPECT_EQ(editor.surface().objects().size(), 5002);
}

} // namespace
