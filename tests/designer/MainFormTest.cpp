/*
 * End-to-end tests of the TMainForm window built on the MainForm fixture. Each test writes
 * StudioConfig.dat and pages into a temporary install, then calls start(), which builds the window
 * and routes its dialogs to lambdas that record text and return the fixture's yes, answer or
 * openFile. The test then acts through the window's project commands, page commands, work area,
 * tools, or simulated mouse and key events. Results are read back from the editor's document,
 * files in the project folder, the stored config, the recorded messages and proposals, and UDP
 * datagrams arriving on the fixture's player socket. The lambdas read yes and answer when called,
 * so a test sets them before the action that asks.
 */
#include "MainFormFixture.h"
#include "app/TMainForm.h"
#include "base/Messages.h"
#include "net/PlayerLink.h"
#include "project/PanelPackaging.h"
#include "server/TransferServer.h"
#include "tools/NewProjectTab.h"
#include "tools/NewProjectTool.h"
#include "tools/PackagingTool.h"
#include "tools/TransferTab.h"
#include "tools/TransferTool.h"
#include "workspace/DesignView.h"
#include "workspace/InfoBox.h"
#include "workspace/PageCommands.h"
#include "workspace/PageListPanel.h"
#include "workspace/PropertyPanel.h"
#include "workspace/SelectionFrame.h"
#include "workspace/SurfaceItems.h"
#include "workspace/WorkAreaEditor.h"

#include "FileBytes.h"
#include "ProjectPictures.h"
#include "TempFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <functional>

namespace {

// No config has been written, so the window opens on its start screen with the info box shown and
// no page open.
TEST_F(MainForm, AFirstStartShowsTheStartScreenAtItsDesignSize) {
    studio::TMainForm &window = start();
    EXPECT_EQ(window.size(), QSize(1012, 835));
    EXPECT_TRUE(window.isStartToolbarShown());
    EXPECT_EQ(window.infoBox().text(), QString::fromUtf8("请新建或者打开一个项目!"));
    EXPECT_FALSE(window.infoBox().isHidden());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Panelo Studio"));
    EXPECT_FALSE(window.editor().isOpen());
}

// LastPath alone reopens the project on index.ui even though LastFile is empty. The page list
// shows the pages in the order checked.
TEST_F(MainForm, TheLastProjectReopensOnItsEntryPageAndTellsThePlayer) {
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\nLastFile=\r\n[designer]\r\nPageCount=1\r\n");
    studio::TMainForm &window = start();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Panelo Studio>p>index.ui"));
    EXPECT_FALSE(window.isStartToolbarShown());
    EXPECT_TRUE(window.infoBox().isHidden());
    EXPECT_EQ(window.pageList().pages(), (QStringList{"index.ui", "a.ui", "b.ui"}));
    // Stored below the number of pages: the pages plus five.
    EXPECT_EQ(window.projects().PageCount(), 8);
    // Opening sends one "@LoadUI|<folder>|<page>" datagram to the player port set in the fixture.
    // The wait allows up to 2000 ms for it to arrive.
    ASSERT_TRUE(player.waitForReadyRead(2000));
    EXPECT_EQ(datagrams(),
              QStringList{QStringLiteral("@LoadUI|") + root + QStringLiteral("|index.ui")});
}

// The player beside the designer shows the page as it is after each of
// these, once.
TEST_F(MainForm, ThePlayerIsToldAfterASaveALeftFrameAndAnotherWindowComingToTheFront) {
    // LastFile=a.ui reopens on a.ui. The datagram sent on opening is read and discarded, so each
    // later check sees only the notice of its own occasion.
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\nLastFile=a.ui\r\n");
    studio::TMainForm &window = start();
    ASSERT_TRUE(player.waitForReadyRead(2000));
    datagrams();
    const QStringList notice = {QStringLiteral("@LoadUI|") + root + QStringLiteral("|a.ui")};
    // The three occasions are a save, the frame's left signal, and an ActivationChange event sent
    // to the window.
    const std::pair<const char *, std::function<void()>> occasions[] = {
        {"save", [&window] { window.saveCommand(); }},
        {"frame left", [&window] { emit window.workArea().frame().left(); }},
        {"deactivation", [&window] {
             QEvent deactivation(QEvent::ActivationChange);
             QApplication::sendEvent(&window, &deactivation);
         }}};
    for (const auto &[occasion, happen] : occasions) {
        happen();
        ASSERT_TRUE(player.waitForReadyRead(2000)) << occasion;
        // After the first datagram arrives, the 50 ms wait lets any duplicate come in too.
        // Comparing against a one-item list then shows the player was told exactly once.
        QTest::qWait(50);
        EXPECT_EQ(datagrams(), notice) << occasion;
    }
}

// The window is placed at x -40 and resized to a height of 500, but its height stays 620. The
// stored position is x 0 and h 620.
TEST_F(MainForm, ClosingStoresThePageThePlaceAndThePageCount) {
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\nLastFile=a.ui\r\n[version]\r\nStyle=3\r\n");
    studio::TMainForm &window = start();
    window.setGeometry(-40, 30, 900, 700);
    window.resize(900, 500);
    EXPECT_EQ(window.height(), 620);
    window.close();
    const QSettings stored = storedConfig();
    EXPECT_EQ(stored.value("url/LastPath").toString(), root);
    EXPECT_EQ(stored.value("url/LastFile").toString(), QStringLiteral("a.ui"));
    EXPECT_EQ(stored.value("position/x").toInt(), 0);
    EXPECT_EQ(stored.value("position/h").toInt(), 620);
    // Closing stores the project's real page count, 3. The Style value read from the config is
    // written back unchanged.
    EXPECT_EQ(stored.value("designer/PageCount").toInt(), 3);
    EXPECT_EQ(stored.value("version/Style").toString(), QStringLiteral("3"));
}

// The name typed for a new page, and the file name it is expected to become.
struct AddCase {
    const char *name;
    const char *file;
};

class AddedPages : public MainForm, public ::testing::WithParamInterface<AddCase> {};

// "a" becomes "a.ui" and "主页" becomes "主页.ui", but "x.uiy" is used as it is. Every case is created
// and opened without a message.
TEST_P(AddedPages, AreCreatedAndOpened) {
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    window.projects().AddPage(QString::fromUtf8(GetParam().name));
    const QString file = QString::fromUtf8(GetParam().file);
    EXPECT_TRUE(QFileInfo::exists(root + file));
    EXPECT_EQ(window.editor().CurrentUIfilename(), file);
    // The page list shows the files ending ".ui".
    EXPECT_EQ(window.pageList().pages().contains(file), file.endsWith(QLatin1String(".ui")));
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(Cases, AddedPages,
                         ::testing::Values(AddCase{"主页", "主页.ui"},
                                           AddCase{"my page", "my page.ui"},
                                           AddCase{"x.uiy", "x.uiy"}, AddCase{"a", "a.ui"}));

// A name containing a slash and an empty name are each refused with its own warning. The project
// keeps its three pages.
TEST_F(MainForm, InvalidPageNamesAreRefusedWithTheirWarning) {
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    window.projects().AddPage(QStringLiteral("a/b"));
    window.projects().AddPage(QString());
    EXPECT_EQ(messages, (QStringList{"The Page Name  [ a/b ] is not valid !\r/:\\*?\" < > | ",
                                     "The Page Name  [  ] is not valid !\r/:\\*?\" < > | "}));
    EXPECT_EQ(window.pageList().count(), 3);
}

// A stored PageCount, and the tag expected on the page added next.
struct TagCase {
    const char *stored;
    const char *tag;
};

class NewPageTags : public MainForm, public ::testing::WithParamInterface<TagCase> {};

// Two extra pages give this project five pages. A stored 999 gives the tag 1000 and a stored 1000
// gives 7. A stored 2 is below the five pages: as in the reopening test, the count becomes the
// pages plus five, 10, and the new page gets 11.
TEST_P(NewPageTags, FollowThePageCount) {
    for (const char *name : {"c.ui", "d.ui"})
        install.write(QStringLiteral("projects/p/") + QLatin1String(name), pageXml());
    config("[url]\r\nLastPath=" + root.toUtf8() +
           "\r\n[designer]\r\nPageCount=" + GetParam().stored + "\r\n");
    studio::TMainForm &window = start();
    window.projects().AddPage(QStringLiteral("new"));
    EXPECT_TRUE(
        contentsOf(root + "new.ui").contains(QByteArray(" tag=\"") + GetParam().tag + "\""));
}

INSTANTIATE_TEST_SUITE_P(Cases, NewPageTags,
                         ::testing::Values(TagCase{"999", "1000"}, TagCase{"1000", "7"},
                                           TagCase{"2", "11"}));

// The name box starts at "NewPage". After that page is added it proposes "Page_5". A name the user
// typed is used for the page and stays in the box afterwards.
TEST_F(MainForm, ThePlusButtonAddsThePageAndProposesTheNextName) {
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    auto *name = window.findChild<QLineEdit *>(QStringLiteral("EditPageName"));
    auto *plus = window.findChild<QPushButton *>(QStringLiteral("EditButton3"));
    ASSERT_TRUE(name && plus);
    EXPECT_EQ(name->text(), QStringLiteral("NewPage"));
    plus->click();
    EXPECT_TRUE(QFileInfo::exists(root + "NewPage.ui"));
    EXPECT_EQ(name->text(), QStringLiteral("Page_5"));
    name->setText(QStringLiteral("lobby"));
    plus->click();
    EXPECT_EQ(window.editor().CurrentUIfilename(), QStringLiteral("lobby.ui"));
    EXPECT_EQ(name->text(), QStringLiteral("lobby"));
}

// Deleting the selected TEXT_1 only marks it, and the LayoutSaveAll button appears as a reminder.
// Clicking it saves, hides the button again, drops the label from the file and writes the
// index.ui.bmp thumbnail.
TEST_F(MainForm, PendingDeletionsShowTheSaveReminderUntilSaved) {
    install.write(QStringLiteral("projects/p/index.ui"), pageXml("  <Label Text=\"x\"/>\n"));
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    auto *reminder = window.findChild<QPushButton *>(QStringLiteral("LayoutSaveAll"));
    ASSERT_NE(reminder, nullptr);
    EXPECT_TRUE(reminder->isHidden());
    window.workArea().select(
        window.editor().surface().objectNamed(QStringLiteral("TEXT_1"))->toGraphicsObject());
    window.workArea().deleteSelection();
    EXPECT_FALSE(reminder->isHidden());
    reminder->click();
    EXPECT_TRUE(reminder->isHidden());
    EXPECT_FALSE(contentsOf(root + "index.ui").contains("Text=\"x\""));
    EXPECT_TRUE(QFileInfo::exists(root + "index.ui.bmp"));
}

// The thumbnail is removed before the Ctrl+S, so its existence afterwards shows that this save
// wrote it, after another window had been active.
TEST_F(MainForm, AThumbnailFollowsEverySaveAfterADialogCameAndWent) {
    install.write(QStringLiteral("projects/p/index.ui"), pageXml("  <Label Text=\"x\"/>\n"));
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    {
        // The dialog lives only inside this block, so it is gone before the main window is
        // activated again.
        QWidget dialog;
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QFile::remove(root + "index.ui.bmp");
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo::exists(root + "index.ui.bmp"));
}

// The designer's default data is copied into the install so the new-project tool has devices and
// templates. The first template has three previews.
TEST_F(MainForm, TemplatePreviewsAreBrowsedOneByOne) {
    QString error;
    ASSERT_TRUE(studio::projects::copyTree(QStringLiteral(DESIGNER_DATA_DIR),
                                           install.path(QStringLiteral("data")), &error));
    studio::TMainForm &window = start();
    studio::NewProjectTab &tool = window.tool<studio::NewProjectTool>().tab();
    tool.prepare(install.path(), QStringLiteral("x"));
    tool.chooseDevice(0);
    tool.chooseTemplate(0);
    ASSERT_EQ(tool.previewCount(), 3);
    // Before browsing, the title shows the total. Stepping forward goes 1/3, 2/3, 3/3. A fourth
    // step forward and the first step back both leave 3/3, and the second step back shows 2/3.
    EXPECT_TRUE(tool.previewTitle().endsWith(QString::fromUtf8("(共3 页)")));
    tool.showNextPreview();
    EXPECT_TRUE(tool.previewTitle().endsWith(QString::fromUtf8("(1/3 页)")));
    tool.showNextPreview();
    tool.showNextPreview();
    tool.showNextPreview();
    EXPECT_TRUE(tool.previewTitle().endsWith(QString::fromUtf8("(3/3 页)")));
    tool.showNextPreview(-1);
    EXPECT_TRUE(tool.previewTitle().endsWith(QString::fromUtf8("(3/3 页)")));
    tool.showNextPreview(-1);
    EXPECT_TRUE(tool.previewTitle().endsWith(QString::fromUtf8("(2/3 页)")));
}

// A page added before the choice has an empty src. setBackgroundPicture sets src on element 0, the
// page setting, and copies the file into res. Pages added afterwards take that picture.
TEST_F(MainForm, ABackgroundPictureChosenNowIsTheOneOfPagesMadeLater) {
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    window.projects().AddPage(QStringLiteral("before"));
    EXPECT_TRUE(contentsOf(root + "before.ui").contains(" src=\"\""));
    QImage sky(64, 48, QImage::Format_RGB32);
    sky.fill(Qt::cyan);
    sky.save(install.path(QStringLiteral("sky.jpg")));
    window.pageCommands().setBackgroundPicture(install.path(QStringLiteral("sky.jpg")));
    EXPECT_EQ(window.editor().document().value(0, "src"), QStringLiteral("sky.jpg"));
    EXPECT_TRUE(QFileInfo::exists(root + "res/sky.jpg"));
    window.projects().AddPage(QStringLiteral("after"));
    EXPECT_TRUE(contentsOf(root + "after.ui").contains(" src=\"sky.jpg\""));
}

// The page starts with a background picture, old.jpg.
TEST_F(MainForm, TheBackgroundColourMayBeAGradientAndReplaceThePicture) {
    install.write(QStringLiteral("projects/p/index.ui"),
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n  <setting Width=\"640\" "
                  "Height=\"480\" src=\"old.jpg\"/>\n</data>\n");
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    // Colours are stored as signed 32-bit values: 0xFF000080 is 4278190208, minus 2^32 gives
    // -16777088, and 0xFF8080FF gives -8355585. Setting a colour clears src.
    window.pageCommands().setBackgroundColour(0xFF000080, 0xFF8080FF, true);
    const page::PageDocument &doc = window.editor().document();
    EXPECT_EQ(doc.value(0, "src"), QString());
    EXPECT_EQ(doc.value(0, "Color"), QStringLiteral("-16777088"));
    EXPECT_EQ(doc.value(0, "Color1"), QStringLiteral("-8355585"));
    // Without a gradient, Color1 is cleared. The surface's richRect_PageBG then has the fill
    // colour and no gradient end.
    window.pageCommands().setBackgroundColour(0xFF000080, std::nullopt, false);
    EXPECT_EQ(doc.value(0, "Color1"), QString());
    auto *colour = dynamic_cast<studio::TrichRect *>(
        window.editor().surface().objectNamed(QStringLiteral("richRect_PageBG")));
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->look().fillColour, 0xFF000080u);
    EXPECT_FALSE(colour->look().gradientEnd.has_value());
}

// The page's button shows a.png at 5,6 with a size of 90x40.
TEST_F(MainForm, AnExchangedPictureKeepsItsPlaceAndSize) {
    QImage picture(30, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QDir().mkpath(root + "res");
    picture.save(root + "res/a.png");
    picture.save(install.path(QStringLiteral("b.png")));
    install.write(
        QStringLiteral("projects/p/index.ui"),
        pageXml("  <Button src=\"a.png\" X=\"5\" Y=\"6\" Width=\"90\" Height=\"40\"/>\n"));
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    window.workArea().selectElement(1);
    // The 30x30 picture b.png replaces a.png, but the element keeps Width 90 and X 5, and the
    // element stays selected.
    window.pageCommands().exchangePicture(install.path(QStringLiteral("b.png")));
    const page::PageDocument &doc = window.editor().document();
    EXPECT_EQ(doc.value(1, "src"), QStringLiteral("b.png"));
    EXPECT_EQ(doc.value(1, "Width"), QStringLiteral("90"));
    EXPECT_EQ(doc.value(1, "X"), QStringLiteral("5"));
    ASSERT_NE(window.workArea().CurrentIMG(), nullptr);
}

TEST_F(MainForm, TheZoomGoesFromATenthToOneAndAHalfAndADoubleClickResetsIt) {
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    auto *zoom = window.findChild<QSlider *>(QStringLiteral("ZoomSlider"));
    auto *view = window.findChild<studio::DesignView *>(QStringLiteral("MainFramedScrollBox"));
    ASSERT_TRUE(zoom && view);
    // A slider value of 5 still gives a scale of 0.1, and 150 gives 1.5. A double-click on the
    // slider sets the scale back to 1.0.
    zoom->setValue(5);
    EXPECT_DOUBLE_EQ(view->transform().m11(), 0.1);
    zoom->setValue(150);
    EXPECT_DOUBLE_EQ(view->transform().m22(), 1.5);
    QTest::mouseDClick(zoom, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view->transform().m11(), 1.0);
}

// Each box in turn gets focus and receives Left and Delete. Neither key moves the selected label
// from X 10 nor marks it deleted.
TEST_F(MainForm, KeysTypedIntoABoxNeverReachThePage) {
    install.write(QStringLiteral("projects/p/index.ui"),
                  pageXml("  <Label Text=\"x\" X=\"10\"/>\n"));
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    window.show();
    window.activateWindow();
    window.workArea().selectElement(1);
    // A text box, a combo box and the page list: none of them hands Delete
    // or the arrows to the page.
    QWidget *boxes[] = {window.findChild<QLineEdit *>(QStringLiteral("EditPageName")),
                        window.findChild<QComboBox *>(),
                        window.findChild<QListWidget *>(QStringLiteral("ListBoxPageListII"))};
    for (QWidget *box : boxes) {
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Left);
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_EQ(window.editor().document().value(1, "X"), QStringLiteral("10"))
            << box->metaObject()->className();
        EXPECT_FALSE(window.editor().document().isMarkedDeleted(1))
            << box->metaObject()->className();
    }

    // Once the design view has focus, Shift+Right moves the label by 10, from 10 to 20, and Delete
    // marks it deleted.
    auto *view = window.findChild<studio::DesignView *>(QStringLiteral("MainFramedScrollBox"));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(window.editor().document().value(1, "X"), QStringLiteral("20"));
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_TRUE(window.editor().document().isMarkedDeleted(1));
}

TEST_F(MainForm, ThePropertiesStayWhileTheUserTypesIntoThem) {
    // startOnPage puts both buttons on p.png. Button a covers 10..210 by 10..50, so the click at
    // 50,30 selects it.
    studio::TMainForm &window =
        startOnPage("  <Button Name=\"a\" src=\"p.png\" X=\"10\" Y=\"10\" Width=\"200\" "
                    "Height=\"40\"/>\n"
                    "  <Button Name=\"b\" src=\"p.png\" X=\"10\" Y=\"300\" Width=\"200\" "
                    "Height=\"40\"/>\n");
    studio::DesignView *view = designView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->mapFromScene(QPointF(50, 30)));
    EXPECT_TRUE(window.properties().isVisible()) << "a new selection shows its properties";

    // Each box is clicked, cleared by selecting all, and typed into. The properties panel stays
    // visible while the user types, and the save afterwards writes both the name and the text.
    for (const char *boxName : {"ObjectNameBox", "ObjectTextBox"}) {
        auto *box = window.properties().findChild<QLineEdit *>(QString::fromLatin1(boxName));
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("Hello"));
        EXPECT_TRUE(window.properties().isVisible()) << boxName;
        EXPECT_EQ(box->text(), QStringLiteral("Hello")) << boxName;
    }
    window.saveCommand();
    const QByteArray saved = contentsOf(root + "index.ui");
    EXPECT_TRUE(saved.contains("Name=\"Hello\"")) << saved.constData();
    EXPECT_TRUE(saved.contains("Text=\"Hello\"")) << saved.constData();

    // The user looks at the page list; another object brings the properties back.
    window.findChild<QTabWidget *>(QStringLiteral("RightPanelTabs"))->setCurrentIndex(2);
    // The click at 50,320 falls inside button b, which covers y 300..340. Selecting b shows the
    // properties again even though tab 2 was chosen.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->mapFromScene(QPointF(50, 320)));
    EXPECT_TRUE(window.properties().isVisible());
}

TEST_F(MainForm, MouseAndKeysEditThePageAndEveryStepCanBeTakenBack) {
    // The page is 2000x1500, large enough that both buttons lie inside it.
    install.write(
        QStringLiteral("projects/p/index.ui"),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n"
        "  <setting Width=\"2000\" Height=\"1500\" count=\"3\"/>\n"
        "  <Button Name=\"a\" src=\"p.png\" X=\"100\" Y=\"100\" Width=\"200\" Height=\"100\"/>\n"
        "  <Button Name=\"b\" src=\"p.png\" X=\"100\" Y=\"400\" Width=\"200\" Height=\"100\"/>\n"
        "</data>\n");
    writePicture(root + "res/p.png", QSize(20, 10));
    // The file's bytes as opened, compared after everything is taken back.
    const QByteArray opened = contentsOf(root + "index.ui");
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto *view = window.findChild<studio::DesignView *>(QStringLiteral("MainFramedScrollBox"));
    QWidget *surface = view->viewport();
    const auto at = [view](QPointF page) { return view->mapFromScene(page); };

    // Select a, drag it 30 to the right, nudge it 10 more.
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, at({150, 150}));
    QTest::mouseMove(surface, at({180, 150}));
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, at({180, 150}));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    // Select b and delete it.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at({150, 450}));
    QTest::keyClick(view, Qt::Key_Delete);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QByteArray saved = contentsOf(root + "index.ui");
    EXPECT_TRUE(saved.contains("X=\"140\" Y=\"100\""));
    EXPECT_FALSE(saved.contains("Name=\"b\""));

    // One undo after the save brings b back; the rest takes back the moves.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    saved = contentsOf(root + "index.ui");
    EXPECT_TRUE(saved.contains("Name=\"b\""));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(contentsOf(root + "index.ui"), opened);
    // Redo reapplies the first step, the 30-pixel drag, so X is 130.
    QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(contentsOf(root + "index.ui").contains("X=\"130\" Y=\"100\""));
}

TEST_F(MainForm, DemonstrationModeSavesHidesTheFramesAndMakesTheObjectsAnew) {
    install.write(
        QStringLiteral("projects/p/index.ui"),
        pageXml(
            "  <Button Name=\"a\" src=\"p.png\" X=\"10\" Y=\"10\" Width=\"20\" Height=\"10\"/>\n"));
    writePicture(root + "res/p.png", QSize(20, 10));
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    const auto objectA = [&window] {
        QGraphicsItem *item = window.editor().surface().objectNamed(QStringLiteral("IMG_1"));
        return item ? item->toGraphicsObject() : nullptr;
    };
    QGraphicsObject *before = objectA();
    ASSERT_NE(before, nullptr);
    window.workArea().select(before);
    // The nudge moves a from 10 to 15.
    window.workArea().nudge(5, 0);

    // Entering demonstration mode saves first, so the file already holds X 15. It also hides the
    // frames, clears the selection, and puts a new object under the name IMG_1.
    window.setDemoMode(true);
    EXPECT_TRUE(contentsOf(root + "index.ui").contains("X=\"15\""));
    EXPECT_FALSE(window.showsFrames());
    EXPECT_EQ(window.workArea().CurrentIMG(), nullptr);
    QGraphicsObject *inDemo = objectA();
    ASSERT_NE(inDemo, nullptr);
    EXPECT_NE(inDemo, before);

    // Leaving the mode replaces that object again. The new one keeps the nudged position 15,10.
    window.setDemoMode(false);
    EXPECT_TRUE(window.showsFrames());
    EXPECT_NE(objectA(), inDemo);
    EXPECT_EQ(objectA()->pos(), QPointF(15, 10));
}

// Opening a project starts the transfer server on its folder and writes index.html there.
TEST_F(MainForm, AnOpenedProjectIsServedWithItsIndexUntilItCloses) {
    studio::TMainForm &window = start();
    window.projects().openProject(root + "a.ui");
    ASSERT_TRUE(window.tool<studio::TransferTool>().server().isRunning());
    window.tool<studio::TransferTool>().server().waitForIndex();
    EXPECT_TRUE(QFileInfo::exists(root + "index.html"));
    EXPECT_EQ(window.tool<studio::TransferTool>().server().workPath(), root);
    // After a page is added the server is no longer running. The index is written again and now
    // lists more.ui.
    window.projects().AddPage(QStringLiteral("more"));
    EXPECT_FALSE(window.tool<studio::TransferTool>().server().isRunning());
    window.tool<studio::TransferTool>().server().waitForIndex();
    EXPECT_TRUE(contentsOf(root + "index.html").contains("more.ui"));
}

// Opening serves the project and writes its index; saving writes the page's
// thumbnail. Neither goes through a link to a file elsewhere.
TEST_F(MainForm, AnIndexAndAThumbnailThatAreLinksOutOfTheProjectAreLeftAlone) {
    // Both links inside the project point to files in another folder. Each status message is
    // collected from the first argument of messageChanged.
    TempFolder elsewhere;
    const QString index = elsewhere.write(QStringLiteral("index.html"), "their index");
    const QString thumbnail = elsewhere.write(QStringLiteral("a.bmp"), "their picture");
    ASSERT_TRUE(QFile::link(index, root + "index.html"));
    ASSERT_TRUE(QFile::link(thumbnail, root + "a.ui.bmp"));
    studio::TMainForm &window = start();
    QSignalSpy status(window.statusBar(), &QStatusBar::messageChanged);
    const auto told = [&status] {
        QStringList texts;
        for (const QList<QVariant> &text : status)
            texts.append(text.at(0).toString());
        return texts.join(u'\n');
    };

    window.projects().openProject(root + "a.ui");
    ASSERT_TRUE(window.tool<studio::TransferTool>().server().isRunning());
    window.tool<studio::TransferTool>().server().waitForIndex();
    // Events still pending are delivered first, so status messages sent during opening are in the
    // spy.
    QCoreApplication::processEvents();
    EXPECT_TRUE(told().contains(QDir::toNativeSeparators(root + "index.html") +
                                QStringLiteral(" was not written")))
        << qPrintable(told());
    // For each link, the status bar reports the native path followed by " was not written".
    // Neither target file is changed.
    window.saveCommand();
    EXPECT_TRUE(told().contains(QDir::toNativeSeparators(root + "a.ui.bmp") +
                                QStringLiteral(" was not written")))
        << qPrintable(told());
    EXPECT_EQ(contentsOf(index), QByteArray("their index"));
    EXPECT_EQ(contentsOf(thumbnail), QByteArray("their picture"));
}

TEST_F(MainForm, TheTransferCommandServesSearchesAndTellsTheOnlyPlayerToDownload) {
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    // With index.ui removed, the transfer command first warns that the entry page is missing, then
    // runs the tool. runTool records that the tool was shown and returns 2.
    QFile::remove(root + "index.ui");
    window.projects().openProject(root + "a.ui");
    bool shown = false;
    window.dialogs().runTool = [&shown](QWidget *) {
        shown = true;
        return 2;
    };
    window.tool<studio::TransferTool>().transferCommand();
    EXPECT_TRUE(shown);
    EXPECT_EQ(messages.value(0),
              QString::fromUtf8(
                  "程序入口页面[ index.ui ] 不存在，程序会无法正常运行,请重建页面index.ui]"));
    EXPECT_TRUE(window.tool<studio::TransferTool>().server().isRunning());
    // The search is stopped and queued datagrams are drained, so the datagrams read later come
    // only from sending.
    window.tool<studio::TransferTool>().players().stopSearch();
    datagrams();

    // A player announces itself; "立即传送" ticks it and tells it to download.
    window.tool<studio::TransferTool>().players().announcement("@SimRequestUI",
                                                               QStringLiteral("127.0.0.1"));
    ASSERT_EQ(window.tool<studio::TransferTool>().tab().playerList().count(), 1);
    // Sending disables the send button. Up to 20 waits of 100 ms each collect datagrams until the
    // download request arrives.
    window.tool<studio::TransferTool>().tab().sendNow();
    EXPECT_FALSE(window.tool<studio::TransferTool>().tab().isSendEnabled());
    QStringList got;
    for (int i = 0; i < 20 && !got.contains(QStringLiteral("@ShowDownloadForm();UpgradeUI();"));
         ++i) {
        player.waitForReadyRead(100);
        got += datagrams();
    }
    EXPECT_TRUE(got.contains(QStringLiteral("@ShowDownloadForm();UpgradeUI();")))
        << qPrintable(got.join(u'|'));
    EXPECT_TRUE(window.tool<studio::TransferTool>().tab().addressText().startsWith(
        QStringLiteral("http://127.0.0.1")));
}

TEST_F(MainForm, TheTransferCommandListsTheProjectsProblemsAndStopsWhenAsked) {
    // a.ui has a button whose picture, lamp.png, is not in res.
    install.write(QStringLiteral("projects/p/a.ui"),
                  pageXml("  <Button Name=\"Lamp\" src=\"lamp.png\"/>\n"));
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    bool shown = false;
    window.dialogs().runTool = [&shown](QWidget *) {
        shown = true;
        return 2;
    };
    // With yes false, the question listing one problem (page, object name and missing path) is
    // answered no, and the tool is never shown. Answered yes, the tool runs.
    yes = false;
    window.tool<studio::TransferTool>().transferCommand();
    EXPECT_FALSE(shown);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("1 problem(s)")));
    EXPECT_TRUE(
        messages[0].contains(QStringLiteral("a.ui › Lamp: the picture res\\lamp.png is missing")));

    yes = true;
    window.tool<studio::TransferTool>().transferCommand();
    EXPECT_TRUE(shown);
    window.tool<studio::TransferTool>().players().stopSearch();
}

TEST_F(MainForm, TheSimulatorIsThePlayerBesideTheDesignerOnThePageBeingEdited) {
    // The folder name contains a space.
    install.write(QStringLiteral("projects/my site/index.ui"), pageXml());
    const QString folder = install.path(QStringLiteral("projects/my site")) + QDir::separator();
    studio::TMainForm &window = start();
    // startSimulator fails before any project is open. It also fails after opening, while no file
    // exists at simulatorPath.
    EXPECT_FALSE(window.projects().startSimulator());
    window.projects().openProject(folder + "index.ui");
    EXPECT_FALSE(window.projects().startSimulator());

    // A stand-in player that writes down the arguments it was given.
    const QString player = window.projects().simulatorPath();
    QFile script(player);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes each argument it receives in brackets, one per line, into a file named
    // after itself plus ".args".
    script.write("#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"$0.args\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    ASSERT_TRUE(window.projects().startSimulator());
    QByteArray arguments;
    // The file is polled up to 100 times at 20 ms. It must hold one argument, the full page path
    // with its space intact.
    for (int i = 0; i < 100 && arguments.isEmpty(); ++i) {
        QTest::qWait(20);
        arguments = contentsOf(player + ".args");
    }
    EXPECT_EQ(arguments, "[" + (folder + "index.ui").toUtf8() + "]\n");
}

TEST_F(MainForm, PackagingAsksToWaitAndStartsTheToolOnTheProjectsName) {
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    QSignalSpy started(&window.tool<studio::PackagingTool>().packaging(),
                       &studio::PanelPackaging::toolStarted);
    // The info box shows the wait text until packaging is done. toolStarted carries whether the
    // tool started, then its arguments: the package name and the project name.
    window.tool<studio::PackagingTool>().packageCommand();
    EXPECT_EQ(window.infoBox().text(), QString::fromUtf8("请稍后..."));
    ASSERT_TRUE(started.wait(10000));
    EXPECT_EQ(started[0][1].toStringList(), (QStringList{"p.apk", "p"}));
    // No tool in this installation: the user is told so.
    EXPECT_FALSE(started[0][0].toBool());
    EXPECT_TRUE(window.infoBox().isHidden());
    EXPECT_TRUE(window.statusBar()->currentMessage().contains(QStringLiteral("pakrelay")));
}

// Right-clicks a widget and chooses an entry of the menu that pops up.
bool chooseFromContextMenu(QWidget *widget, const QPoint &at, const QString &entry) {
    // The menu is read from activePopupWidget after sendEvent returns, so this helper works only
    // for menus opened without blocking. The menu is closed before the action runs. It returns
    // false when no menu pops up or no entry has that text.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    for (QAction *action : menu->actions()) {
        if (action->text() == entry) {
            menu->close();
            action->trigger();
            return true;
        }
    }
    menu->close();
    return false;
}

// The right-clicked tab is a.ui while index.ui is open, and the confirmation names a.ui. Because
// yes is false, nothing is deleted.
TEST_F(MainForm, ThePageMenusActOnThePageRightClicked) {
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    window.show();
    ASSERT_EQ(window.editor().CurrentUIfilename(), QStringLiteral("index.ui"));
    auto *tabs = window.findChild<QTabBar *>(QStringLiteral("PageTabs"));
    const int aTab = window.pageList().pages().indexOf(QStringLiteral("a.ui"));
    ASSERT_GE(aTab, 0);
    yes = false;
    ASSERT_TRUE(chooseFromContextMenu(tabs, tabs->tabRect(aTab).center(),
                                      QString::fromUtf8(studio::messages::DeletePage)));
    EXPECT_EQ(messages.value(0), QStringLiteral("Are You sure to delete this page:[a.ui]?"));

    // Row index.ui is current, but the right-click falls on row a.ui. The clone proposal is built
    // from a.
    auto *list = window.findChild<QListWidget *>(QStringLiteral("ListBoxPageListII"));
    list->setCurrentRow(window.pageList().pages().indexOf(QStringLiteral("index.ui")));
    const int aRow = window.pageList().pages().indexOf(QStringLiteral("a.ui"));
    ASSERT_TRUE(chooseFromContextMenu(
        list->viewport(), list->visualItemRect(list->item(aRow)).center(), QStringLiteral("克隆")));
    EXPECT_EQ(proposals, QStringList{"Clone_a"});
}

TEST_F(MainForm, APageThatCannotBeOpenedLeavesThePageShownAndSaysSo) {
    install.write(QStringLiteral("projects/p/index.ui"), pageXml("  <Label Text=\"kept\"/>\n"));
    install.write(QStringLiteral("projects/p/bad.ui"), "not a page");
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    window.show();
    const QString title = window.windowTitle();
    auto *tabs = window.findChild<QTabBar *>(QStringLiteral("PageTabs"));
    const int badTab = window.pageList().pages().indexOf(QStringLiteral("bad.ui"));
    ASSERT_GE(badTab, 0);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(badTab).center());

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8(studio::messages::PageUnusable)));
    EXPECT_TRUE(window.editor().isOpen());
    EXPECT_EQ(window.editor().CurrentUIfilename(), QStringLiteral("index.ui"));
    EXPECT_EQ(window.windowTitle(), title);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("index.ui"));
    EXPECT_NE(window.editor().surface().objectNamed(QStringLiteral("TEXT_1")), nullptr);
    EXPECT_FALSE(window.isStartToolbarShown());
}

TEST_F(MainForm, ClonesAreProposedAndNeverOverwriteAPage) {
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    // The answer "index" would overwrite index.ui, so the clone is refused with "index.ui file
    // exists".
    answer = QStringLiteral("index");
    window.projects().clonePage(QStringLiteral("index.ui"));
    EXPECT_EQ(proposals, QStringList{"Clone_index"});
    EXPECT_EQ(messages, QStringList{"index.ui file exists"});
    // With a null answer, the proposal Clone_a is used. The clone is created and listed, while
    // index.ui stays the page open.
    answer = QString();
    window.projects().clonePage(QStringLiteral("a.ui"));
    EXPECT_TRUE(QFileInfo::exists(root + "Clone_a.ui"));
    EXPECT_EQ(window.editor().CurrentUIfilename(), QStringLiteral("index.ui"));
    EXPECT_TRUE(window.pageList().pages().contains(QStringLiteral("Clone_a.ui")));
}

TEST_F(MainForm, DeletingTheEntryPageWarnsTwiceAndKeepsABackup) {
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\n");
    studio::TMainForm &window = start();
    // Deleting the entry page gives three messages: a warning, the usual confirmation, and a
    // notice after deletion. The file is kept as index.bak.
    window.projects().deletePage(QStringLiteral("index.ui"));
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], QString::fromUtf8("The index Page [ index.ui ] is requied !!!\r\n"
                                             "[index.ui]该页面是主页，请不要删除！]"));
    EXPECT_EQ(messages[1], QStringLiteral("Are You sure to delete this page:[index.ui]?"));
    EXPECT_EQ(messages[2],
              QString::fromUtf8("你把程序主页[ index.ui ] 删除了，程序会无法正常运行,请新建！]"));
    EXPECT_FALSE(QFileInfo::exists(root + "index.ui"));
    EXPECT_TRUE(QFileInfo::exists(root + "index.bak"));
    EXPECT_EQ(window.pageList().pages(), (QStringList{"a.ui", "b.ui"}));
}

TEST_F(MainForm, ADeletionAnsweredNoChangesNothing) {
    config("[url]\r\nLastPath=" + root.toUtf8() + "\r\nLastFile=a.ui\r\n");
    studio::TMainForm &window = start();
    // Answering no keeps a.ui on disk and open.
    yes = false;
    window.projects().deletePage(QStringLiteral("a.ui"));
    EXPECT_TRUE(QFileInfo::exists(root + "a.ui"));
    EXPECT_EQ(window.editor().CurrentUIfilename(), QStringLiteral("a.ui"));
}

TEST_F(MainForm, ANewProjectFromATemplateIsCreatedAndOpened) {
    // The default data laid down beside the designer, as the build does.
    QString error;
    ASSERT_TRUE(studio::projects::copyTree(QStringLiteral(DESIGNER_DATA_DIR),
                                           install.path(QStringLiteral("data")), &error));
    studio::TMainForm &window = start();
    // The tool dialog picks the first device and template and returns 1, so the new project is
    // created.
    window.dialogs().runTool = [&window](QWidget *) {
        window.tool<studio::NewProjectTool>().tab().chooseDevice(0);
        window.tool<studio::NewProjectTool>().tab().chooseTemplate(0);
        return 1;
    };
    window.projects().newProject();
    // The project is named "Project-" followed by the current day as yyyyMMdd.
    const QString name =
        QStringLiteral("Project-") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(window.windowTitle(),
              QStringLiteral("Panelo Studio>") + name + QStringLiteral(">index.ui"));
    EXPECT_FALSE(window.isStartToolbarShown());
    // The template's three pages are opened, its pictures are copied into res, and the page size
    // is 1280x720.
    EXPECT_EQ(window.pageList().count(), 3);
    const QString project = install.path(QStringLiteral("projects/") + name);
    EXPECT_TRUE(QFileInfo::exists(project + "/res/BG_1280x720.jpg"));
    EXPECT_TRUE(QFileInfo::exists(project + "/res/undefined.png"));
    EXPECT_TRUE(QFileInfo::exists(project + "/res/logo.png"));
    EXPECT_EQ(window.editor().surface().pageSize(), QSize(1280, 720));
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(u'\n'));
}

TEST_F(MainForm, ProjectNamesThatCannotBeAFolderOfTheirOwnAreRefused) {
    studio::TMainForm &window = start();
    // Each name is refused with one message that starts with it, and no page is opened. The last
    // two checks show that ".." did not write into the install and "." did not write into
    // projects.
    for (const char *name : {"..", ".", "a/b", ""}) {
        messages.clear();
        window.dialogs().runTool = [&window, name, this](QWidget *) {
            window.tool<studio::NewProjectTool>().tab().prepare(
                install.path(QStringLiteral("projects")), QString::fromUtf8(name));
            return 1;
        };
        window.projects().newProject();
        ASSERT_EQ(messages.size(), 1) << name;
        EXPECT_TRUE(
            messages[0].startsWith(QStringLiteral("The project name [ ") + QString::fromUtf8(name)))
            << qPrintable(messages[0]);
        EXPECT_FALSE(window.editor().isOpen());
    }
    EXPECT_FALSE(QFileInfo::exists(install.path(QStringLiteral("index.ui"))));
    EXPECT_FALSE(QFileInfo::exists(install.path(QStringLiteral("projects/index.ui"))));
}

TEST_F(MainForm, ACancelledNewProjectLeavesTheStartScreenAway) {
    studio::TMainForm &window = start();
    // runTool returns 2, so no project is created and the only folder under projects is still p.
    window.dialogs().runTool = [](QWidget *) { return 2; };
    window.projects().newProject();
    EXPECT_FALSE(window.editor().isOpen());
    EXPECT_TRUE(QDir(install.path(QStringLiteral("projects")))
                    .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                    .contains("p"));
    EXPECT_EQ(QDir(install.path(QStringLiteral("projects")))
                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                  .size(),
              1);
}

} // namespace
