/*
 * Drives image buttons of the push, two-state, knob, slider and level kinds. ImageButtons receives
 * down, move and up touches and dispatches them by kind to handlers that keep drag state in
 * m_state between calls. A move only acts after its matching down, and the up ends the drag. Moves
 * return the button's new percent. The free functions set a button from a received value, redraw
 * partial pictures from a cached original, and build the parameter strings sent for a button.
 */
#include "ImageButtons.h"

#include "TmyImage.h"
#include "draw/ImageFunctions.h"
#include "draw/SizeLimits.h"
#include "page/ImageElements.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

using page::ButtonKind;

// Halves round to even, as everywhere in the project's numbers.
int rounded(double v) {
    // lrint rounds to nearest in the default rounding mode, so 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::lrint(v));
}

TmyImage *parentImage(const TmyImage *img) {
    return qobject_cast<TmyImage *>(img->parentObject());
}

// The item holding the page's objects: the parent, or for a button on its
// background picture, the background's parent.
QGraphicsItem *pageHolder(const TmyImage *img) {
    QGraphicsItem *holder = img->parentItem();
    // Climbing past every TmyImage ancestor lets a button sitting on a background reach the page
    // item. The result is null when there is no other ancestor.
    while (holder && dynamic_cast<TmyImage *>(holder))
        holder = holder->parentItem();
    return holder;
}

bool isHorizontal(const TmyImage *img) {
    // A square object counts as horizontal.
    return img->size().height() <= img->size().width();
}

void setAlpha(TmyImage *img, qreal percent) {
    // Alpha is a percentage, so 40 becomes an opacity of 0.4.
    img->setOpacity(percent / 100);
}

bool hasAlpha(const TmyImage *img, qreal percent) {
    // Opacity is compared within a tolerance because it is a real number obtained by division.
    return std::abs(img->opacity() - percent / 100) < 1e-6;
}

// The grab angle of a point on a knob, growing clockwise on screen like the
// knob's rotation. The point is in the knob's own turned coordinates, so
// adding the change of this angle to the rotation makes the knob follow the
// finger exactly.
double grabAngle(const TmyImage *img, double x, double y) {
    const double dx = x - img->size().width() / 2;
    const double dy = y - img->size().height() / 2;
    // A point straight below the centre gives 0, and one straight to its left gives π/2.
    return std::atan2(-dx, dy);
}

// The text as a number; `fallback` when it is not one.
double numberOr(const QString &txt, double fallback) {
    bool ok = false;
    const double v = txt.toDouble(&ok);
    return ok ? v : fallback;
}

// The untouched picture: kept on first use, restored from then on.
QImage originalPicture(TmyImage *img) {
    // The picture is cached only the first time, so every later partial draw starts from the full
    // picture and not from an already cut one.
    if (!img->CacheBitmap || img->CacheBitmap->isNull())
        img->CacheBitmap = img->picture();
    return *img->CacheBitmap;
}

// "1" when the slider's track lies flat.
QString ori(const TmyImage *img) {
    const TmyImage *track = parentImage(img);
    // With no track, or a square one, this gives "0".
    return track && track->size().height() < track->size().width() ? QStringLiteral("1")
                                                                   : QStringLiteral("0");
}

// Position and rotation with "." whatever the locale: the controller parses them.
QString placement(const TmyImage *img) {
    // Example: position (12.5, 3) and rotation 45 give "&x=12.5000&y=3.0000&ag=45.00".
    return QString::asprintf("&x=%0.4f&y=%0.4f&ag=%0.2f", img->pos().x(), img->pos().y(),
                             img->rotation());
}

} // namespace

void ImageButtons::DemoButtonDown(TmyImage *img, double x, double y) {
    switch (img->kind()) {
    case ButtonKind::Push:
        // A two-state button does nothing on down; it toggles on the up.
        setAlpha(img, img->Alpha2);
        break;
    case ButtonKind::Knob:
        IMGAngleMouseDown(img, x, y);
        break;
    case ButtonKind::Slider:
        SliderMouseDown(img, x, y);
        break;
    case ButtonKind::Level:
        ShowImgPartMouseDown(img, x, y);
        break;
    default:
        break;
    }
}

int ImageButtons::DemoButtonMove(TmyImage *img, double x, double y) {
    switch (img->kind()) {
    case ButtonKind::Knob:
        return IMGAngleMouseMove(img, x, y);
    case ButtonKind::Slider:
        return SliderMouseMove(img, x, y);
    case ButtonKind::Level:
        return ShowImgPartMouseMove(img, x, y);
    default:
        // Kinds with no drag report 0.
        return 0;
    }
}

void ImageButtons::DemoButtonUP(TmyImage *img, double x, double y) {
    switch (img->kind()) {
    case ButtonKind::Push:
        setAlpha(img, img->Alpha1);
        break;
    case ButtonKind::TwoState:
        if (img->GroupTag.isEmpty()) {
            // The choice is judged from the current opacity, and isDown then follows the new
            // opacity.
            setAlpha(img, hasAlpha(img, img->Alpha2) ? img->Alpha1 : img->Alpha2);
            img->isDown = hasAlpha(img, img->Alpha2);
        } else {
            // A grouped button acts like a radio button among the images under the page holder.
            UpdateGroupButton(img, pageHolder(img));
        }
        break;
    case ButtonKind::Knob:
        IMGAngleMouseUP();
        break;
    case ButtonKind::Slider:
        SliderMouseUP();
        break;
    case ButtonKind::Level:
        ShowImgPartMouseUp(x, y);
        break;
    default:
        break;
    }
}

void ImageButtons::UpdateGroupButton(TmyImage *img, QGraphicsItem *target) {
    if (img->GroupTag.isEmpty() || !target)
        return;
    const QList<QGraphicsItem *> children = target->childItems();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto *child = dynamic_cast<TmyImage *>(*it);
        if (!child)
            continue;
        // A button may sit on its own background picture.
        TmyImage *member = child;
        const QList<QGraphicsItem *> grandChildren = child->childItems();
        if (!grandChildren.isEmpty()) {
            // Only the first child is looked at. When it is an image, it stands for its parent in
            // the group check.
            if (auto *onBackground = dynamic_cast<TmyImage *>(grandChildren.first()))
                member = onBackground;
        }
        if (member->GroupTag == img->GroupTag) {
            setAlpha(member, member->Alpha1);
            member->isDown = false;
            member->update();
        }
    }
    // The touched button matches its own tag, so the loop resets it along with the rest; it is
    // then marked down here.
    setAlpha(img, img->Alpha2);
    img->isDown = true;
}

void ImageButtons::IMGAngleMouseDown(TmyImage *img, double x, double y) {
    m_state.RotState = true;
    m_state.RotaLastPercent = 0;
    setAlpha(img, img->Alpha2);
    // Later moves measure their turn against this angle.
    m_state.StartTheta = grabAngle(img, x, y);
}

int ImageButtons::IMGAngleMouseMove(TmyImage *img, double x, double y) {
    if (!m_state.RotState)
        return 0;
    // Radians become degrees. Example: a change of π/6 is 30°, so a knob at 40° would go to 70°.
    const double delta = (grabAngle(img, x, y) - m_state.StartTheta) * 180 / M_PI;
    const double turned = img->rotation() + delta;
    // A turn beyond MaxAngel + 1 or down to 0 is refused, so dragging never reaches exactly 0.
    // Re-basing the grab lets the knob move again as soon as the finger turns back.
    if (turned > img->MaxAngel + 1 || turned <= 0) {
        // At an end: the knob stays and the grab starts again from here.
        m_state.StartTheta = grabAngle(img, x, y);
    } else {
        img->setRotation(turned);
    }
    TmyImage *background = parentImage(img);
    if (img->isRichEff && background)
        IMGAngleMoveCutBg(background, rounded(img->rotation()));
    // Example: with MaxAngel 270 and rotation 135, Percent is 50. A MaxAngel of 0 gives 0 instead
    // of a division.
    img->Percent = img->MaxAngel > 0 ? rounded(img->rotation() / img->MaxAngel * 100) : 0;
    img->update();
    return img->Percent;
}

void ImageButtons::IMGAngleMouseUP() {
    if (!m_state.RotState)
        return;
    m_state.RotState = false;
    m_state.StartTheta = 0;
    // The opacity is restored on whatever image m_state.currentIMG holds, not on a knob passed in.
    if (m_state.currentIMG)
        setAlpha(m_state.currentIMG, m_state.currentIMG->Alpha1);
}

void ImageButtons::SliderMouseDown(TmyImage *, double x, double y) {
    // Only the grab point is recorded, so the thumb does not jump on touch.
    m_state.sliderDownX = x;
    m_state.sliderDownY = y;
    m_state.SliderCanMove = true;
}

int ImageButtons::SliderMouseMove(TmyImage *img, double x, double y) {
    if (!m_state.SliderCanMove)
        return 0;
    QPointF to = img->pos();
    int value = 0;
    TmyImage *track = parentImage(img);
    if (!track) {
        // With no track the thumb moves only sideways, with no upper bound, and its value stays 0.
        to.setX(std::max(0.0, img->x() + x - m_state.sliderDownX));
    } else if (isHorizontal(track)) {
        const double len = track->size().width() - img->size().width();
        to.setX(std::clamp(img->x() + x - m_state.sliderDownX, 0.0, std::max(len, 0.0)));
        // Example: a track 300 wide and a thumb 50 wide give len 250. x = 125 gives 50, and x =
        // 124 truncates 49.6 to 49.
        value = len > 0 ? static_cast<int>(to.x() / len * 100) : 0;
        if (img->isRichEff)
            ShowImgPart(track, value, 1);
    } else {
        const double len = track->size().height() - img->size().height();
        to.setY(std::clamp(img->y() + y - m_state.sliderDownY, 0.0, std::max(len, 0.0)));
        // The vertical value is inverted so the top reads 100: y = 0 gives 100 and y = len gives
        // 0.
        value = 100 - (len > 0 ? static_cast<int>(to.y() * 100 / len) : 0);
        if (img->isRichEff)
            ShowImgPart(track, value, 3);
    }
    value = std::min(value, 100);
    img->Percent = value;
    img->setPos(to);
    return value;
}

void ImageButtons::SliderMouseUP() {
    m_state.SliderCanMove = false;
}

void ImageButtons::ShowImgPartMouseDown(TmyImage *, double x, double y) {
    m_state.SliderShowPartLastX = x;
    m_state.SliderShowPartLastY = y;
    m_state.SliderShowPartImgPressed = true;
}

int ImageButtons::ShowImgPartMouseMove(TmyImage *img, double x, double y) {
    if (!m_state.SliderShowPartImgPressed)
        return 0;
    // Values are truncated during the drag.
    const int value = showLevelAt(img, x, y, false);
    m_state.SliderShowPartLastX = x;
    m_state.SliderShowPartLastY = y;
    return value;
}

void ImageButtons::ShowImgPartMouseUp(double x, double y) {
    // An x of -1 or less ends the drag without a final draw.
    if (x > -1 && m_state.currentIMG)
        showLevelAt(m_state.currentIMG, x, y, true);
    m_state.SliderShowPartImgPressed = false;
}

int ImageButtons::showLevelAt(TmyImage *img, double x, double y, bool roundVertical) {
    int value = 0;
    if (isHorizontal(img)) {
        // Example: width 200 and x 50 give 25. ShowImgPart receives the raw value; only the
        // returned value is clamped to 0..100.
        value = static_cast<int>(x * 100 / img->size().width());
        ShowImgPart(img, value, 1);
    } else {
        const double exact = 100 - y * 100 / img->size().height();
        // Example: height 300 and y 100 give 66.67, which reads 66 while moving and 67 on release.
        value = roundVertical ? rounded(exact) : static_cast<int>(exact);
        ShowImgPart(img, value, 3);
    }
    return std::clamp(value, 0, 100);
}

void SetButtonStatus(TmyImage *img, const QString &txt, int percent) {
    switch (img->kind()) {
    case ButtonKind::TwoState:
        // Any positive percent counts as down.
        setAlpha(img, percent > 0 ? img->Alpha2 : img->Alpha1);
        img->isDown = percent > 0;
        break;
    case ButtonKind::Knob:
        ChangeCircleButtonValue(img, percent, txt);
        break;
    case ButtonKind::Slider:
        SetSliderPercent(img, percent, -1, -1, txt);
        // This overwrites whatever Percent the stop computation set.
        img->Percent = percent;
        break;
    case ButtonKind::Level:
        // A level outside 0..100 is ignored entirely.
        if (percent >= 0 && percent <= 100) {
            ShowImgPart(img, percent, 1);
            img->Percent = percent;
        }
        break;
    default:
        break;
    }
}

void ChangeCircleButtonValue(TmyImage *img, int percent, const QString &txt) {
    // A text that is not a number gives -1. When the limited angle is negative, the percent is
    // turned into a rotation instead.
    double angle = draw::limits::angle(numberOr(txt, -1));
    if (angle < 0)
        angle = page::knobRotation(percent, img->MaxAngel);
    img->setRotation(angle);
    img->Percent = percent;
    TmyImage *background = parentImage(img);
    if (img->isRichEff && background)
        IMGAngleMoveCutBg(background, rounded(angle));
}

void SetSliderPercent(TmyImage *thumb, int percent, double x, double y, const QString &txt) {
    TmyImage *track = parentImage(thumb);
    const page::SliderStop stop = page::sliderStop(
        track ? std::optional<QSizeF>(track->size()) : std::nullopt, thumb->size(), percent, x, y);
    if (stop.percent)
        thumb->Percent = *stop.percent;
    const double v = numberOr(txt, -1);
    // A numeric text above -1 sets the position directly, whatever the percent says.
    const qreal place = v > -1 ? v : stop.offset;
    if (stop.horizontal)
        thumb->setX(place);
    else
        thumb->setY(place);
    if (track && thumb->isRichEff)
        ShowImgPart(track, thumb->Percent, stop.horizontal ? 1 : 3);
}

void ShowImgPart(TmyImage *img, int p, int) {
    QImage picture = originalPicture(img);
    // The object's shape decides how it fills, whatever the caller asked for.
    const bool upright = img->size().width() < img->size().height();
    // Percent becomes whatever ShowPart returns, not p itself.
    img->Percent = Image_functions::ShowPart(picture, p, upright);
    img->setPicture(picture);
}

void IMGAngleMoveCutBg(TmyImage *bgIMG, int angle) {
    // A null picture is skipped before any cache is made.
    if (bgIMG->picture().isNull())
        return;
    QImage picture = originalPicture(bgIMG);
    Image_functions::ClearPolyByAngle(picture, angle);
    bgIMG->setPicture(picture);
}

QString GetButtonPara(const TmyImage *img, const QString &name) {
    const QString kind = QString::number(img->ButtonType);
    switch (img->kind()) {
    case ButtonKind::TwoState:
        // Example: a down button named "lamp" gives "1&bt=" followed by its ButtonType number,
        // then "&name=lamp".
        return (img->isDown ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral("&bt=") +
               kind + QStringLiteral("&name=") + name;
    case ButtonKind::Knob:
        return QString::number(img->Percent) + placement(img) + QStringLiteral("&bt=") + kind +
               QStringLiteral("&name=") + name;
    case ButtonKind::Slider:
    case ButtonKind::Level:
        return QString::number(img->Percent) + placement(img) + QStringLiteral("&bt=") + kind +
               QStringLiteral("&ori=") + ori(img) + QStringLiteral("&name=") + name;
    default:
        return QString();
    }
}

QString GetMovePara(const TmyImage *img, int value, const QString &name) {
    // Knobs and levels report ori "0" here, while GetButtonPara works out ori for levels. The
    // string ends with a carriage return.
    const QString orientation = img->kind() == ButtonKind::Slider ? ori(img) : QStringLiteral("0");
    return QString::number(value) + placement(img) + QStringLiteral("&bt=") +
           QString::number(img->ButtonType) + QStringLiteral("&ori=") + orientation +
           QStringLiteral("&name=") + name + QLatin1Char('\r');
}
