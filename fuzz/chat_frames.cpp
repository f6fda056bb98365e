// What a chat relay sends the player: the input is cut into the pieces a
// TCP stream may deliver (each piece's length taken from one byte of the
// input) and handed to the player's relay service, which reads the frames
// and reacts to each message. The service has no relay to answer to.
#include "FuzzInput.h"

#include "net/ChatService.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static ChatService service;
    // A receiver, so that reports from it are applied; no relay address, so
    // that nothing connects.
    static const bool configured = [] {
        service.setAccount(
            {QStringLiteral("panel"), QStringLiteral("pw"), QStringLiteral("gw"), QString()});
        return true;
    }();
    (void)configured;
    const QByteArray input = inputBytes(data, size);
    qsizetype at = 0;
    while (at < input.size()) {
        const qsizetype piece = 1 + uint8_t(input[at]) % 64;
        service.IM_ProcessMsg(input.mid(at + 1, piece));
        at += 1 + piece;
    }
    return 0;
}
