// What a controller answers for its command list, read as the action dialog
// reads it: a refused document leaves the list before it as it was, and
// every row of a taken one finds its task and back.
#include "FuzzInput.h"
#include "NoNetwork.h"

#include "net/CommandList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // Only text is read here, but the designer's network library can open sockets.
    forbidNetworkSockets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    studio::CommandList list;
    QString why;
    if (!list.read(QByteArrayLiteral("<c><a name=\"n\" link=\"l\"/></c>"), &why))
        std::abort();
    if (!list.read(inputBytes(data, size), &why)) {
        if (why.isEmpty() || list.size() != 1)
            std::abort();
        return 0;
    }
    const QStringList rows = list.rows();
    if (rows.size() != list.size() + 1 || list.linkOfRow(0) != QString())
        std::abort();
    for (int row = 1; row < rows.size(); ++row) {
        const int found = list.rowOfLink(list.linkOfRow(row));
        // The first command with a task is found, which may stand later in the rows.
        if (found < row)
            std::abort();
    }
    return 0;
}
