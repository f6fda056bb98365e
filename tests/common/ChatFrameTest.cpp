/*
 * Tests chat framing. A frame is a five-digit decimal length that counts the prefix itself,
 * followed by a JSON object. ChatFrameReader must cut a byte stream into such objects wherever the
 * pieces break, and recover after bad input.
 */
#include "protocol/ChatFrame.h"

#include <gtest/gtest.h>

namespace {

using namespace protocol;

// The last case shows a non-ASCII character, a quote, a backslash and a newline escaped. A frame
// too long for five digits gives an empty array.
TEST(ChatFrame, ThePlayersFourMessagesAreByteExact) {
    const struct {
        QByteArray frame;
        QByteArray expected;
    } cases[] = {
        {chatLogin(QStringLiteral("panel"), QStringLiteral("pw")),
         R"(00061{"Type":"Login","User":"panel","Pass":"pw","VerID":"V2"})"},
        {chatMessage(QStringLiteral("panel"), QStringLiteral("gw"), QStringLiteral("a.tsk?v=1")),
         R"(00075{"Type":"Msg","From":"panel","To":"gw","Msg":"a.tsk?v=1","VerID":"V2"})"},
        {chatPing(QStringLiteral("panel"), QStringLiteral("gw")),
         R"(00058{"Type":"Ping","From":"panel","To":"gw","VerID":"V2"})"},
        {chatPong(QStringLiteral("panel"), QStringLiteral("relay")),
         R"(00061{"Type":"Pong","From":"panel","To":"relay","VerID":"V2"})"},
        {chatMessage(QStringLiteral("p"), QStringLiteral("g"), QStringLiteral("温\"\\\n")),
         R"(00077{"Type":"Msg","From":"p","To":"g","Msg":"\u6e29\"\\\u000a","VerID":"V2"})"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.frame, c.expected);
        EXPECT_EQ(c.frame.left(5).toInt(), c.frame.size()) << c.frame.constData();
    }
    EXPECT_EQ(chatFrame({{"Msg", QString(99999, u'x')}}), QByteArray()) << "too long for five digits";
}

// Cuts at byte 3 (inside the prefix), at byte 23, and 9 bytes into the second frame. Frames come
// out only when complete, and nothing is pending at the end. 'PONG' and 'msg' show that type
// checks ignore case.
TEST(ChatFrame, TheReaderCutsAStreamIntoFramesWhateverThePieces) {
    const QByteArray one = chatPing(QStringLiteral("a"), QStringLiteral("b"));
    const QByteArray two = chatPong(QStringLiteral("c"), QStringLiteral("d"));
    ChatFrameReader reader;
    EXPECT_EQ(reader.read(one + two).size(), 2) << "two frames in one piece";
    EXPECT_TRUE(reader.read(one.left(3)).isEmpty());
    EXPECT_TRUE(reader.read(one.mid(3, 20)).isEmpty());
    const QList<QJsonObject> joined = reader.read(one.mid(23) + two.left(9));
    ASSERT_EQ(joined.size(), 1) << "a frame in three pieces";
    EXPECT_EQ(chatValue(joined[0], "From"), QStringLiteral("a"));
    const QList<QJsonObject> rest = reader.read(two.mid(9));
    ASSERT_EQ(rest.size(), 1);
    EXPECT_TRUE(isChatType(rest[0], "PONG"));
    EXPECT_EQ(reader.pending(), 0);
}

// Each bad start must give nothing, even the good frame that arrived with it. It must also keep at
// most 99999 bytes pending and still let a good frame through on the next read.
TEST(ChatFrame, AnInvalidPrefixOrFrameDropsTheRestOfWhatArrived) {
    const QByteArray good = chatPing(QStringLiteral("a"), QStringLiteral("b"));
    QByteArray oneTooSmall = good;
    // Rewrites the prefix as the size minus one, padded to five digits.
    oneTooSmall.replace(0, 5, QByteArray::number(good.size() - 1).rightJustified(5, '0'));
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"prefix one too small", oneTooSmall + good},
        {"not digits", "abcde" + good},
        {"too short to be a frame", "00003" + good},
        {"not json", "00012not json" + good},
        {"json that is no object", "00007[]" + good},
        {"a megabyte of digits", QByteArray(1 << 20, '1') + good},
    };
    for (const auto &c : cases) {
        ChatFrameReader reader;
        EXPECT_TRUE(reader.read(c.bytes).isEmpty()) << c.name;
        EXPECT_LE(reader.pending(), 99999) << c.name;
        EXPECT_EQ(reader.read(good).size(), 1) << c.name << ": the stream goes on";
    }
}

// A number, an array and a missing key all read as empty text.
TEST(ChatFrame, ValuesOfTheWrongTypeReadAsEmpty) {
    ChatFrameReader reader;
    const QList<QJsonObject> messages =
        reader.read(R"(00047{"Type":"Msg","mType":2,"Msg":["x"],"a":1})");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(isChatType(messages[0], "msg"));
    EXPECT_EQ(chatValue(messages[0], "mType"), QString());
    EXPECT_EQ(chatValue(messages[0], "Msg"), QString());
    EXPECT_EQ(chatValue(messages[0], "missing"), QString());
}

} // namespace
