/*
 * Tests for AppConfig, which reads and writes the player's sectioned key=value settings file. The
 * key table pairs each file key with a getter wrapped by reader(), its default, and an optional
 * setter wrapped by writer() with the value expected back after a save. Most tests write a raw
 * file with writeConfig() or TempFolder::write(), build a fresh AppConfig on it, and compare each
 * getter's result through the same string form. Saving always goes through sync(), and the saved
 * text is read back with fileText() and fileLines().
 */
#include "runtime/AppConfig.h"

#include "TempFolder.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Each getter's return type picks one of these overloads, so every key, whatever its type, is
// compared as a plain string.
std::string shown(bool on) {
    return on ? "true" : "false";
}
std::string shown(int value) {
    return std::to_string(value);
}
std::string shown(std::optional<int> value) {
    return value ? std::to_string(*value) : "absent";
}
// Lowercase hex without zero padding: 0xFFDC143C becomes "ffdc143c".
std::string shown(uint32_t argb) {
    return QString::number(argb, 16).toStdString();
}
std::string shown(const QString &text) {
    return text.toStdString();
}
// The enum is shown as its number, so ConnectionMode::Both is expected as "3" in the table.
std::string shown(ConnectionMode mode) {
    return std::to_string(int(mode));
}

// T is deduced from the getter's return type, and that type chooses which shown() overload renders
// the value.
template <typename T>
std::function<std::string(const AppConfig &)> reader(T (AppConfig::*get)() const) {
    return [get](const AppConfig &config) { return shown((config.*get)()); };
}

// T and V are separate so the stored value only needs to convert to the setter's parameter type
// when applied, for example a QString literal or an unsigned literal.
template <typename T, typename V>
std::function<void(AppConfig &)> writer(void (AppConfig::*set)(T), V value) {
    return [set, value](AppConfig &config) { (config.*set)(value); };
}

enum class Kind { Flag, Number, Text };

struct Key {
    QString name; // section/key as in the file
    Kind kind;
    std::function<std::string(const AppConfig &)> read;
    // What read yields when the file is missing or the stored value cannot be parsed.
    std::string defaultValue;
    std::function<void(AppConfig &)> write; // empty: the player never writes the key
    // What read yields after write, sync and a fresh read; unused when write is empty.
    std::string writtenValue;
};

const std::vector<Key> &keys() {
    // Left and top are written together.
    const auto setPosition = [](AppConfig &config) { config.setPosition(-40, 1080); };
    // A function-local static, so the table is built on the first call and reused by every test.
    static const std::vector<Key> table = {
        {u"position/fullscreen"_s, Kind::Flag, reader(&AppConfig::fullscreen), "true",
         writer(&AppConfig::setFullscreen, false), "false"},
        {u"position/x"_s, Kind::Number, reader(&AppConfig::x), "absent", setPosition, "-40"},
        {u"position/y"_s, Kind::Number, reader(&AppConfig::y), "absent", setPosition, "1080"},
        {u"System/Title"_s,
         Kind::Text,
         reader(&AppConfig::title),
         "Varnex Control Systems",
         {},
         ""},
        {u"System/ShowDebugData"_s, Kind::Flag, reader(&AppConfig::showDebugData), "false",
         writer(&AppConfig::setShowDebugData, true), "true"},
        {u"System/isShowTcpStatus"_s, Kind::Flag, reader(&AppConfig::isShowTcpStatus), "true",
         writer(&AppConfig::setIsShowTcpStatus, false), "false"},
        {u"System/isStretchFullScreen"_s, Kind::Flag, reader(&AppConfig::isStretchFullScreen),
         "false", writer(&AppConfig::setIsStretchFullScreen, true), "true"},
        {u"System/isUserIP"_s, Kind::Flag, reader(&AppConfig::isUserIP), "true",
         writer(&AppConfig::setIsUserIP, false), "false"},
        {u"System/isUserPort"_s, Kind::Flag, reader(&AppConfig::isUserPort), "true",
         writer(&AppConfig::setIsUserPort, false), "false"},
        {u"System/UserServerIP"_s, Kind::Text, reader(&AppConfig::userServerIP), "192.168.20.1",
         writer(&AppConfig::setUserServerIP, u"10.0.0.7"_s), "10.0.0.7"},
        {u"System/UserServerPort"_s, Kind::Text, reader(&AppConfig::userServerPort), "8800",
         writer(&AppConfig::setUserServerPort, u"9900"_s), "9900"},
        {u"control/mode"_s, Kind::Number, reader(&AppConfig::mode), "1",
         writer(&AppConfig::setMode, ConnectionMode::Both), "3"},
        {u"UI/StatusColor"_s, Kind::Number, reader(&AppConfig::statusColor), "ffdc143c",
         writer(&AppConfig::setStatusColor, 0xFF00FF00u), "ff00ff00"},
        {u"UI/Angle"_s, Kind::Number, reader(&AppConfig::angle), "0",
         writer(&AppConfig::setAngle, 90), "90"},
        {u"im/username"_s, Kind::Text, reader(&AppConfig::imUsername), "",
         writer(&AppConfig::setImUsername, u"操作员"_s), "操作员"},
        {u"im/password"_s, Kind::Text, reader(&AppConfig::imPassword), "",
         writer(&AppConfig::setImPassword, u"p@ss, word"_s), "p@ss, word"},
        {u"im/DeviceID"_s, Kind::Text, reader(&AppConfig::imDeviceID), "",
         writer(&AppConfig::setImDeviceID, u"D-0042"_s), "D-0042"},
        {u"im/Server"_s, Kind::Text, reader(&AppConfig::imServer), "",
         writer(&AppConfig::setImServer, u"127.0.0.1"_s), "127.0.0.1"},
    };
    return table;
}

// Linear search by exact name. An unknown name throws with that name as the message, so a mistyped
// case fails the test instead of reading some other key.
const Key &key(const QString &name) {
    for (const Key &candidate : keys()) {
        if (candidate.name == name)
            return candidate;
    }
    throw std::invalid_argument(name.toStdString());
}

// A file holding only the given key, in its section.
QString writeConfig(const TempFolder &folder, const QString &name, const QString &value) {
    // The part before the first '/' becomes the section and the rest the key: "UI/StatusColor"
    // with "-1" writes "[UI]\nStatusColor=-1\n". The value goes in unescaped.
    const QString section = name.section(u'/', 0, 0);
    const QString entry = name.section(u'/', 1);
    return folder.write(u"AppConfig.dat"_s,
                        (u'[' + section + u"]\n"_s + entry + u'=' + value + u'\n').toUtf8());
}

std::string fileText(const QString &path) {
    QFile file(path);
    // A missing or unopenable file reads as empty text, and fileLines then returns one empty line.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

std::vector<std::string> fileLines(const QString &path) {
    std::vector<std::string> lines;
    for (const QString &line : QString::fromStdString(fileText(path)).split(u'\n'))
        lines.push_back(line.toStdString());
    return lines;
}

} // namespace

// Constructing and reading alone must not create the file.
TEST(AppConfig, EveryKeyHasItsDefaultWhenTheFileIsMissing) {
    TempFolder folder;
    const QString path = folder.path(u"AppConfig.dat"_s);
    const AppConfig config(path);
    for (const Key &k : keys()) {
        SCOPED_TRACE(k.name.toStdString());
        EXPECT_EQ(k.read(config), k.defaultValue);
    }
    EXPECT_FALSE(QFile::exists(path));
}

// All setters are applied to one object before a single sync. Title has no setter, so after the
// re-read it must still show its default.
TEST(AppConfig, EveryWrittenKeyComesBackFromTheFile) {
    TempFolder folder;
    const QString path = folder.path(u"AppConfig.dat"_s);
    AppConfig written(path);
    for (const Key &k : keys()) {
        if (k.write)
            k.write(written);
    }
    ASSERT_TRUE(written.sync()) << written.errorString().toStdString();

    const AppConfig reread(path);
    for (const Key &k : keys()) {
        SCOPED_TRACE(k.name.toStdString());
        EXPECT_EQ(k.read(reread), k.write ? k.writtenValue : k.defaultValue);
    }
}

// Text keys are skipped because any stored string is valid text for them.
TEST(AppConfig, AnUnreadableValueGivesTheKeysDefault) {
    for (const Key &k : keys()) {
        if (k.kind == Kind::Text)
            continue;
        // Partial numbers such as "1.5" and "12x" must give the default rather than a truncated
        // value, and QString() writes an empty value.
        for (const QString &corrupt : {u"abc"_s, u"1.5"_s, u"12x"_s, QString()}) {
            SCOPED_TRACE(k.name.toStdString() + "=" + corrupt.toStdString());
            // A fresh folder for each value, so no earlier file can affect the read.
            TempFolder folder;
            EXPECT_EQ(k.read(AppConfig(writeConfig(folder, k.name, corrupt))), k.defaultValue);
        }
    }
}

// Traced cases: a flag accepts any integer, so "7" reads true, and true/false words in any case,
// but "yes" reads false. A mode outside the enum, such as 7 or -1, gives the default 1. -2354116
// is 0xFFDC143C (4292613180) minus 2^32, so signed and unsigned colours agree. "$" and "0x" mark
// hex. Spaces around numbers are trimmed. Text keeps commas and backslashes as written.
TEST(AppConfig, ValuesAreReadInTheFormsTheFileMayHold) {
    struct Case {
        QString name;
        QString stored;
        std::string expected;
    };
    const Case cases[] = {
        {u"position/fullscreen"_s, u"0"_s, "false"},
        {u"position/fullscreen"_s, u"FALSE"_s, "false"},
        {u"position/fullscreen"_s, u"7"_s, "true"},
        {u"System/ShowDebugData"_s, u"True"_s, "true"},
        {u"System/ShowDebugData"_s, u"yes"_s, "false"},
        {u"control/mode"_s, u"0"_s, "0"},
        {u"control/mode"_s, u"2"_s, "2"},
        {u"control/mode"_s, u"7"_s, "1"},
        {u"control/mode"_s, u"-1"_s, "1"},
        {u"UI/StatusColor"_s, u"-2354116"_s, "ffdc143c"},
        {u"UI/StatusColor"_s, u"$FF00FF00"_s, "ff00ff00"},
        {u"UI/StatusColor"_s, u"-1"_s, "ffffffff"},
        {u"UI/Angle"_s, u" -90 "_s, "-90"},
        {u"position/x"_s, u"0x10"_s, "16"},
        {u"System/Title"_s, u"A, B"_s, "A, B"},
        {u"System/Title"_s, u"中控 系统"_s, "中控 系统"},
        {u"System/Title"_s, u"C:\\new\\table"_s, "C:\\new\\table"},
        {u"System/Title"_s, QString(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString() + "=" + c.stored.toStdString());
        TempFolder folder;
        // key() throws if a case names a key missing from the table.
        EXPECT_EQ(key(c.name).read(AppConfig(writeConfig(folder, c.name, c.stored))), c.expected);
    }
}

TEST(AppConfig, TextComesBackExactlyAsWritten) {
    // Commas, quotes, padding, '=', ';' and brackets each have to survive a save and a re-read
    // unchanged.
    const QString texts[] = {
        u"A, B"_s,       u"中控 面板"_s, u"C:\\data\\x"_s,     u"\"quoted\""_s,
        u"  padded  "_s, u"a=b;c"_s,     u"[not a section]"_s,
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        TempFolder folder;
        const QString path = folder.path(u"AppConfig.dat"_s);
        AppConfig written(path);
        written.setImServer(text);
        ASSERT_TRUE(written.sync());
        // A new AppConfig on the same path reads from disk, not from the object that wrote the
        // value.
        EXPECT_EQ(AppConfig(path).imServer(), text);
    }
}

TEST(AppConfig, FlagsAndColoursAreStoredAsIntegers) {
    TempFolder folder;
    const QString path = folder.path(u"AppConfig.dat"_s);
    AppConfig config(path);
    config.setFullscreen(false);
    config.setShowDebugData(true);
    config.setStatusColor(0xFFDC143C);
    ASSERT_TRUE(config.sync());

    const std::vector<std::string> lines = fileLines(path);
    // Lines are matched without their section, so only the key=value form of each value is
    // checked.
    EXPECT_THAT(lines, Contains("fullscreen=0"));
    EXPECT_THAT(lines, Contains("ShowDebugData=1"));
    EXPECT_THAT(lines, Contains("StatusColor=-2354116"));
}

TEST(AppConfig, SyncKeepsKeysThePlayerDoesNotKnow) {
    TempFolder folder;
    // The Extra section and its key are unknown to AppConfig, but a save after one change must
    // keep them and the comma in their value.
    const QString path =
        folder.write(u"AppConfig.dat"_s, "[System]\nTitle=Hall A\n[Extra]\nnote=kept, as is\n");
    AppConfig config(path);
    config.setAngle(270);
    ASSERT_TRUE(config.sync());

    const std::vector<std::string> lines = fileLines(path);
    EXPECT_THAT(lines, Contains("Title=Hall A"));
    EXPECT_THAT(lines, Contains("note=kept, as is"));
    EXPECT_THAT(lines, Contains("Angle=270"));
}

TEST(AppConfig, EmptyPartsOfANameAreDroppedSoSavingKeepsItsMeaning) {
    TempFolder folder;
    // "[/position]" must be read as section position, and "[UI/]" with "/Angle" as UI/Angle. "//"
    // has no name left once its empty parts are dropped.
    const QString path =
        folder.write(u"AppConfig.dat"_s, "[/position]\nx=5\n[UI/]\n/Angle=90\n[im]\n//=no name\n");
    AppConfig config(path);
    EXPECT_EQ(config.x(), 5);
    EXPECT_EQ(config.angle(), 90);
    config.setMode(ConnectionMode::ChatRelay);
    ASSERT_TRUE(config.sync());

    // The saved text is copied to a new path and read there, so the check depends only on what
    // sync wrote.
    const QString copy = folder.write(u"copy.dat"_s, QByteArray::fromStdString(fileText(path)));
    const AppConfig saved(copy);
    EXPECT_EQ(saved.x(), 5);
    EXPECT_EQ(saved.angle(), 90);
    EXPECT_EQ(saved.mode(), ConnectionMode::ChatRelay);
    // The nameless entry is left out of the saved file, value included.
    EXPECT_THAT(fileText(path), Not(HasSubstr("no name")));
}

TEST(AppConfig, KeysThatBeginLikeAHeaderOrACommentStayKeysWhenSaved) {
    TempFolder folder;
    const QString path =
        folder.write(u"AppConfig.dat"_s, "[position]\nfullscreen=false\nx=-40\n/[=nova]\n/;y=3\n"
                                         "[UI]\nAngle=90\n");
    AppConfig config(path);
    ASSERT_TRUE(config.sync());

    const QString copy = folder.write(u"copy.dat"_s, QByteArray::fromStdString(fileText(path)));
    const AppConfig saved(copy);
    EXPECT_FALSE(saved.fullscreen());
    EXPECT_EQ(saved.x(), -40);
    EXPECT_EQ(saved.angle(), 90);
    // The save writes these keys as "/[" and "/;y" again, so they stay keys, and the keys around
    // them still read correctly.
    EXPECT_THAT(fileLines(copy), AllOf(Contains("/[=nova]"), Contains("/;y=3")));
}

TEST(AppConfig, SyncReplacesTheFileInsteadOfRewritingIt) {
    TempFolder folder;
    const QByteArray before = "[UI]\nAngle=90\n";
    const QString path = folder.write(u"AppConfig.dat"_s, before);
    // A second name for the same file: it keeps the old contents only when
    // the new ones went to a new file that was then renamed over the old.
    const QString oldFile = folder.path(u"old.dat"_s);
    std::filesystem::create_hard_link(std::filesystem::path(path.toStdU16String()),
                                      std::filesystem::path(oldFile.toStdU16String()));
    AppConfig config(path);
    config.setAngle(180);
    ASSERT_TRUE(config.sync());

    // Through the second name the old bytes are still there, so sync cannot have overwritten the
    // file's contents in place.
    EXPECT_EQ(fileText(oldFile), before.toStdString());
    EXPECT_EQ(AppConfig(path).angle(), 180);
}

TEST(AppConfig, SyncFailsWithAMessageWhereTheFolderCannotBeMade) {
    TempFolder folder;
    // A plain file where the folder should be: no one, not even root, can
    // create the folder.
    const QString blocker = folder.write(u"blocker"_s, "not a folder");
    // The target's parent is a regular file, so the folder for the settings file cannot be
    // created.
    const QString path = blocker + u"/AppConfig.dat"_s;
    AppConfig config(path);
    config.setMode(ConnectionMode::ChatRelay);

    // The failure shows in sync()'s result, and errorString() names the target path with the
    // platform's separators.
    EXPECT_FALSE(config.sync());
    EXPECT_THAT(config.errorString().toStdString(),
                HasSubstr(QDir::toNativeSeparators(path).toStdString()));
}
