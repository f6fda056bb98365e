#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a file of tests/fixtures, such as "mainform/index.ui"; a
// missing fixture fails the test that asks for it.
QByteArray fixture(const QString &relativePath);
