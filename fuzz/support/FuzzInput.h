#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// The bytes libFuzzer hands over, as a byte array and as UTF-8 text (broken
// sequences become replacement characters, as when a file is read).
inline QByteArray inputBytes(const uint8_t *data, size_t size) {
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

inline QString inputText(const uint8_t *data, size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}
