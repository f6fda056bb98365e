#include "net/SerialLine.h"

#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace {

// A pseudo terminal stands in for the serial device: the line writes to its
// device end, the test reads from the other.
struct PseudoTerminal {
    int controller = -1;
    int device = -1;
    char name[256] = {};

    PseudoTerminal() {
        if (openpty(&controller, &device, name, nullptr, nullptr) == 0)
            fcntl(controller, F_SETFL, O_NONBLOCK);
    }
    ~PseudoTerminal() {
        close(controller);
        close(device);
    }
    QByteArray read(int expected, int waitMs = 3000) const {
        QByteArray got;
        // What arrived is the answer, whether or not all of it did.
        (void)QTest::qWaitFor(
            [&] {
                char buffer[64];
                const ssize_t n = ::read(controller, buffer, sizeof buffer);
                if (n > 0)
                    got.append(buffer, n);
                return got.size() >= expected;
            },
            waitMs);
        return got;
    }
};

TEST(SerialLine, WritesEachCharacterAsOneByteAndHexTextAsItsBytes) {
    PseudoTerminal terminal;
    ASSERT_GE(terminal.controller, 0);
    SerialLine line;
    line.Com_Send(QStringLiteral("before open"));
    ASSERT_TRUE(line.Com_Open(QString::fromLatin1(terminal.name), 9600));

    line.Com_Send(QStringLiteral("A") + QChar(0x0141));
    line.Com_SendHEX(QStringLiteral("01 0A ff"));
    EXPECT_EQ(terminal.read(5), QByteArray("A\x41\x01\x0A\xFF", 5));

    line.Com_close();
    line.Com_Send(QStringLiteral("after close"));
    EXPECT_EQ(terminal.read(1, 200), QByteArray());
    EXPECT_FALSE(line.Com_Open(QStringLiteral("/dev/no-such-port"), 9600));
}

} // namespace
