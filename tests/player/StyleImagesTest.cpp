/*
 * Tests for StyleImages, a fixed set of MaxStyleImages pictures named "StyBTN_" plus their slot
 * number, placed on the page's work area. The fixture puts a 1280 x 720 WorkAreaItem in a scene,
 * points PageLoader and ObjectOperations at a temp project, writes a 30 x 20 res/dot.png and loads
 * the page a.ui, which holds the picture "Lamp". The tests cover new pictures, slot exhaustion and
 * reuse, clones of page pictures, freeing and clearing.
 */
#include "runtime/StyleImages.h"
#include "runtime/ObjectGeometry.h"
#include "runtime/ObjectOperations.h"
#include "runtime/PageLoader.h"
#include "runtime/PageSurface.h"
#include "runtime/SystemChange.h"
#include "runtime/TmyImage.h"

#include "Fixture.h"
#include "TempFolder.h"

#include <QDir>
#include <QGraphicsScene>

#include <gtest/gtest.h>

namespace {

// A page with one picture to clone, and pictures in the project's res folder.
class StyleImagesTest : public ::testing::Test {
protected:
    // Members are built in their declared order: loader and ops need area, and styles needs ops,
    // so area, loader and ops must stay declared before styles.
    StyleImagesTest() : loader(area), ops(loader.pool(), systemChange, area), styles(ops) {
        // Once added, the item belongs to the scene, which deletes it when the scene is destroyed.
        scene.addItem(area);
        area->setSize(QSizeF(1280, 720));
        // The root ends with a slash, and loader and ops get the same one.
        const QString root = project.path() + QLatin1Char('/');
        loader.setProjectRoot(root);
        ops.setProjectRoot(root);
        QDir().mkpath(project.path(QStringLiteral("res")));
        QImage image(QSize(30, 20), QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        image.save(project.path(QStringLiteral("res/dot.png")));
        loader.LoadUI(
            project.write(QStringLiteral("a.ui"), fixture(QStringLiteral("style-images/a.ui"))));
    }

    // Finds a style picture by object name, or nullptr when none has it.
    TmyImage *style(const QString &name) {
        for (TmyImage *image : styles.images()) {
            if (image->objectName() == name)
                return image;
        }
        return nullptr;
    }

    TempFolder project;
    QGraphicsScene scene;
    WorkAreaItem *area = new WorkAreaItem;
    SystemChange systemChange;
    PageLoader loader;
    ObjectOperations ops;
    StyleImages styles;
};

TEST_F(StyleImagesTest, ANewPictureLiesUntouchableOnTopOfThePage) {
    const QString name = styles.Style_NewIMG(QStringLiteral("dot.png"), 15, 25);
    // The first free slot is 0.
    EXPECT_EQ(name, QStringLiteral("StyBTN_0"));
    TmyImage *image = style(name);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->parentItem(), area);
    EXPECT_TRUE(image->isVisible());
    EXPECT_EQ(image->pos(), QPointF(15, 25));
    // The size comes from the picture file, 30 x 20.
    EXPECT_EQ(image->size(), QSizeF(30, 20));
    // Accepts no mouse buttons, so touches reach what lies beneath.
    EXPECT_EQ(image->acceptedMouseButtons(), Qt::NoButton);
    // Being the last child puts it on top of the page.
    EXPECT_EQ(area->childItems().constLast(), image);
}

TEST_F(StyleImagesTest, SlotsRunOutAfterFortyEightAndFreedOnesAreReused) {
    for (int i = 0; i < StyleImages::MaxStyleImages; ++i)
        EXPECT_EQ(styles.Style_NewIMG(QStringLiteral("dot.png"), 0, 0),
                  QStringLiteral("StyBTN_") + QString::number(i));
    // With every slot used, a new picture and a clone both return an empty name.
    EXPECT_EQ(styles.Style_NewIMG(QStringLiteral("dot.png"), 0, 0), QString());
    EXPECT_EQ(styles.Style_CloneIMG(QStringLiteral("Lamp")), QString());

    // Rotates slot 5 so the test can check that freeing resets the rotation.
    ops.ChangeObjRotationAngle(QStringLiteral("StyBTN_5"), 45);
    EXPECT_TRUE(styles.Style_FreeIMG(QStringLiteral("StyBTN_5")));
    EXPECT_FALSE(style(QStringLiteral("StyBTN_5"))->isVisible());
    EXPECT_DOUBLE_EQ(style(QStringLiteral("StyBTN_5"))->rotation(), 0);
    // Freed slot 5 is now the lowest free slot, so it is reused.
    EXPECT_EQ(styles.Style_NewIMG(QStringLiteral("dot.png"), 0, 0), QStringLiteral("StyBTN_5"));
    // A page object that is not a style picture cannot be freed.
    EXPECT_FALSE(styles.Style_FreeIMG(QStringLiteral("Lamp")));
}

TEST_F(StyleImagesTest, AClonePaintsTheSourcesPictureAtItsPlace) {
    // Scales the source so the test can check that clones start unscaled.
    ops.ChangeOBJscal(QStringLiteral("Lamp"), 3, 3);
    // A lowercase name and the name "IMG_1" both reach the "Lamp" picture, since both clones are
    // checked against its picture.
    const QString first = styles.Style_CloneIMG(QStringLiteral("lamp"));
    const QString second = styles.Style_CloneIMG(QStringLiteral("IMG_1"));
    auto *source = qobject_cast<TmyImage *>(ops.namedObject(QStringLiteral("Lamp")));
    for (const QString &name : {first, second}) {
        TmyImage *clone = style(name);
        ASSERT_TRUE(clone) << name.toStdString();
        EXPECT_EQ(clone->picture(), source->picture());
        EXPECT_EQ(clone->pos(), QPointF(7, 8));
        EXPECT_EQ(clone->size(), QSizeF(60, 40));
        EXPECT_EQ(clone->ButtonType, 2);
        EXPECT_TRUE(clone->isButton);
        EXPECT_TRUE(clone->transform().isIdentity()) << "a clone starts unscaled";
    }
    EXPECT_DOUBLE_EQ(style(first)->rotation(), 0) << "the very first slot keeps its own turn";
    EXPECT_DOUBLE_EQ(style(second)->rotation(), 30);
    // Both of these names are expected to give no clone.
    EXPECT_EQ(styles.Style_CloneIMG(QStringLiteral("Title")), QString());
    EXPECT_EQ(styles.Style_CloneIMG(QStringLiteral("Nobody")), QString());
}

TEST_F(StyleImagesTest, ClearingFreesEverySlotAndEmptiesItsPicture) {
    styles.Style_NewIMG(QStringLiteral("dot.png"), 0, 0);
    styles.Style_NewIMG(QStringLiteral("dot.png"), 0, 0);
    // After clearing, every slot is hidden, has a null picture and a negative ButtonType.
    styles.Style_ClearALL();
    for (const TmyImage *image : styles.images()) {
        EXPECT_FALSE(image->isVisible());
        EXPECT_TRUE(image->picture().isNull());
        EXPECT_LT(image->ButtonType, 0);
    }
    // A missing file still takes slot 0, with a null picture.
    EXPECT_EQ(styles.Style_NewIMG(QStringLiteral("missing.png"), 0, 0), QStringLiteral("StyBTN_0"));
    EXPECT_TRUE(style(QStringLiteral("StyBTN_0"))->picture().isNull());
}

} // namespace
