/*
 * Keeps a graphics scene that holds one work area item. It resizes that area whenever a followed
 * builder asks to fit a page, and renders the scene into an offscreen picture. follow has to be
 * connected before the builder reads a page, or that page's fit request is missed.
 */
#include "PageScene.h"

#include "page/PageSettings.h"
#include "runtime/PageBuilder.h"
#include "runtime/PageSurface.h"
#include "runtime/ScreenFit.h"

#include <QImage>
#include <QPainter>

namespace {

// Every page is fitted to this fixed 320 by 240 screen and drawn on it.
const QSize Screen(320, 240);

} // namespace

PageScene::PageScene() : m_area(new WorkAreaItem) {
    m_scene.addItem(m_area);
}

void PageScene::follow(PageBuilder &builder) {
    QObject::connect(&builder, &PageBuilder::fitRequested,
                     [this](const page::PageSettings &settings, const QString &) {
                         const FitResult fit = ScalToScreen(settings.width, settings.height, Screen,
                                                            1, settings.stretch);
                         // The scene rect follows the area's new bounds, so render maps exactly
                         // the page onto the picture.
                         m_area->setSize(fit.targetSize);
                         m_scene.setSceneRect(m_area->boundingRect());
                     });
}

void PageScene::draw() {
    // The picture is dropped after drawing: only the drawing itself is exercised.
    QImage screen(Screen, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::black);
    QPainter painter(&screen);
    m_scene.render(&painter);
}
