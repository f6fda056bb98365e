/*
 * Checks KeyValueStore's case-insensitive keys, its removal of lines with empty values, its UTF-8
 * CRLF file format under the name user.<name>.kv, and how loading and saving behave when they
 * fail.
 */
#include "store/KeyValueStore.h"

#include "TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(KeyValueStore, KeysIgnoreCaseAndEmptyValuesRemoveTheirLine) {
    KeyValueStore store;
    store.setValue(QStringLiteral("Lamp"), QStringLiteral("1"));
    store.setValue(QStringLiteral("37"), QStringLiteral("0"));
    EXPECT_EQ(store.value(QStringLiteral("LAMP")), QStringLiteral("1"));

    // Setting a key again in another case keeps the line where it was but takes the new spelling,
    // so the line reads "lamp=a=b". Only the first '=' separates key from value.
    store.setValue(QStringLiteral("lamp"), QStringLiteral("a=b"));
    EXPECT_EQ(store.lines(), (QStringList{QStringLiteral("lamp=a=b"), QStringLiteral("37=0")}));
    EXPECT_EQ(store.value(QStringLiteral("Lamp")), QStringLiteral("a=b"));

    store.setValue(QStringLiteral("LAMP"), QString());
    EXPECT_EQ(store.lines(), QStringList{QStringLiteral("37=0")});
    EXPECT_EQ(store.value(QStringLiteral("lamp")), QString());
    // Removing a key that is not present is a no-op.
    store.setValue(QStringLiteral("missing"), QString());
    EXPECT_EQ(store.lines().size(), 1);
}

TEST(KeyValueStore, ANamedStoreSurvivesASaveAndALoad) {
    TempFolder folder;
    const QString file = KeyValueStore::fileFor(folder.path(), QStringLiteral("scene"));
    EXPECT_TRUE(file.endsWith(QStringLiteral("/user.scene.kv")));

    KeyValueStore store;
    store.setValue(QStringLiteral("Lamp"), QStringLiteral("1"));
    // The "[#13*#]" markers are saved exactly as written, so the file holds a single line for this
    // entry.
    store.setValue(QStringLiteral("名"), QStringLiteral("a=b[#13*#][#10*#]c"));
    ASSERT_TRUE(store.saveTo(file));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(),
              QByteArray("Lamp=1\r\n") + QStringLiteral("名=a=b[#13*#][#10*#]c\r\n").toUtf8());

    KeyValueStore restored;
    // This entry is gone after loadFrom, so a load replaces the store's contents rather than
    // merging into them.
    restored.setValue(QStringLiteral("old"), QStringLiteral("gone"));
    ASSERT_TRUE(restored.loadFrom(file));
    EXPECT_EQ(restored.lines(), store.lines());
    EXPECT_EQ(restored.value(QStringLiteral("lamp")), QStringLiteral("1"));
}

TEST(KeyValueStore, AMissingFileLoadsNothingAndAFailedSaveLeavesNoPiece) {
    TempFolder folder;
    KeyValueStore store;
    store.setValue(QStringLiteral("kept"), QStringLiteral("yes"));
    EXPECT_FALSE(store.loadFrom(folder.path(QStringLiteral("user.none.kv"))));
    // A failed load leaves the existing entries in place.
    EXPECT_EQ(store.value(QStringLiteral("kept")), QStringLiteral("yes"));

    // The path runs through a plain file, so the folder cannot be made. saveTo must then fail with
    // an error text and leave no file behind.
    const QString blocked =
        folder.write(QStringLiteral("file"), "x") + QStringLiteral("/user.a.kv");
    QString error;
    EXPECT_FALSE(store.saveTo(blocked, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(blocked));
}

} // namespace
