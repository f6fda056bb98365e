/*
 * Checks end to end that copying a picture button in one project and pasting it into another
 * through the designer's menus also copies its picture file. The fixture writes two pages into the
 * installed designer. The test selects the button through the accessibility layer and switches
 * project by typing a path into the open dialog with xdotool. It then pastes and saves, reads the
 * saved page, and compares the two res/block.png files byte for byte.
 */
#include "AccessibleUi.h"
#include "InstalledDesigner.h"

#include "FileBytes.h"

#include <QFile>
#include <QThread>

namespace {

const QString Caption = QStringLiteral("Panelo Studio>site>second.ui");

// The designer on a page with a picture button, a second project "other"
// with an empty page, and the designer driven by its menus' names.
class ObjectClipboard : public InstalledDesigner {
protected:
    // Runs after the base constructor has copied the site project and a configuration that reopens
    // second.ui, so this page is the one the designer shows under Caption.
    ObjectClipboard() {
        install.write(
            QStringLiteral("projects/site/second.ui"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n  <setting "
            "Width=\"800\" Height=\"480\" Host=\"127.0.0.1\" count=\"1\"/>\n  <Button "
            "Name=\"Lamp\" src=\"block.png\" X=\"100\" Y=\"100\" type=\"1\"/>\n</data>\n");
        // The target page starts with count 0 and no objects, so any button found in it after
        // saving came from the paste.
        install.write(QStringLiteral("projects/other/index.ui"),
                      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n  <setting "
                      "Width=\"800\" Height=\"480\" count=\"0\"/>\n</data>\n");
    }

    // The item is clicked only when the menu click succeeded; either failure makes the result
    // false.
    bool menu(const char *menuName, const char *itemName) {
        return ui.click(QStringLiteral("menu item"), QString::fromUtf8(menuName)) &&
               ui.click(QStringLiteral("menu item"), QString::fromUtf8(itemName));
    }

    // The 300 ms pause after each xdotool command gives the designer time to handle it before the
    // next one.
    void keys(const QStringList &arguments) {
        display.run(QStringLiteral("xdotool"), arguments);
        QThread::msleep(300);
    }

    // Uses the base fixture's display, which already exists because base classes are constructed
    // before members.
    AccessibleUi ui{display};
};

TEST_F(ObjectClipboard, AnImagePastedIntoAnotherProjectBringsItsPicture) {
    ASSERT_TRUE(display.isRunning());
    ASSERT_TRUE(ui.isRunning());
    // The designer gets the environment ui asks for, so its widgets can be found by role and
    // accessible name.
    start(ui.environment());
    ASSERT_TRUE(display.waitForWindow(Caption, 20000));
    ASSERT_TRUE(ui.click(QStringLiteral("page tab"), QStringLiteral("对象列表")));
    ASSERT_TRUE(ui.click(QStringLiteral("list item"), QStringLiteral("Lamp  (Button)")));
    ASSERT_TRUE(menu("编辑", "复制"));

    ASSERT_TRUE(menu("文件", "打开项目..."));
    ASSERT_TRUE(display.waitForWindow(QStringLiteral("打开项目"), 10000));
    // The open dialog is focused before typing, otherwise the path could land in the main window.
    keys({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
          QStringLiteral("打开项目"), QStringLiteral("windowfocus"), QStringLiteral("--sync")});
    keys({QStringLiteral("type"), install.path(QStringLiteral("projects/other/index.ui"))});
    keys({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(display.waitForWindow(QStringLiteral("Panelo Studio>other>index.ui"), 10000));

    ASSERT_TRUE(menu("编辑", "粘贴"));
    ASSERT_TRUE(menu("文件", "保存"));
    // Gives the save time to reach the disk before the file is read.
    QThread::msleep(1000);

    QFile page(install.path(QStringLiteral("projects/other/index.ui")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray saved = page.readAll();
    // The menu's paste puts it at 1, 1, named as a copy.
    EXPECT_TRUE(saved.contains("<Button Name=\"Lamp_1\" src=\"block.png\" X=\"1\" Y=\"1\""))
        << saved.constData();
    const QByteArray picture =
        contentsOf(install.path(QStringLiteral("projects/site/res/block.png")));
    // An empty source picture would let the last comparison pass when the copy is missing too.
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_EQ(contentsOf(install.path(QStringLiteral("projects/other/res/block.png"))), picture);
}

} // namespace
