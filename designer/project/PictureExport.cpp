/*
 * Turns a rich-rect look into a picture. paintSample draws the optional shadow, then the glow,
 * then the shape. renderSample does this into a transparent image scaled by the pixel scale, and
 * savePicture writes the result as JPEG or PNG.
 */
#include "PictureExport.h"

#include "base/Messages.h"
#include "draw/SizeLimits.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace studio::picture {

namespace {

// The shadow falls towards the lower right.
constexpr qreal ShadowDirection = 45;
// How far a softness of 1 blurs the shadow, in pixels.
constexpr qreal ShadowBlurPerSoftness = 4;
constexpr qreal MaxShadowBlur = 40;

void paintShadow(QPainter &painter, const draw::RichRectLook &look, const Shadow &shadow) {
    const qreal angle = qDegreesToRadians(ShadowDirection);
    QColor colour = QColor::fromRgba(shadow.colour);
    // Opacity, clamped to 0..1, scales the colour's own alpha: an alpha of 200 at opacity 0.5
    // gives 100.
    colour.setAlphaF(colour.alphaF() * std::clamp<qreal>(shadow.opacity, 0, 1));
    // Example: softness 3 blurs 12 pixels, while softness 20 would give 80 and is held at 40.
    const qreal blur = std::clamp<qreal>(shadow.softness * ShadowBlurPerSoftness, 0, MaxShadowBlur);
    painter.save();
    // Moves the shadow by its distance along 45°: a distance of 10 shifts it about 7.07 right and
    // 7.07 down.
    painter.translate(shadow.distance * std::cos(angle), shadow.distance * std::sin(angle));
    if (blur > 0) {
        // The shape blurred all over its width: a halo in the shadow's colour.
        draw::RichRectLook halo = look;
        draw::setGlow(halo, blur, colour.rgba(), true);
        halo.glowSoftness = std::numeric_limits<qreal>::max();
        draw::GlowCache().paint(painter, halo);
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(QPointF(0, 0), look.size), look.radius, look.radius);
    }
    painter.restore();
}

} // namespace

int drawnSide(qint64 typed) {
    return int(std::clamp<qint64>(typed, 1, qint64(draw::limits::MaxExtent)));
}

// Each axis shrinks only when the sample exceeds the area, and the smaller factor wins, so the
// preview never grows. Example: 400×200 in 200×200 gives 0.5.
qreal previewScale(const QSizeF &sample, const QSizeF &area) {
    const qreal sx = sample.width() <= area.width() ? 1 : area.width() / sample.width();
    const qreal sy = sample.height() <= area.height() ? 1 : area.height() / sample.height();
    return std::min(sx, sy);
}

// Example: 64×32 with tag 3 and pixel scale 2 gives "img_64x32_3@2x"; a pixel scale of 1 or less
// adds no suffix.
QString proposedName(const QSize &size, int tag, int pixelScale) {
    const QString name =
        QStringLiteral("img_%1x%2_%3").arg(size.width()).arg(size.height()).arg(tag);
    return pixelScale > 1 ? name + QStringLiteral("@%1x").arg(pixelScale) : name;
}

void paintSample(QPainter &painter, const Sample &sample) {
    draw::RichRectLook look = sample.look;
    if (!sample.textShown)
        look.caption.text.clear();
    if (sample.shadow.on)
        paintShadow(painter, look, sample.shadow);
    draw::GlowCache().paint(painter, look);
    draw::paintRichRect(painter, look);
}

QImage renderSample(const Sample &sample) {
    const QSizeF size = draw::limits::size(sample.look.size);
    // A pixel scale below 1 counts as 1, and the image is at least 1×1. Example: a 100×50 look at
    // scale 2 gives a 200×100 image painted at scale 2.
    const QSizeF pixels = draw::limits::size(size * std::max(1, sample.pixelScale));
    QImage picture(std::max(1, qRound(pixels.width())), std::max(1, qRound(pixels.height())),
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!size.isEmpty())
        painter.scale(picture.width() / size.width(), picture.height() / size.height());
    paintSample(painter, sample);
    return picture;
}

bool savePicture(const QImage &picture, const QString &path, QString *error) {
    // Only a jpg or jpeg suffix gives JPEG; any other path is written as PNG.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    QImage written = picture;
    if (jpeg) {
        // JPEG keeps no transparency: what shows through is white.
        written = QImage(picture.size(), QImage::Format_RGB32);
        written.fill(Qt::white);
        QPainter painter(&written);
        painter.drawImage(0, 0, picture);
    }
    // QSaveFile replaces the file only on commit, so a failed write leaves the old picture in
    // place.
    QSaveFile file(path);
    QImageWriter writer(&file, jpeg ? QByteArrayLiteral("jpg") : QByteArrayLiteral("png"));
    if (!file.open(QIODevice::WriteOnly) || !writer.write(written) || !file.commit()) {
        *error = ui(messages::picture::NotSaved)
                     .arg(QDir::toNativeSeparators(path),
                          writer.error() != QImageWriter::UnknownError ? writer.errorString()
                                                                       : file.errorString());
        return false;
    }
    return true;
}

} // namespace studio::picture
