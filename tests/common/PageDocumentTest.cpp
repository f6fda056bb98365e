/*
 * Tests PageDocument, which loads a page's XML, edits the root's element children by index (xmlId)
 * together with their part children, and saves them back. Each element also carries a key that
 * follows it through inserts, moves, purges and snapshot restores. Those changes renumber xmlIds,
 * but the key stays with the element. A deleted mark keeps an element out of the saved bytes until
 * purgeDeleted removes it, while snapshot and elementSnapshot keep the marks for undo. Failed
 * loads and inserts set errorString, and failed loads, restores and replaces leave the document as
 * it was.
 */
#include "page/PageDocument.h"

#include "TempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

using namespace page;

namespace {

// The comment and the stray text are not elements, so the root has three children. Alpha is
// present but empty.
const char *const samplePage = R"(<?xml version="1.0" encoding="utf-8"?>
<data copyright="x" Company="c" Version="2.2">
  <setting Width="1024" Height="768"/>
  <!-- a note that carries no id -->
  <Button src="on.png" Name="Lamp1" X="10" Alpha="" Task="a.tsk"/>
  stray text
  <Label Text="立即传送" Size="14"/>
</data>
)";

QString sample() {
    return QString::fromUtf8(samplePage);
}

} // namespace

TEST(PageDocumentTest, ElementsAreAddressedByTheirIndexAmongRootElements) {
    PageDocument doc;
    ASSERT_TRUE(doc.loadFromText(sample(), QStringLiteral("sample")))
        << doc.errorString().toStdString();
    EXPECT_TRUE(doc.hasRoot());
    // Only element children count; the comment and the text between elements take no xmlId.
    EXPECT_EQ(doc.childCount(), 3);
    EXPECT_EQ(doc.elementName(0), QStringLiteral("setting"));
    EXPECT_EQ(doc.elementName(1), QStringLiteral("Button"));
    EXPECT_EQ(doc.elementName(2), QStringLiteral("Label"));
    EXPECT_EQ(doc.value(0, "Width"), QStringLiteral("1024"));
    EXPECT_EQ(doc.value(1, "Name"), QStringLiteral("Lamp1"));
    EXPECT_EQ(doc.value(2, "Text"), QStringLiteral("立即传送"));
}

TEST(PageDocumentTest, AbsentThingsReadAsEmptyText) {
    PageDocument doc;
    // Before any load there is no root, and lookups still return empty text.
    EXPECT_FALSE(doc.hasRoot());
    EXPECT_EQ(doc.value(0, "Width"), QString());
    ASSERT_TRUE(doc.loadFromText(sample(), QStringLiteral("sample")));

    const struct {
        int id;
        const char *attr;
    } absent[] = {{-1, "Width"}, {3, "Width"}, {100, "src"}, {1, "Height"}, {0, "src"}};
    for (const auto &c : absent) {
        EXPECT_FALSE(doc.hasAttribute(c.id, c.attr)) << c.id << ' ' << c.attr;
        EXPECT_EQ(doc.value(c.id, c.attr), QString()) << c.id << ' ' << c.attr;
    }
    EXPECT_EQ(doc.elementName(3), QString());
    // Present but empty is still present.
    EXPECT_TRUE(doc.hasAttribute(1, "Alpha"));
    EXPECT_EQ(doc.value(1, "Alpha"), QString());

    doc.clear();
    EXPECT_FALSE(doc.hasRoot());
    EXPECT_EQ(doc.childCount(), 0);
}

TEST(PageDocumentTest, AttributesKeepTheirOrder) {
    PageDocument doc;
    ASSERT_TRUE(doc.loadFromText(sample(), QStringLiteral("sample")));
    EXPECT_EQ(doc.attributeNames(1), (QStringList{"src", "Name", "X", "Alpha", "Task"}));
}

TEST(PageDocumentTest, AttributeTextKeepsItsLineBreaks) {
    PageDocument doc;
    ASSERT_TRUE(
        doc.loadFromText(QStringLiteral("<data><setting/><Button Task=\"_ENG=1;&#x0D;&#x0A;a=1\" "
                                        "LocTask=\"x=1\r\ny=2\"/></data>"),
                         QStringLiteral("code")));
    // The character references &#x0D;&#x0A; and the literal CR LF in LocTask both come back as CR
    // LF.
    EXPECT_EQ(doc.value(1, "Task"), QStringLiteral("_ENG=1;\r\na=1"));
    EXPECT_EQ(doc.value(1, "LocTask"), QStringLiteral("x=1\r\ny=2"));
}

TEST(PageDocumentTest, FileWithNonAsciiNameAndTextRoundTrips) {
    TempFolder folder;
    // Both the folder and the file name are non-ASCII, so load must map the path to the right file
    // as well as decode UTF-8 text.
    const QString path = folder.write(QStringLiteral("页面/首页.ui"), QByteArray(samplePage));
    ASSERT_FALSE(path.isEmpty());
    PageDocument doc;
    ASSERT_TRUE(doc.load(path)) << doc.errorString().toStdString();
    EXPECT_EQ(doc.value(2, "Text"), QStringLiteral("立即传送"));
    EXPECT_EQ(doc.errorString(), QString());
}

// Each case loads the sample first, so the checks after the failed load prove the earlier content
// survives. The message must hold the path in native separators plus a reason or a parser
// position.
TEST(PageDocumentTest, AFailedLoadKeepsThePreviousPageAndNamesTheFile) {
    const struct {
        const char *fileName;
        const char *contents; // nullptr: the file is not written
        const char *reason;
    } cases[] = {
        {"missing.ui", nullptr, "not found"},
        {"empty.ui", "", "empty"},
        {"broken.ui", "<data><setting></data>", "line 1, column 18"},
        {"broken-later.ui", "<data>\n  <setting/>\n  <Button 名=\"灯\" X=1/>\n</data>",
         "line 3, column 19"},
        {"declaration.ui", "<?xml version=\"1.0\"?>\n", "no root element"},
        {"blank.ui", "  \n", "no root element"},
    };
    TempFolder folder;
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.fileName);
        // A null contents entry leaves the file absent.
        const QString path =
            c.contents ? folder.write(name, QByteArray(c.contents)) : folder.path(name);
        PageDocument doc;
        ASSERT_TRUE(doc.loadFromText(sample(), QStringLiteral("sample")));

        EXPECT_FALSE(doc.load(path)) << c.fileName;
        EXPECT_TRUE(doc.errorString().contains(QDir::toNativeSeparators(path))) << c.fileName;
        EXPECT_TRUE(doc.errorString().contains(QString::fromUtf8(c.reason)))
            << doc.errorString().toStdString();
        EXPECT_EQ(doc.childCount(), 3) << c.fileName;
        EXPECT_EQ(doc.value(1, "Name"), QStringLiteral("Lamp1")) << c.fileName;
    }
}

// Every page file of the project: the demo's and the tests' fixtures.
static QStringList projectPages() {
    QStringList pages;
    // TEST_FIXTURES_DIR and DEMO_PROJECT_DIR must be defined outside this code; each is searched
    // recursively for .ui files.
    for (const char *root : {TEST_FIXTURES_DIR, DEMO_PROJECT_DIR}) {
        QDirIterator it(QString::fromUtf8(root), {QStringLiteral("*.ui")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            pages << it.next();
    }
    return pages;
}

TEST(PageDocumentTest, EveryPageOfTheProjectSavesToTheSameBytes) {
    const QStringList pages = projectPages();
    // A floor of five pages stops an empty search from passing with nothing checked.
    ASSERT_GE(pages.size(), 5);
    TempFolder folder;
    for (const QString &page : pages) {
        QFile original(page);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly)) << page.toStdString();
        PageDocument doc;
        ASSERT_TRUE(doc.load(page)) << doc.errorString().toStdString();
        const QString copy = folder.path(QFileInfo(page).fileName());
        ASSERT_TRUE(doc.save(copy)) << doc.errorString().toStdString();
        QFile saved(copy);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        // The saved bytes must equal the original file's bytes exactly, declaration, spacing and
        // all.
        EXPECT_EQ(saved.readAll(), original.readAll()) << page.toStdString();
    }
}

TEST(PageDocumentTest, EditsKeepAttributeOrderAndMoveXmlIdsAsElementsComeAndGo) {
    PageDocument doc;
    ASSERT_TRUE(doc.loadFromText(sample(), QStringLiteral("sample")));
    EXPECT_FALSE(doc.isChanged());

    // Changing X keeps its place and the new Y goes to the end, so after Alpha is removed the
    // order is src, Name, X, Task, Y.
    doc.setValue(1, "X", QStringLiteral("25"));
    doc.setValue(1, "Y", QStringLiteral("7"));
    doc.removeAttribute(1, "Alpha");
    EXPECT_TRUE(doc.isChanged());
    EXPECT_EQ(doc.attributeNames(1), (QStringList{"src", "Name", "X", "Task", "Y"}));
    EXPECT_EQ(doc.value(1, "X"), QStringLiteral("25"));

    // insertCopy(from, to) returns the copy's xmlId. The Button copy goes to the end at 3. The
    // Label copy then goes in at 1, pushing the Button to 2 and its copy to 4.
    EXPECT_EQ(doc.insertCopy(1, 3), 3);
    EXPECT_EQ(doc.insertCopy(2, 1), 1);
    EXPECT_EQ(doc.childCount(), 5);
    EXPECT_EQ(doc.elementName(1), QStringLiteral("Label"));
    EXPECT_EQ(doc.elementName(2), QStringLiteral("Button"));
    EXPECT_EQ(doc.value(4, "Name"), QStringLiteral("Lamp1"));

    doc.setValue(4, "Name", QStringLiteral("Lamp2"));
    EXPECT_EQ(doc.value(2, "Name"), QStringLiteral("Lamp1")) << "a copy is deep";

    // Removing xmlId 1 shifts every later element down by one, so the appended element lands at 4,
    // behind the Button copy.
    doc.removeElement(1);
    EXPECT_EQ(doc.elementName(1), QStringLiteral("Button"));
    EXPECT_EQ(doc.appendElement("richRect"), 4);
    EXPECT_EQ(doc.elementName(4), QStringLiteral("richRect"));
    // An index past the end in either position fails with -1.
    EXPECT_EQ(doc.insertCopy(9, 1), -1);
    EXPECT_EQ(doc.insertCopy(1, 9), -1);
}

TEST(PageDocumentTest, AnElementTravelsAsTextWithItsPartsAndItsCode) {
    PageDocument doc;
    ASSERT_TRUE(doc.loadFromText(
        QStringLiteral("<data><setting/><Button Task=\"_ENG=1;&#x0D;&#x0A;a=&quot;1&quot; &amp; "
                       "b&lt;2\"><Label Text=\"Hall\"/><BG src=\"bg.png\"/></Button></data>"),
        QStringLiteral("code")));
    // elementText writes the element with entities escaped, parts indented by two spaces and a
    // closing newline. Inserting that text at 1 puts a copy before the original, which moves to 2.
    const QString text = doc.elementText(1);
    EXPECT_EQ(text, QStringLiteral("<Button Task=\"_ENG=1;&#x0D;&#x0A;a=&quot;1&quot; &amp; "
                                   "b&lt;2\">\n  <Label Text=\"Hall\"/>\n  <BG src=\"bg.png\"/>\n"
                                   "</Button>\n"));

    EXPECT_EQ(doc.insertElementText(1, text), 1);
    EXPECT_EQ(doc.childCount(), 3);
    EXPECT_EQ(doc.value(1, "Task"), QStringLiteral("_ENG=1;\r\na=\"1\" & b<2"));
    EXPECT_EQ(doc.partCount(1), 2);
    EXPECT_EQ(doc.partName(1, 1), QStringLiteral("BG"));
    EXPECT_EQ(doc.partValue(1, 0, "Text"), QStringLiteral("Hall"));

    // Editing the copy's part leaves the original, now at xmlId 2, with its own two parts.
    // appendPart returns the new part's index.
    doc.setPartValue(1, 0, "Text", QStringLiteral("Hall 大厅"));
    EXPECT_EQ(doc.appendPart(1, "Label"), 2);
    EXPECT_EQ(doc.partValue(1, 0, "Text"), QStringLiteral("Hall 大厅"));
    EXPECT_EQ(doc.partCount(2), 2) << "the original keeps its own parts";

    // Empty text, two roots, plain words and an unclosed tag are each refused with a message, and
    // the count stays at three.
    for (const char *bad : {"", "<a/><b/>", "not xml", "<a>"}) {
        EXPECT_EQ(doc.insertElementText(1, QString::fromUtf8(bad)), -1) << bad;
        EXPECT_FALSE(doc.errorString().isEmpty()) << bad;
    }
    EXPECT_EQ(doc.childCount(), 3);
}

TEST(PageDocumentTest, MarkedElementsStayUntilPurgedAndNeverReachTheFile) {
    PageDocument doc;
    ASSERT_TRUE(doc.loadFromText(sample(), QStringLiteral("sample")));
    doc.markDeleted(1);
    EXPECT_TRUE(doc.isMarkedDeleted(1));
    EXPECT_EQ(doc.childCount(), 3);
    // A marked element still counts and keeps its xmlId, but toBytes leaves it out and writes no
    // marker of its own. purgeDeleted then drops it and returns how many went.
    EXPECT_FALSE(doc.toBytes().contains("Lamp1"));
    EXPECT_FALSE(doc.toBytes().contains("Del"));

    EXPECT_EQ(doc.purgeDeleted(), 1);
    EXPECT_EQ(doc.childCount(), 2);
    EXPECT_EQ(doc.elementName(1), QStringLiteral("Label"));
    EXPECT_EQ(doc.purgeDeleted(), 0);
}

TEST(PageDocumentTest, ASnapshotTakesTheMarksBackAndOtherTextChangesNothing) {
    PageDocument doc;
    ASSERT_TRUE(doc.loadFromText(sample(), QStringLiteral("sample")));
    const QByteArray before = doc.snapshot();
    doc.markDeleted(1);
    // Unlike toBytes, a snapshot keeps marked elements and their marks, so restoring it brings the
    // mark back.
    const QByteArray marked = doc.snapshot();
    EXPECT_TRUE(marked.contains("Lamp1"));

    ASSERT_TRUE(doc.restore(before));
    EXPECT_FALSE(doc.isMarkedDeleted(1));
    // Restoring counts as a change even when it returns to the state just loaded.
    EXPECT_TRUE(doc.isChanged());
    ASSERT_TRUE(doc.restore(marked));
    EXPECT_TRUE(doc.isMarkedDeleted(1));
    // Text that is not a page is refused, and the current marks stay.
    EXPECT_FALSE(doc.restore("not a page"));
    EXPECT_TRUE(doc.isMarkedDeleted(1));
}

TEST(PageDocumentTest, AnElementSnapshotGoesBackInItsPlaceWithItsMark) {
    PageDocument doc;
    ASSERT_TRUE(doc.loadFromText(sample(), QStringLiteral("sample")));
    const QString before = doc.elementSnapshot(1);
    doc.markDeleted(1);
    doc.setValue(1, "X", QStringLiteral("99"));
    const QString after = doc.elementSnapshot(1);
    // elementSnapshot captures one element with its mark. replaceElement puts it back at the same
    // xmlId without moving its neighbours, which serves undo and redo of one element's edit.
    ASSERT_TRUE(doc.replaceElement(1, before));
    EXPECT_FALSE(doc.isMarkedDeleted(1));
    EXPECT_EQ(doc.elementSnapshot(1), before);
    EXPECT_EQ(doc.childCount(), 3);
    ASSERT_TRUE(doc.replaceElement(1, after));
    EXPECT_TRUE(doc.isMarkedDeleted(1));
    EXPECT_EQ(doc.value(1, "X"), QStringLiteral("99"));
    EXPECT_EQ(doc.elementName(2), QStringLiteral("Label"));
    // Two roots, or an xmlId past the end, are refused and leave the marked element as it was.
    EXPECT_FALSE(doc.replaceElement(1, QStringLiteral("<a/><b/>")));
    EXPECT_FALSE(doc.replaceElement(7, before));
    EXPECT_TRUE(doc.isMarkedDeleted(1));
}

namespace {

// The names of the elements in order, by key: what an editor bound to keys sees.
std::vector<int> keysInOrder(const PageDocument &doc) {
    std::vector<int> keys;
    for (int xmlId = 0; xmlId < doc.childCount(); ++xmlId)
        keys.push_back(doc.elementKey(xmlId));
    return keys;
}

} // namespace

TEST(PageDocumentTest, KeysStayWithTheirElementsThroughEveryChangeAndUndo) {
    PageDocument doc;
    ASSERT_TRUE(doc.loadFromText(sample(), QStringLiteral("sample")));
    // Keys are read by xmlId, and xmlIdOfKey maps a key back to its current xmlId.
    const int setting = doc.elementKey(0), lamp = doc.elementKey(1), label = doc.elementKey(2);
    ASSERT_TRUE(setting > 0 && lamp > 0 && label > 0);
    EXPECT_NE(lamp, label);
    const QByteArray start = doc.snapshot();

    // The copy goes in at 1, before the Button it copies.
    const int copy = doc.insertCopy(1, 1);
    ASSERT_EQ(copy, 1);
    const int copyKey = doc.elementKey(copy);
    EXPECT_EQ(keysInOrder(doc), (std::vector<int>{setting, copyKey, lamp, label}));
    // xmlId 4 equals the current count, so the text is appended at the end.
    const int added = doc.insertElementText(4, QStringLiteral("<Label Text=\"b\"/>"));
    const int addedKey = doc.elementKey(added);
    // Moving xmlId 3, the Label, to 1 shifts the copy and the Button one place later.
    ASSERT_TRUE(doc.moveElement(3, 1));
    EXPECT_EQ(keysInOrder(doc), (std::vector<int>{setting, label, copyKey, lamp, addedKey}));
    EXPECT_EQ(doc.value(doc.xmlIdOfKey(lamp), "Name"), QStringLiteral("Lamp1"));
    // Replacing the Button with its own snapshot keeps both its key and its place.
    ASSERT_TRUE(doc.replaceElement(doc.xmlIdOfKey(lamp), doc.elementSnapshot(3)));
    EXPECT_EQ(doc.xmlIdOfKey(lamp), 3);

    const QByteArray changed = doc.snapshot();
    doc.markDeleted(doc.xmlIdOfKey(copyKey));
    EXPECT_EQ(doc.purgeDeleted(), 1);
    // A purged element's key maps to -1.
    EXPECT_EQ(doc.xmlIdOfKey(copyKey), -1);
    EXPECT_EQ(keysInOrder(doc), (std::vector<int>{setting, label, lamp, addedKey}));

    // Restoring a snapshot brings back each element's key as well as its content, so keys survive
    // undo and redo.
    ASSERT_TRUE(doc.restore(start));
    EXPECT_EQ(keysInOrder(doc), (std::vector<int>{setting, lamp, label}));
    ASSERT_TRUE(doc.restore(changed));
    EXPECT_EQ(keysInOrder(doc), (std::vector<int>{setting, label, copyKey, lamp, addedKey}));
    // A key handed out once is never handed out again, even after an undo.
    ASSERT_TRUE(doc.restore(start));
    const int later = doc.elementKey(doc.appendElement("Label"));
    for (int key : {setting, lamp, label, copyKey, addedKey})
        EXPECT_NE(later, key);
    // moveElement refuses an index past the end in either position.
    EXPECT_FALSE(doc.moveElement(1, 9));
    EXPECT_FALSE(doc.moveElement(9, 1));
}

TEST(PageDocumentTest, KeysNeverReachFilesAndAPagesOwnKeyAttributeIsKeptAsData) {
    PageDocument doc;
    const QString page = QStringLiteral("<data><setting/><Label xmlKey=\"7\" Text=\"a\"/></data>");
    ASSERT_TRUE(doc.loadFromText(page, QStringLiteral("page")));
    // A page attribute named xmlKey is ordinary data. It reads back and survives a snapshot round
    // trip beside the document's own key. It is written exactly once, in toBytes and in
    // elementText alike.
    EXPECT_EQ(doc.value(1, "xmlKey"), QStringLiteral("7"));
    const int key = doc.elementKey(1);
    ASSERT_TRUE(doc.restore(doc.snapshot()));
    EXPECT_EQ(doc.elementKey(1), key);
    EXPECT_EQ(doc.value(1, "xmlKey"), QStringLiteral("7"));
    EXPECT_EQ(doc.attributeNames(1), (QStringList{"xmlKey", "Text"}));
    EXPECT_EQ(doc.toBytes().count("xmlKey"), 1);
    EXPECT_EQ(doc.elementText(1).count(QStringLiteral("xmlKey")), 1);
}

TEST(PageDocumentTest, SavingWritesAllOrNothingAndSaysWhyItFailed) {
    TempFolder folder;
    PageDocument doc;
    ASSERT_TRUE(doc.loadFromText(sample(), QStringLiteral("sample")));
    doc.setValue(0, "Width", QStringLiteral("800"));
    const QString path = folder.path(QStringLiteral("p.ui"));
    ASSERT_TRUE(doc.save(path)) << doc.errorString().toStdString();
    // A successful save clears the changed flag, and reloading the file gives the same bytes.
    EXPECT_FALSE(doc.isChanged());

    PageDocument reread;
    ASSERT_TRUE(reread.load(path));
    EXPECT_EQ(reread.value(0, "Width"), QStringLiteral("800"));
    EXPECT_EQ(reread.toBytes(), doc.toBytes());

    doc.setValue(0, "Width", QStringLiteral("640"));
    // The target sits below a regular file, so no file can be made there. The save fails,
    // errorString says why, and the document stays changed.
    const QString blocked = folder.write(QStringLiteral("file"), "x") + QStringLiteral("/p.ui");
    EXPECT_FALSE(doc.save(blocked));
    EXPECT_TRUE(doc.errorString().contains(QStringLiteral("cannot be written")));
    EXPECT_TRUE(doc.isChanged());
}
