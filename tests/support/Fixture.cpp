/*
 * Reads a fixture below TEST_FIXTURES_DIR; when it is absent, ADD_FAILURE marks the test failed
 * but lets it go on with empty bytes.
 */
#include "Fixture.h"

#include <QFile>

#include <gtest/gtest.h>

QByteArray fixture(const QString &relativePath) {
    QFile file(QStringLiteral(TEST_FIXTURES_DIR "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no fixture " << relativePath.toStdString();
        return QByteArray();
    }
    return file.readAll();
}
