/*
 * Reads a picture library's index bytes into entries, and derives the description and resolution
 * text shown for each picture.
 */
#include "LibraryIndex.h"

#include <QStringDecoder>

namespace studio::projects {

namespace {

QString decode(const QByteArray &bytes) {
    if (const auto encoding = QStringConverter::encodingForData(bytes)) {
        // A byte-order mark picks the decoder. The mark is removed from the text if decoding
        // leaves it as the first character.
        QStringDecoder decoder(*encoding, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return QStringDecoder(QStringConverter::System).decode(bytes);
}

QString sizeText(const QSize &size) {
    return QString::number(size.width()) + u'x' + QString::number(size.height());
}

} // namespace

QList<LibraryEntry> parseLibraryIndex(const QByteArray &bytes) {
    QList<LibraryEntry> entries;
    for (QString line : decode(bytes).split(u'\n')) {
        line.remove(u'\r');
        const QStringList fields = line.split(u';');
        // Lines whose first field is blank are skipped. Missing fields come back empty from
        // value(), so "door.png" alone gives an empty target and resolution.
        if (fields.value(0).trimmed().isEmpty())
            continue;
        entries.append(
            {fields.value(0).trimmed(), fields.value(1).trimmed(), fields.value(2).trimmed()});
    }
    return entries;
}

QString libraryDescription(const QString &picture) {
    const qsizetype bar = picture.indexOf(u'_');
    // "door_red.png" shows as "door", and a name without "_" shows whole.
    return bar < 0 ? picture : picture.left(bar);
}

QString resolutionText(const QString &given, const QSize &pictureSize) {
    if (given.isEmpty())
        return sizeText(pictureSize);
    // For an 80x60 picture, "" gives "80x60" and "x10" gives "800x600".
    if (given == QLatin1String("x10"))
        return sizeText(pictureSize * 10);
    return given;
}

} // namespace studio::projects
