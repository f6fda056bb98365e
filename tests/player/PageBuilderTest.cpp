/*
 * Tests how PageLoader builds pages from .ui XML files into a WorkAreaItem on a QGraphicsScene,
 * and how its object pool reuses items from one page to the next. PageFixture writes a project
 * folder with three pictures in res/, and page() wraps a setting element and the object elements
 * into a document. object() finds pooled items by generated names such as IMG_1, TEXT_1 or Edit_1,
 * and named() finds the entry a user Name registered. Tests load pages in sequence and check
 * reuse, the reset of per-page attributes, backgrounds, caption layout, attribute limits, events,
 * timers, and large or out-of-range values.
 */
#include "runtime/PageLoader.h"
#include "runtime/PageSurface.h"
#include "runtime/TextObject.h"
#include "runtime/TmyImage.h"
#include "runtime/TrichRect.h"

#include "TempFolder.h"

#include <QDir>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A project folder with pictures in res/ and a loader showing its pages on a
// surface of its own.
class PageFixture : public ::testing::Test {
protected:
    // loader is built with area before the body runs: members initialise in declaration order, and
    // area is declared before loader.
    PageFixture() : loader(area) {
        // The scene owns area once it is added. loader is declared after scene, so it is destroyed
        // before the scene deletes area.
        scene.addItem(area);
        area->setSize(QSizeF(1280, 720));
        loader.setProjectRoot(project.path() + QLatin1Char('/'));
        QDir().mkpath(project.path(QStringLiteral("res")));
        // The tests rely on these sizes: b.png is 100 x 40 for caption and size checks, and
        // track.png is 300 x 20.
        picture(QStringLiteral("bg.png"), QSize(1280, 720));
        picture(QStringLiteral("b.png"), QSize(100, 40));
        picture(QStringLiteral("track.png"), QSize(300, 20));
    }

    void picture(const QString &name, QSize size) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        // Written under res/, where the pages' src names are looked for.
        image.save(project.path(QStringLiteral("res/")) + name);
    }

    // settings become the attributes of the single setting element, and objects follow it inside
    // data. Returns the path that LoadUI is given.
    QString page(const QString &name, const QByteArray &settings, const QByteArray &objects) {
        return project.write(name, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data><setting " +
                                       settings + "/>" + objects + "</data>");
    }

    // nullptr when no pooled object has that name, or when the object is not a T.
    template <class T> T *object(const char *componentName) {
        return qobject_cast<T *>(loader.pool().find(QString::fromLatin1(componentName)));
    }

    // The first entry whose UserName matches, or nullptr when there is none.
    const TUserObjectNameList *named(const QString &userName) {
        for (const TUserObjectNameList &entry : loader.pool().AllObjNameID()) {
            if (entry.UserName == userName)
                return &entry;
        }
        return nullptr;
    }

    TempFolder project;
    QGraphicsScene scene;
    WorkAreaItem *area = new WorkAreaItem;
    PageLoader loader;
};

// Page a makes IMG_1 to IMG_3, and page b needs only one. IMG_1 is reused and moved to X 7, and
// IMG_3 is hidden with tag -1. Going back to a makes no new objects and shows IMG_3 again.
TEST_F(PageFixture, APageSwitchReusesPooledPicturesByTheirGeneratedNames) {
    const QByteArray three =
        "<Button src=\"b.png\"/><Button src=\"b.png\"/><Button src=\"b.png\"/>";
    const QString a = page(QStringLiteral("a.ui"), "src=\"bg.png\"", three);
    const QString b =
        page(QStringLiteral("b.ui"), "src=\"bg.png\"", "<Button src=\"b.png\" X=\"7\"/>");
    loader.LoadUI(a);
    const int made = loader.pool().ObjCount();
    TmyImage *first = object<TmyImage>("IMG_1");
    TmyImage *third = object<TmyImage>("IMG_3");
    ASSERT_TRUE(first && third);

    loader.LoadUI(b);
    EXPECT_EQ(object<TmyImage>("IMG_1"), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->pos(), QPointF(7, 0));
    EXPECT_FALSE(third->isVisible());
    EXPECT_EQ(objectTag(third), -1);

    loader.LoadUI(a);
    EXPECT_EQ(loader.pool().ObjCount(), made);
    EXPECT_TRUE(third->isVisible());
}

// The first page sets every action attribute and the second sets only Task, so the reused picture
// must drop the rest, isMutiTask included.
TEST_F(PageFixture, APooledPictureCarriesNoActionOfThePreviousPage) {
    loader.LoadUI(page(QStringLiteral("a.ui"), "",
                       "<Button src=\"b.png\" type=\"2\" isMutiTask=\"true\" "
                       "LocTask=\"_ENG=1;UpdateUI(&quot;x&quot;,&quot;a&quot;,1,-1)\" "
                       "NextUI=\"p.ui\" onDown=\"down.tsk\" FlashSytle=\"flash(1)\"/>"));
    TmyImage *reused = object<TmyImage>("IMG_1");
    ASSERT_TRUE(reused);
    EXPECT_FALSE(reused->LocTask.isEmpty());
    loader.LoadUI(page(QStringLiteral("b.ui"), "", "<Button src=\"b.png\" Task=\"b.tsk\"/>"));
    ASSERT_EQ(object<TmyImage>("IMG_1"), reused);
    EXPECT_EQ(reused->Task, QStringLiteral("b.tsk"));
    EXPECT_FALSE(reused->isMutiTask);
    for (const QString *action :
         {&reused->LocTask, &reused->NextUI, &reused->onDownTask, &reused->FlashSytle})
        EXPECT_TRUE(action->isEmpty()) << action->toStdString();
}

// BG.Alpha 40 gives opacity 0.4. The cacheKey is unchanged after page b, which shows the same
// picture was kept. The background registers as app.bg under the object name IMG_BGBG.
TEST_F(PageFixture, TheSameBackgroundIsNotReadAgain) {
    const QString a = page(QStringLiteral("a.ui"), "src=\"bg.png\" BG.Alpha=\"40\"", "");
    const QString b = page(QStringLiteral("b.ui"), "src=\"bg.png\"", "");
    loader.LoadUI(a);
    TmyImage *background = object<TmyImage>("IMG_BGBG");
    ASSERT_TRUE(background);
    const qint64 key = background->picture().cacheKey();
    EXPECT_DOUBLE_EQ(background->opacity(), 0.4);
    loader.LoadUI(b);
    EXPECT_EQ(background->picture().cacheKey(), key);
    EXPECT_TRUE(background->isVisible());
    ASSERT_TRUE(named(QStringLiteral("app.bg")));
    EXPECT_EQ(named(QStringLiteral("app.bg"))->objectName, QStringLiteral("IMG_BGBG"));
}

TEST_F(PageFixture, AnUnreadableBackgroundIsLeftOutAndSaidSoAfterThePageIsBuilt) {
    // A file with a picture's name but text for content.
    project.write(QStringLiteral("res/broken.png"), "not a picture");
    const QString good = page(QStringLiteral("good.ui"), "src=\"bg.png\"", "");
    const QString broken = page(QStringLiteral("broken.ui"), "src=\"broken.png\"",
                                "<Button src=\"b.png\" Name=\"Lamp\"/><Label Text=\"t\"/>");
    // Once on a fresh surface, once over a page that showed a background.
    for (const QString &before : {QString(), good}) {
        if (!before.isEmpty())
            loader.LoadUI(before);
        QSignalSpy messages(&loader, &PageLoader::statusMessage);
        loader.LoadUI(broken);
        EXPECT_FALSE(object<TmyImage>("IMG_BGBG"));
        EXPECT_FALSE(named(QStringLiteral("app.bg")));
        ASSERT_TRUE(named(QStringLiteral("Lamp")));
        // Only Lamp is named: the Label has no Name, and no app.bg entry is left over from the
        // good page.
        EXPECT_EQ(loader.pool().AllObjNameID().size(), 1u);
        // One message per load, ending with the file name, whether or not a background was shown
        // before.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.at(0).at(0).toString().endsWith(QStringLiteral("broken.png")));
        EXPECT_TRUE(object<TmyImage>("IMG_1")->isVisible());
        EXPECT_TRUE(object<TextObject>("TEXT_1")->isVisible());
    }
}

TEST_F(PageFixture, APageColourShowsWhenTheBackgroundPictureIsMissing) {
    // No src names the picture folder itself, which is no picture either.
    for (const QByteArray &src : {QByteArray("src=\"none.png\""), QByteArray()}) {
        QSignalSpy messages(&loader, &PageLoader::statusMessage);
        loader.LoadUI(page(QStringLiteral("a.ui"), src + " Color=\"-16776961\" Color1=\"-1\"", ""));
        // The colour rectangle appears both for a src that names no file and for a missing src.
        auto *colour = object<TrichRect>("RichRect_BGBG");
        ASSERT_TRUE(colour) << src.constData();
        EXPECT_TRUE(colour->isVisible());
        // The colour rectangle covers the whole work area, 1280 x 720 here.
        EXPECT_EQ(colour->size(), area->size());
        // IMG_BGBG still exists and holds a null picture. Unlike an unreadable file, a missing one
        // gives no status message.
        EXPECT_TRUE(object<TmyImage>("IMG_BGBG")->picture().isNull());
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(PageFixture, APictureWithABackgroundRegistersBothNames) {
    // The Label comes first, so the Button is XMLID 2, and its BG child shares that XMLID.
    loader.LoadUI(page(QStringLiteral("a.ui"), "",
                       "<Label Text=\"x\"/><Button src=\"b.png\" Name=\"Lamp\" X=\"10\" Y=\"5\">"
                       "<BG src=\"track.png\" X=\"100\" Y=\"200\"/></Button>"));
    const TUserObjectNameList *button = named(QStringLiteral("Lamp"));
    const TUserObjectNameList *background = named(QStringLiteral("Lamp.BG"));
    ASSERT_TRUE(button && background);
    EXPECT_EQ(button->XMLID, 2);
    EXPECT_EQ(background->XMLID, 2);
    auto *image = object<TmyImage>(button->objectName.toLatin1().constData());
    auto *track = object<TmyImage>(background->objectName.toLatin1().constData());
    ASSERT_TRUE(image && track);
    EXPECT_EQ(image->parentItem(), track);
    // The track sits at 100,200 and the image at 10,5 inside it, so the image's scene position is
    // 110,205.
    EXPECT_EQ(image->scenePos(), QPointF(110, 205));

    loader.LoadUI(page(QStringLiteral("b.ui"), "", ""));
    EXPECT_EQ(image->parentItem(), area) << "the clearing step takes it back";
    EXPECT_FALSE(track->isVisible());
}

// A missing picture drops both the button and its Label caption, while the BG child is still made
// and named Gone.BG.
TEST_F(PageFixture, AMissingPictureCreatesNeitherButtonNorCaptionButKeepsItsBackground) {
    loader.LoadUI(page(QStringLiteral("a.ui"), "",
                       "<Button src=\"gone.png\" Name=\"Gone\"><Label Text=\"cap\"/>"
                       "<BG src=\"track.png\"/></Button>"));
    EXPECT_EQ(named(QStringLiteral("Gone")), nullptr);
    ASSERT_TRUE(named(QStringLiteral("Gone.BG")));
    EXPECT_EQ(object<TextObject>("TEXT_1"), nullptr);
}

TEST_F(PageFixture, AnEmptyTextCreatesNothingAndIsNotNamed) {
    loader.LoadUI(page(QStringLiteral("a.ui"), "", "<Label Name=\"Empty\" Text=\"\"/>"));
    EXPECT_EQ(named(QStringLiteral("Empty")), nullptr);
    EXPECT_EQ(object<TextObject>("TEXT_1"), nullptr);
}

struct CaptionCase {
    int pos;
    // The alignment the caption must have for this Pos.
    Qt::Alignment alignment;
    // Expected geometry in terms of the picture (100 x 40) and the text size.
    std::function<QRectF(qreal tw, qreal th)> rect;
};

TEST_F(PageFixture, CaptionsArePlacedByTheirPosition) {
    // Rectangles relative to b.png's 100 x 40: Pos 0 fills the picture, 1 sits below it, 2 to its
    // right with two extra pixels of width, 3 to its left, and 4 above it. The side positions are
    // centred on half-height 20.
    const CaptionCase cases[] = {
        {0, Qt::AlignCenter, [](qreal, qreal) { return QRectF(0, 0, 100, 40); }},
        {1, Qt::AlignHCenter | Qt::AlignTop,
         [](qreal, qreal th) { return QRectF(0, 40, 100, th); }},
        {2, Qt::AlignLeading | Qt::AlignVCenter,
         [](qreal tw, qreal th) { return QRectF(100, 20 - th / 2, tw + 2, th); }},
        {3, Qt::AlignTrailing | Qt::AlignVCenter,
         [](qreal tw, qreal th) { return QRectF(-tw, 20 - th / 2, tw, th); }},
        {4, Qt::AlignHCenter | Qt::AlignBottom,
         [](qreal, qreal th) { return QRectF(0, -th, 100, th); }},
    };
    for (const CaptionCase &c : cases) {
        loader.LoadUI(page(QStringLiteral("a.ui"), "",
                           "<Button src=\"b.png\"><Label Text=\"Caption\" Size=\"14\" Pos=\"" +
                               QByteArray::number(c.pos) + "\"/></Button>"));
        // The caption is TEXT_1 every time, because each load reuses the pool.
        auto *caption = object<TextObject>("TEXT_1");
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->parentItem(), object<TmyImage>("IMG_1"));
        EXPECT_EQ(caption->alignment(), c.alignment) << c.pos;
        // The expected rectangle uses the caption's own measured text size, so the check does not
        // depend on font metrics.
        const QRectF expected = c.rect(caption->GetTXTWidth(), caption->GetTXTHeight());
        EXPECT_EQ(QRectF(caption->pos(), caption->size()), expected) << c.pos;
    }
}

// A text the next page gives a pooled text object, beside the first page's
// "Short" at size 14.
struct NextText {
    QByteArray text;
    int size;
};

TEST_F(PageFixture, APooledTextTakesTheSizeOfTheTextTheNextPageGivesIt) {
    // The first case keeps text and size as they were; the others grow the text, the size or both.
    const NextText cases[] = {
        {"Short", 14},
        {"A much longer text than before", 14},
        {"Short", 30},
        {"Longer and larger", 22},
    };
    for (const NextText &c : cases) {
        // Each round starts from the first page, so TEXT_1 and TEXT_2 hold Short at size 14 before
        // page b reassigns them.
        loader.LoadUI(page(QStringLiteral("a.ui"), "",
                           "<Label Text=\"Short\" Size=\"14\"/>"
                           "<Button src=\"b.png\"><Label Text=\"Short\" Size=\"14\" "
                           "Pos=\"1\"/></Button>"));
        loader.LoadUI(page(QStringLiteral("b.ui"), "",
                           "<Label Text=\"" + c.text + "\" Size=\"" + QByteArray::number(c.size) +
                               "\"/><Button src=\"b.png\"><Label Text=\"" + c.text + "\" Size=\"" +
                               QByteArray::number(c.size) + "\" Pos=\"1\"/></Button>"));
        // A fresh auto-sized TextObject gives the extent expected for this text and size.
        TextObject measured;
        measured.setFontSize(c.size);
        measured.setText(QString::fromUtf8(c.text));
        measured.setAutoSize(true);
        const QSizeF extent = measured.size();

        auto *text = object<TextObject>("TEXT_1");
        auto *caption = object<TextObject>("TEXT_2");
        ASSERT_TRUE(text && caption);
        EXPECT_EQ(text->size(), extent) << c.text.constData() << " " << c.size;
        // The Pos 1 caption keeps the picture width of 100 and takes only the height of the text.
        EXPECT_EQ(caption->size(), QSizeF(100, extent.height()))
            << c.text.constData() << " " << c.size;
    }
}

TEST_F(PageFixture, APooledEditShowsTheColourTheNextPageGivesIt) {
    // Colours as the designer writes them: signed ARGB.
    const QRgb red = 0xFFFF0000;
    const QRgb blue = 0xFF0000FF;
    // The pairs cover the same colour twice and both changes; the page is loaded with first and
    // then with next.
    const std::pair<QRgb, QRgb> cases[] = {{red, red}, {red, blue}, {blue, red}};
    for (const auto &[first, next] : cases) {
        for (const QRgb colour : {first, next}) {
            loader.LoadUI(page(QStringLiteral("a.ui"), "",
                               "<Edit Text=\"e\" Width=\"80\" Height=\"30\" Color=\"" +
                                   QByteArray::number(qint32(colour)) + "\"/>"));
        }
        auto *edit = object<QGraphicsProxyWidget>("Edit_1");
        ASSERT_TRUE(edit && edit->widget());
        // Polishing applies the style before the palette is read.
        edit->widget()->ensurePolished();
        EXPECT_EQ(edit->widget()->palette().color(QPalette::Text), QColor(next))
            << QColor(first).name().toStdString() << " then " << QColor(next).name().toStdString();
    }
}

TEST_F(PageFixture, PictureAttributesTakeTheirDefaultsAndLimits) {
    loader.LoadUI(page(QStringLiteral("a.ui"), "",
                       "<Button src=\"b.png\" type=\"3\" MaxAngel=\"0\" value=\"-5\"/>"
                       "<Button src=\"b.png\" type=\"3\" MaxAngel=\"400\" value=\"150\"/>"
                       "<Button src=\"b.png\" type=\"4\" value=\"x\" Height=\"99\"/>"
                       "<Button src=\"b.png\" isMutiTask=\"True\" RichEfect=\"True\" "
                       "NextUI=\"n.ui\"/>"));
    auto *knob1 = object<TmyImage>("IMG_1");
    auto *knob2 = object<TmyImage>("IMG_2");
    auto *slider = object<TmyImage>("IMG_3");
    auto *plain = object<TmyImage>("IMG_4");
    // MaxAngel 0 and 400 both become 300. A knob's value of -5 becomes 0 and 150 is kept, while
    // type 4 with a non-numeric value gets 100.
    EXPECT_EQ(knob1->MaxAngel, 300);
    EXPECT_EQ(knob1->Percent, 0);
    EXPECT_EQ(knob2->MaxAngel, 300);
    EXPECT_EQ(knob2->Percent, 150);
    EXPECT_EQ(slider->Percent, 100);
    EXPECT_EQ(slider->size(), QSizeF(100, 40)) << "Height without Width keeps the picture size";
    // With no type given, the picture is ButtonType 1 and ignores isMutiTask and NextUI. RichEfect
    // still applies, and Alpha2 defaults to 50.
    EXPECT_EQ(plain->ButtonType, 1);
    EXPECT_FALSE(plain->isMutiTask);
    EXPECT_TRUE(plain->NextUI.isEmpty());
    EXPECT_TRUE(plain->isRichEff);
    EXPECT_DOUBLE_EQ(plain->Alpha2, 50);
}

TEST_F(PageFixture, TwoStatePicturesReadTheirStateUnderPageTagAndXmlId) {
    QStringList asked;
    loader.builder().setStateLookup([&asked](const QString &key) {
        asked << key;
        return QStringLiteral("1");
    });
    QByteArray objects;
    for (int i = 1; i < 7; ++i)
        objects += "<Label/>";
    objects += "<Button src=\"b.png\" type=\"2\" Alpha=\"100\" Alpha2=\"30\"/>";
    loader.LoadUI(page(QStringLiteral("a.ui"), "tag=\"3\"", objects));
    // Six Labels before the Button make it XMLID 7, so the single lookup key is the page tag 3
    // followed by 7.
    EXPECT_EQ(asked, QStringList{QStringLiteral("37")});
    auto *toggle = object<TmyImage>("IMG_1");
    // State "1" marks the toggle down, and down uses Alpha2 30, so the opacity is 0.3.
    EXPECT_TRUE(toggle->isDown);
    EXPECT_DOUBLE_EQ(toggle->opacity(), 0.3);
}

TEST_F(PageFixture, EventsRunAfterTheLoadAndOnCloseOnlyWhenTheNextPageExists) {
    // onLoad runs after pageLoaded, and the lower-case onload matches nothing. Page a's onClose
    // waits until a page that exists replaces it.
    const QString a = page(QStringLiteral("a.ui"), "",
                           "<Event Type=\"onLoad\" Task=\"loaded.tsk\"/>"
                           "<Event Type=\"onClose\" Task=\"closed.tsk\"/>"
                           "<Event Type=\"onload\" Task=\"never.tsk\"/>");
    QSignalSpy actions(&loader, &PageLoader::actionRequested);
    QStringList order;
    QObject::connect(&loader, &PageLoader::pageLoaded,
                     [&order] { order << QStringLiteral("loaded"); });
    QObject::connect(&loader, &PageLoader::actionRequested,
                     [&order](const QString &task) { order << task; });

    loader.LoadUI(a);
    EXPECT_EQ(order, (QStringList{QStringLiteral("loaded"), QStringLiteral("loaded.tsk")}));

    // A missing file leaves page a in place, so its onClose stays pending.
    loader.LoadUI(project.path(QStringLiteral("missing.ui")));
    EXPECT_EQ(order.size(), 2) << "no onClose for a page that is not there";

    loader.LoadUI(page(QStringLiteral("b.ui"), "", ""));
    EXPECT_EQ(order.at(2), QStringLiteral("closed.tsk"));
    // Four entries: loaded and loaded.tsk, then closed.tsk and b's own loaded.
    EXPECT_EQ(order.size(), 4);
}

TEST_F(PageFixture, TimersBecomeRecordsAndStandardControlsGetTheirNames) {
    QSignalSpy timerAdded(&loader.builder(), &PageBuilder::timerAdded);
    loader.LoadUI(page(QStringLiteral("a.ui"), "",
                       "<Timer Name=\"T\" Interval=\"3\"/><OButton Name=\"Go\" Text=\"Go\" "
                       "X=\"5\" Y=\"6\" Width=\"80\" Height=\"30\"/><Edit/><Unknown/>"));
    // The Timer becomes a record rather than an item: Interval 3 and XMLID 1, as the first
    // element.
    ASSERT_EQ(loader.timers().myTimerListCount(), 1);
    EXPECT_EQ(loader.timers().myTimerList()[0].interval, 3);
    EXPECT_EQ(loader.timers().myTimerList()[0].XMLID, 1);
    EXPECT_EQ(timerAdded.count(), 1);
    ASSERT_TRUE(named(QStringLiteral("Go")));
    EXPECT_EQ(named(QStringLiteral("Go"))->objectName, QStringLiteral("OButton_1"));
    auto *button = object<QGraphicsProxyWidget>("OButton_1");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->pos(), QPointF(5, 6));
    // An Edit without attributes still gets its generated name Edit_1.
    EXPECT_TRUE(object<QGraphicsProxyWidget>("Edit_1"));
}

TEST_F(PageFixture, HugeNegativeAndManyElementsLoadWithinLimits) {
    QByteArray objects;
    for (int i = 0; i < 3000; ++i)
        objects += "<Label Text=\"t\" X=\"" + QByteArray::number(i) + "\"/>";
    // Extreme values: a Width far beyond the picture, negative Heights and Widths, X at the
    // smallest int, and a negative page width.
    objects += "<Button src=\"b.png\" Width=\"2000000000\" Height=\"-7\" X=\"-2147483648\"/>"
               "<OButton Width=\"-100\" Height=\"99999999\"/>";
    loader.LoadUI(page(QStringLiteral("a.ui"), "Width=\"-5\" Height=\"99999999\"", objects));
    // An out-of-range Width and a negative Height leave the picture at its own 100 x 40.
    EXPECT_EQ(object<TmyImage>("IMG_1")->size(), QSizeF(100, 40));
    auto *button = object<QGraphicsProxyWidget>("OButton_1");
    ASSERT_TRUE(button);
    // The height is kept within 16384 and the width stays non-negative despite Width -100.
    EXPECT_LE(button->size().height(), 16384);
    EXPECT_GE(button->size().width(), 0);
    // The last label's name shows that all 3000 were built.
    EXPECT_TRUE(object<TextObject>("TEXT_3000"));
}

} // namespace
