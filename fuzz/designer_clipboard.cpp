// Text pasted into the designer, which may come from any program: read as
// copied page elements, placed by the paste rules, and every element read
// back from the text it would be copied as again.
#include "FuzzInput.h"
#include "NoNetwork.h"

#include "project/CopiedElements.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // Only text is read here, but the designer's library can open sockets.
    forbidNetworkSockets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QString why;
    std::optional<page::PageDocument> elements = studio::copied::read(inputText(data, size), &why);
    if (!elements) {
        if (why.isEmpty())
            std::abort();
        return 0;
    }
    studio::copied::place(*elements, QPoint(1, 1));
    const QStringList pictures = studio::copied::picturesOf(*elements);
    for (const QString &picture : pictures)
        studio::copied::renamePicture(*elements, picture, picture + QStringLiteral("_1"));
    for (int i = 0; i < elements->childCount(); ++i) {
        // What is pasted can be copied and pasted again.
        if (!studio::copied::read(studio::copied::textOf(*elements, i), &why))
            std::abort();
    }
    return 0;
}
