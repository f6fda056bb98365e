/*
 * Drives ResourceTool through the main form fixture. Setting openFile stands in for the user's
 * file choice, and then addLibrary or addMedia copies the picked file into the open project.
 * AddResource adds a tool accessor, a folder outside the project for the picked files, and a
 * reader for the system clipboard. The cases check where the file lands, that it replaces an
 * existing file, what goes on the clipboard, the one message shown and the one file filter asked
 * for. The other tests cover a failed copy, no open page and a cancelled choice.
 */
#include "tools/ResourceTool.h"
#include "base/Messages.h"

#include "FileBytes.h"
#include "MainFormFixture.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

namespace msg = studio::messages::resources;
using studio::ui;

class AddResource : public MainForm {
protected:
    studio::ResourceTool &tool() { return form->tool<studio::ResourceTool>(); }
    // A file the user picks, outside the project.
    QString picked(const QString &name, const QByteArray &bytes) {
        outside.write(name, bytes);
        return outside.path(name);
    }
    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }

    TempFolder outside;
};

struct ResourceCase {
    const char *what;
    bool library;
    QString file;
    // Where it lands, below the project folder.
    QString target;
    QString clipboard;
    QString message;
};

void PrintTo(const ResourceCase &c, std::ostream *out) {
    *out << c.what;
}

class AddedResources : public AddResource, public testing::WithParamInterface<ResourceCase> {};

// The target is first filled with old bytes, so the copy must overwrite it rather than skip it.
TEST_P(AddedResources, AreCopiedOverWhatWasThereAndNamedOnTheClipboard) {
    const ResourceCase &c = GetParam();
    startOnPage("");
    install.write(QStringLiteral("projects/p/") + c.target, "old");
    openFile = picked(c.file, "new contents");
    c.library ? tool().addLibrary() : tool().addMedia();
    EXPECT_EQ(contentsOf(root + c.target), QByteArray("new contents"));
    EXPECT_EQ(clipboardText(), c.clipboard);
    EXPECT_EQ(messages, QStringList{c.message});
    EXPECT_EQ(filters, QStringList{ui(c.library ? msg::LibraryFilter : msg::MediaFilter)});
}

// A library lands beside the pages and puts a require line on the clipboard. Media goes into the
// media folder and puts its file name there, with spaces kept.
INSTANTIATE_TEST_SUITE_P(
    ResourceTool, AddedResources,
    testing::Values(
        ResourceCase{"a Lua library beside the pages", true, QStringLiteral("net.sla"),
                     QStringLiteral("net.sla"), QStringLiteral("  require(\"net\")"),
                     QStringLiteral("添加成功,代码:  require(\"net\")\r已经帮您复制到粘贴板!")},
        ResourceCase{"a video in the media folder", false, QStringLiteral("intro clip.mp4"),
                     QStringLiteral("media/intro clip.mp4"), QStringLiteral("intro clip.mp4"),
                     QStringLiteral("添加成功,文件名:\"intro clip.mp4\"\r已经帮您复制到粘贴板!")}));

// The picked file does not exist. The message must be the same error text QFile gives for opening
// it, nothing is made in the project, and the clipboard keeps its earlier text.
TEST_F(AddResource, AFailedCopyShowsTheSystemsMessageAndLeavesTheClipboard) {
    startOnPage("");
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    openFile = outside.path(QStringLiteral("gone.sla"));
    tool().addLibrary();
    QFile gone(openFile);
    ASSERT_FALSE(gone.open(QIODevice::ReadOnly));
    EXPECT_EQ(messages, QStringList{gone.errorString()});
    EXPECT_EQ(clipboardText(), QStringLiteral("before"));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("gone.sla")));
}

// After start() without a page, neither add asks for a file. With a page open, an empty openFile
// counts as cancelling: one filter is asked for, and no message or clipboard change follows.
TEST_F(AddResource, WithoutAnOpenPageOrWhenCancelledNothingHappens) {
    start();
    openFile = picked(QStringLiteral("net.sla"), "x");
    tool().addLibrary();
    tool().addMedia();
    EXPECT_TRUE(filters.isEmpty());
    form.reset();
    startOnPage("");
    openFile.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    tool().addMedia();
    EXPECT_EQ(filters.size(), 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(clipboardText(), QStringLiteral("before"));
}

} // namespace
