/*
 * Tests exporting page objects into a library package and importing them into another project. The
 * Library fixture builds two projects in a temporary folder, opens them in a PageEditor and runs
 * LibraryCommands, recording its messages and status texts. Export and import run until the
 * finished signal, so each test starts a command and waits before checking files, page elements,
 * the undo stack or the surface. The RefusedPackage table writes malformed or unsafe archives and
 * checks that each import is refused with one message and leaves the project untouched.
 */
#include "project/LibraryPackage.h"
#include "FileBytes.h"
#include "Fixture.h"
#include "ProjectPictures.h"
#include "TempFolder.h"
#include "ZipArchives.h"
#include "page/PageDocument.h"
#include "project/PackageReader.h"
#include "workspace/LibraryCommands.h"
#include "workspace/ObjectAdder.h"
#include "workspace/PageEditor.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

using namespace studio;

namespace {

// The pictures the library fixture page uses, each with bytes of its own.
const QStringList fixturePictures = {QStringLiteral("knob.png"),
                                     QStringLiteral("buttons/knob_track.png"),
                                     QStringLiteral("lamp.png")};

// Wraps object elements in a page document whose first child is the setting element, so objects
// start at element 1.
QByteArray pageWith(const QByteArray &objects) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n  <setting Width=\"800\" "
           "Height=\"480\"/>\n" +
           objects + "</data>\n";
}

// The element texts of a page's objects, as its file holds them.
QStringList objectTexts(const page::PageDocument &page) {
    // Starts at element 1 to skip the page's setting element.
    QStringList texts;
    for (int xmlId = 1; xmlId < page.childCount(); ++xmlId)
        texts.append(page.elementText(xmlId));
    return texts;
}

// The names of the elements from the first on: 1 in a page, 0 in a library.
QStringList objectNames(const page::PageDocument &doc, int first = 1) {
    // A library document has no setting element, so its objects are read from element 0.
    QStringList names;
    for (int xmlId = first; xmlId < doc.childCount(); ++xmlId)
        names.append(doc.value(xmlId, "Name"));
    return names;
}

// A designer folder with two projects, "from" showing the library fixture
// page and "to" an empty one, and the library commands on the open page.
class Library : public ::testing::Test {
protected:
    // Each picture gets bytes of its own (300, 301 and 302 bytes from different seeds), so a byte
    // comparison can tell which file was copied where.
    Library() {
        folder.write(QStringLiteral("from/index.ui"), fixture(QStringLiteral("library/index.ui")));
        for (int i = 0; i < fixturePictures.size(); ++i)
            folder.write(QStringLiteral("from/res/") + fixturePictures[i],
                         scrambledBytes(300 + i, quint32(i)));
        folder.write(QStringLiteral("to/index.ui"), pageWith(QByteArray()));
        // The target project gets an empty picture folder so imported pictures have somewhere to
        // go.
        QDir().mkpath(folder.path(QStringLiteral("to/res")));
        package = folder.path(QStringLiteral("out/lib.slib"));
        QDir().mkpath(folder.path(QStringLiteral("out")));
    }

    // Returns the project folder with a trailing separator, the form OpenPage and the file paths
    // below expect.
    QString root(const char *project) const {
        return folder.path(QString::fromLatin1(project)) + QDir::separator();
    }

    void open(const char *project) {
        // Closes any open project first, so one test can move from "from" to "to".
        if (editor.isOpen())
            editor.CloseProject();
        ASSERT_TRUE(editor.OpenPage(root(project), QStringLiteral("index.ui")));
    }

    // Waits for the command started last, if it started.
    void finish() {
        if (commands.isRunning()) {
            // Waits up to ten seconds; a command that never finishes fails the test here instead
            // of leaving its state for the next step.
            ASSERT_TRUE(QSignalSpy(&commands, &LibraryCommands::finished).wait(10000));
        }
    }

    void exportAll() {
        // The callback stands in for the save dialog and always chooses the fixture's package
        // path.
        commands.exportAll([this](const QString &) { return package; });
        finish();
    }

    // Exports all objects; whether the user was asked where the package goes.
    bool exportAllAsked() {
        bool asked = false;
        commands.exportAll([&](const QString &) {
            asked = true;
            return package;
        });
        finish();
        return asked;
    }

    void importPackage(const QString &file) {
        commands.importPackage(file);
        finish();
    }

    QString workFolder(const char *name) const {
        return folder.path(QStringLiteral("work/") + QString::fromLatin1(name)) + QDir::separator();
    }

    TempFolder folder;
    QString package;
    PageEditor editor;
    // Declared after editor and before commands because each member is built from those declared
    // before it.
    ObjectAdder adder{editor};
    // Export and import work in their own folders under work/, which the tests check are gone
    // afterwards.
    LibraryCommands commands{editor, adder, workFolder("export_lib"), workFolder("import_lib"), 0};
    // Every message signal is an error or warning shown to the user, so an empty spy means the
    // command went through silently.
    QSignalSpy messages{&commands, &LibraryCommands::message};
    QSignalSpy status{&commands, &LibraryCommands::statusText};
};

// Three texts A, B and C on a page, chosen in some order.
struct SelectionCase {
    // Holds the case name used as test name, the element ids chosen, the last chosen one and the
    // object names expected in the library.
    const char *name;
    QList<int> selection;
    int lastSelected;
    QStringList exported;
};

class Collecting : public ::testing::TestWithParam<SelectionCase> {};

// Collects the selection of a three-label page and reads it back from the wrapped library document
// to see the order of the objects.
TEST_P(Collecting, PutsTheLastChosenFirst) {
    page::PageDocument page;
    ASSERT_TRUE(page.loadFromText(QString::fromUtf8(pageWith("  <Label Name=\"A\" Text=\"a\"/>\n"
                                                             "  <Label Name=\"B\" Text=\"b\"/>\n"
                                                             "  <Label Name=\"C\" Text=\"c\"/>\n")),
                                  QString()));
    page::PageDocument library;
    ASSERT_TRUE(
        library.loadFromText(QString::fromUtf8(library::wrapDocument(library::collectSelected(
                                 page, GetParam().selection, GetParam().lastSelected))),
                             QString()));
    EXPECT_EQ(objectNames(library, 0), GetParam().exported);
}

// The expected orders put the last chosen object first and the rest in reverse order of choosing.
// Ids that name no object, and id 0 for the setting element, are left out.
INSTANTIATE_TEST_SUITE_P(Selections, Collecting,
                         ::testing::Values(SelectionCase{"InOrder", {1, 2, 3}, 3, {"C", "B", "A"}},
                                           SelectionCase{"Mixed", {2, 3, 1}, 1, {"A", "C", "B"}},
                                           SelectionCase{"NoListTheLastSelected", {}, 2, {"B"}},
                                           SelectionCase{
                                               "GoneObjectsSkipped", {1, 9, 3}, 3, {"C", "A"}},
                                           SelectionCase{"SettingsAreNoObject", {0, 2}, 2, {"B"}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LibraryDocument, StartsWithItsDeclarationAndRootOnOneLine) {
    const QByteArray document = library::wrapDocument(QStringLiteral("<Label Text=\"x\"/>\n"));
    // The XML declaration and the data root with its fixed attributes must come as one line at the
    // start of the document.
    EXPECT_TRUE(document.startsWith(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><data copyright=\"Varnex Studio page\" "
        "Company=\"Varnex Technology Co.,Ltd\" Version=\"2.0\">"));
    EXPECT_TRUE(document.endsWith("</data>"));
}

// A full round trip: export every object from "from", import into "to", save, then compare element
// texts and picture bytes.
TEST_F(Library, ExportsEveryObjectWithItsPicturesAndImportsThemByteForByte) {
    open("from");
    const QStringList originals = objectTexts(editor.document());
    exportAll();
    // The streamed text shows the first message when the check fails.
    ASSERT_TRUE(messages.isEmpty()) << messages.value(0).value(0).toString().toStdString();
    ASSERT_TRUE(QFileInfo(package).isFile());

    open("to");
    importPackage(package);
    ASSERT_TRUE(messages.isEmpty()) << messages.value(0).value(0).toString().toStdString();
    editor.save();
    page::PageDocument saved;
    ASSERT_TRUE(saved.load(root("to") + QStringLiteral("index.ui")));
    EXPECT_EQ(objectTexts(saved), originals);
    for (const QString &picture : fixturePictures)
        EXPECT_EQ(contentsOf(root("to") + QStringLiteral("res/") + picture),
                  contentsOf(root("from") + QStringLiteral("res/") + picture))
            << picture.toStdString();
}

TEST_F(Library, TellsItsProgressInOrder) {
    open("from");
    exportAll();
    open("to");
    importPackage(package);
    QStringList texts;
    for (const QList<QVariant> &signal : status)
        texts.append(signal.value(0).toString());
    // Five export steps come first, then four import steps, in exactly this order.
    EXPECT_EQ(texts, (QStringList{"正在收集数据...", "正在导出数据...", "创建必要目录...",
                                  "正在保存...", "导出成功...", "正在导入数据...",
                                  "创建必要目录...", "开始导入...", "导入完成..."}));
}

TEST_F(Library, PutsAButtonsPictureAndItsBackgroundIntoThePackage) {
    open("from");
    // Element 2 is the button whose picture is knob.png and whose background is
    // buttons/knob_track.png; lamp.png belongs to another object.
    commands.exportSelected({2}, 2, [this](const QString &) { return package; });
    finish();
    QString error;
    // The package is unpacked by hand to see exactly which pictures it holds.
    ASSERT_TRUE(library::unpackPackage(package, workFolder("import_lib"), &error))
        << error.toStdString();
    EXPECT_TRUE(
        QFileInfo(workFolder("import_lib") + QStringLiteral("Varnex_lib/knob.png")).isFile());
    EXPECT_TRUE(
        QFileInfo(workFolder("import_lib") + QStringLiteral("Varnex_lib/buttons/knob_track.png"))
            .isFile());
    EXPECT_FALSE(
        QFileInfo(workFolder("import_lib") + QStringLiteral("Varnex_lib/lamp.png")).exists());
}

TEST_F(Library, WritesNoPackageOfAPageWithoutObjects) {
    open("to");
    // With no objects there is nothing to export, so the destination is never asked for.
    EXPECT_FALSE(exportAllAsked());
    EXPECT_FALSE(QFileInfo::exists(package));
}

TEST_F(Library, ImportedTwiceAddsTheObjectsTwiceInPlace) {
    open("from");
    // Exports elements 1 and 4, which the expected names show to be Panel and Title.
    commands.exportSelected({1, 4}, 4, [this](const QString &) { return package; });
    finish();
    open("to");
    const qsizetype shownBefore = editor.surface().objects().size();
    importPackage(package);
    importPackage(package);
    const page::PageDocument &page = editor.document();
    // One setting element plus two imports of two objects each make five elements.
    ASSERT_EQ(page.childCount(), 5);
    EXPECT_EQ(objectNames(page), (QStringList{"Panel", "Title", "Panel", "Title"}));
    // Both copies share the same element text, positions included, so the second import lands on
    // top of the first.
    EXPECT_EQ(page.elementText(1), page.elementText(3));
    // The second copy's X is 500, as in the exported Panel.
    EXPECT_EQ(page.value(3, "X"), QStringLiteral("500"));
    // Each is shown on the surface.
    EXPECT_EQ(editor.surface().objects().size(), shownBefore + 4);
}

TEST_F(Library, ImportIsOneUndoStep) {
    open("from");
    exportAll();
    open("to");
    // The whole document is kept as bytes so the undo can be compared exactly.
    const QByteArray before = editor.document().toBytes();
    importPackage(package);
    ASSERT_GT(editor.document().childCount(), 1);
    editor.edits().undoStack().undo();
    EXPECT_EQ(editor.document().toBytes(), before);
}

TEST_F(Library, ExportStopsAtAMissingPictureNamingIt) {
    open("from");
    // Removing lamp.png makes one picture of the page missing before the export starts.
    QFile::remove(root("from") + QStringLiteral("res/lamp.png"));
    EXPECT_FALSE(exportAllAsked());
    EXPECT_FALSE(QFileInfo::exists(package));
    // The export stops before creating even its work folder.
    EXPECT_FALSE(QFileInfo::exists(workFolder("export_lib")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0][0].toString().contains(QStringLiteral("lamp.png")));
}

TEST_F(Library, SaysWhichPicturesOfOtherContentItReplaces) {
    open("from");
    exportAll();
    folder.write(QStringLiteral("to/res/lamp.png"), "another lamp");
    // knob.png gets the same bytes as in the package and lamp.png different ones, so only lamp.png
    // counts as replaced.
    folder.write(QStringLiteral("to/res/knob.png"),
                 contentsOf(root("from") + QStringLiteral("res/knob.png")));
    open("to");
    importPackage(package);
    ASSERT_EQ(messages.size(), 1);
    const QString text = messages[0][0].toString();
    EXPECT_TRUE(text.contains(QStringLiteral("lamp.png")));
    EXPECT_FALSE(text.contains(QStringLiteral("knob.png")));
    // The warning is given but the package's lamp.png still replaces the project's copy.
    EXPECT_EQ(contentsOf(root("to") + QStringLiteral("res/lamp.png")),
              contentsOf(root("from") + QStringLiteral("res/lamp.png")));
}

TEST_F(Library, ShowsWhatAnImportBringsBeforeAnythingChanges) {
    open("from");
    exportAll();
    folder.write(QStringLiteral("to/res/lamp.png"), "another lamp");
    open("to");
    const QStringList resBefore = folderSnapshot(root("to") + QStringLiteral("res"));
    std::optional<LibraryCommands::ImportPreview> shown;
    bool goOn = false;
    // The confirm callback receives the preview and answers with goOn, first declining and then
    // accepting.
    commands.setConfirmImport([&](const LibraryCommands::ImportPreview &preview) {
        shown = preview;
        // Nothing is in the project yet.
        EXPECT_EQ(editor.document().childCount(), 1);
        EXPECT_EQ(folderSnapshot(root("to") + QStringLiteral("res")), resBefore);
        return goOn;
    });

    importPackage(package);
    ASSERT_TRUE(shown);
    // The fixture page has six objects, and lamp.png is the only picture whose content differs in
    // the target project.
    EXPECT_EQ(shown->objects, 6);
    EXPECT_EQ(shown->replaced, QStringList{QStringLiteral("lamp.png")});
    // The 800 x 480 page as large as the preview allows, with the objects on it.
    EXPECT_EQ(shown->picture.size(), QSize(480, 288));
    QImage empty(shown->picture.size(), shown->picture.format());
    empty.fill(Qt::black);
    // A preview that differs from an all-black image shows something was drawn.
    EXPECT_NE(shown->picture, empty);
    // Declined: the page, its pictures and the work folder as they were.
    EXPECT_EQ(editor.document().childCount(), 1);
    EXPECT_EQ(folderSnapshot(root("to") + QStringLiteral("res")), resBefore);
    EXPECT_FALSE(QFileInfo::exists(workFolder("import_lib")));
    EXPECT_EQ(status.last()[0].toString(), QStringLiteral("导入已取消..."));

    goOn = true;
    importPackage(package);
    // Accepted, the import adds the six objects to the setting element, giving seven elements.
    EXPECT_EQ(editor.document().childCount(), 7);
}

TEST_F(Library, ProposesTodaysName) {
    // The proposed file name is a fixed prefix, today's date as yyyy_MM_dd and the .slib
    // extension.
    EXPECT_EQ(LibraryCommands::proposedName(),
              QStringLiteral("Panelo_lib_") +
                  QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")) +
                  QStringLiteral(".slib"));
}

// A package that may not be taken in, as the bytes of its file.
struct BadPackage {
    // The name of the case, used as the test name, and the function that writes the package file
    // at the given path.
    const char *name;
    std::function<void(const QString &path)> write;
    // What the refusal says besides the package's name.
    const char *says;
};

const QByteArray goodDocument = "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><Button "
                                "Name=\"B\" src=\"b.png\" X=\"1\" Y=\"2\"/></data>";

// The entries are captured by value, so the writer stays valid after the table is built.
std::function<void(const QString &)> archiveOf(QList<ZipEntry> entries) {
    return [entries](const QString &path) { writeArchive(path, entries); };
}

// The archive with one name of its entries changed after writing, where
// libzip would not write it.
std::function<void(const QString &)> patched(QList<ZipEntry> entries, QByteArray from,
                                             QByteArray to) {
    // The replacement keeps the same length, c.png to b.png, so every offset in the archive stays
    // valid. replace() changes every occurrence, in the local and the central header alike.
    return [=](const QString &path) {
        writeArchive(path, entries);
        QByteArray bytes = contentsOf(path);
        bytes.replace(from, to);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
}

// Sets a 32-bit number of the archive's bytes, least significant byte first.
void setNumber(QByteArray &bytes, qsizetype at, quint32 number) {
    // Writes four bytes from the lowest up: 0x80000000 becomes 00 00 00 80.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((number >> (8 * i)) & 0xFF);
}

// The picture entry declaring 2 GiB, in its local and its central header.
std::function<void(const QString &)> declaringTwoGiB() {
    // Writes a real archive and then edits the declared size of one entry, leaving its data as it
    // is.
    return [](const QString &path) {
        writeArchive(path, {{"Varnex_lib.xml", goodDocument}, {"Varnex_lib/b.png", "12345678"}});
        QByteArray bytes = contentsOf(path);
        // Signature, offset of the uncompressed size, of the name length, of the name.
        const struct {
            QByteArray signature;
            int size, nameLength, name;
        } headers[] = {{QByteArray("PK\x03\x04", 4), 22, 26, 30},
                       {QByteArray("PK\x01\x02", 4), 24, 28, 46}};
        for (const auto &header : headers) {
            for (qsizetype at = bytes.indexOf(header.signature); at >= 0;
                 at = bytes.indexOf(header.signature, at + 1)) {
                const int length = quint8(bytes[at + header.nameLength]) |
                                   quint8(bytes[at + header.nameLength + 1]) << 8;
                // The name is compared before writing, so signature bytes found elsewhere are
                // never patched.
                if (bytes.mid(at + header.name, length) == "Varnex_lib/b.png")
                    setNumber(bytes, at + header.size, 0x80000000u);
            }
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
}

std::function<void(const QString &)> manyEntries(int count) {
    return [count](const QString &path) {
        int error = 0;
        // libzip creates the archive directly, emptying any file already at the path.
        zip_t *archive =
            zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(archive, nullptr);
        for (int i = 0; i < count; ++i)
            zip_dir_add(archive,
                        QByteArray("Varnex_lib/" + QByteArray::number(i) + "/").constData(), 0);
        ASSERT_EQ(zip_close(archive), 0);
    };
}

std::function<void(const QString &)> plainBytes(QByteArray bytes) {
    return [bytes](const QString &path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
}

class RefusedPackage : public Library, public ::testing::WithParamInterface<BadPackage> {};

TEST_P(RefusedPackage, LeavesPageAndPicturesAsTheyWereAndNamesIt) {
    // The project already has a b.png of its own, which a refused import must leave as it is.
    folder.write(QStringLiteral("to/res/b.png"), "the project's own");
    open("to");
    const QByteArray page = editor.document().toBytes();
    const QStringList project = folderSnapshot(root("to"));
    const QStringList outside = folderSnapshot(folder.path(QStringLiteral("out")));
    GetParam().write(package);
    importPackage(package);
    EXPECT_EQ(editor.document().toBytes(), page);
    EXPECT_EQ(folderSnapshot(root("to")), project);
    // The only new thing in out is the package file the case has just written.
    EXPECT_EQ(folderSnapshot(folder.path(QStringLiteral("out"))).size(), outside.size() + 1);
    EXPECT_FALSE(QFileInfo::exists(workFolder("import_lib")));
    ASSERT_EQ(messages.size(), 1);
    const QString text = messages[0][0].toString();
    // The message names the package by its native path.
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(package))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().says))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, RefusedPackage,
    ::testing::Values(
        BadPackage{"ParentFolder",
                   archiveOf({{"Varnex_lib.xml", goodDocument}, {"Varnex_lib/../../b.png", "x"}}),
                   "不是包内的普通名称"},
        BadPackage{"AbsolutePath",
                   archiveOf({{"Varnex_lib.xml", goodDocument}, {"/tmp/b.png", "x"}}),
                   "不是包内的普通名称"},
        BadPackage{"Backslash",
                   archiveOf({{"Varnex_lib.xml", goodDocument}, {"Varnex_lib\\b.png", "x"}}),
                   "不是包内的普通名称"},
        BadPackage{"Drive", archiveOf({{"Varnex_lib.xml", goodDocument}, {"C:/b.png", "x"}}),
                   "不是包内的普通名称"},
        BadPackage{"Link",
                   archiveOf({{"Varnex_lib.xml", goodDocument},
                              {"Varnex_lib/b.png", "/etc/passwd", 0120777}}),
                   "是链接"},
        BadPackage{"SameNameTwice",
                   patched({{"Varnex_lib.xml", goodDocument},
                            {"Varnex_lib/b.png", "x"},
                            {"Varnex_lib/c.png", "y"}},
                           "Varnex_lib/c.png", "Varnex_lib/b.png"),
                   "两次"},
        BadPackage{"NamesDifferingInCase",
                   archiveOf({{"Varnex_lib.xml", goodDocument},
                              {"Varnex_lib/b.png", "x"},
                              {"Varnex_lib/B.png", "y"}}),
                   "两次"},
        BadPackage{"TwoGiBDeclared", declaringTwoGiB(), "2147483648"},
        BadPackage{"HundredThousandEntries", manyEntries(100000), "100000"},
        BadPackage{"DocumentNoXml", archiveOf({{"Varnex_lib.xml", "<data><Button></data>"}}),
                   "不是 XML"},
        BadPackage{"UnknownElement",
                   archiveOf({{"Varnex_lib.xml", "<data><Script code=\"x\"/></data>"}}),
                   "<Script>"},
        BadPackage{"UnknownPart",
                   archiveOf({{"Varnex_lib.xml", "<data><Label><BG/></Label></data>"}}), "<BG>"},
        BadPackage{"OtherRoot", archiveOf({{"Varnex_lib.xml", "<page><Label/></page>"}}),
                   "没有根元素 data"},
        BadPackage{
            "EntityDeclarations",
            archiveOf({{"Varnex_lib.xml", "<!DOCTYPE data [<!ENTITY a \"aaaa\">]><data><Label "
                                          "Text=\"&a;\"/></data>"}}),
            "包含声明"},
        BadPackage{
            "PictureOutside",
            archiveOf({{"Varnex_lib.xml", "<data><Button src=\"..\\..\\index.ui\"/></data>"}}),
            "图片目录之外"},
        BadPackage{"NoZip", plainBytes("PK but nothing more"), "不是 ZIP 压缩包"},
        BadPackage{"NoDocument", archiveOf({{"Varnex_lib/b.png", "x"}}), "导入失败，文件无效..."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
