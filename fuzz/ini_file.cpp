// Configuration files in INI form, as users and installers edit them: any
// text is read, written back, and read again to the same sections, keys
// and values.
#include "FuzzInput.h"

#include "store/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    IniFile first;
    first.loadText(inputText(data, size));
    IniFile second;
    second.loadText(QString::fromUtf8(first.toText()));
    if (second.toText() != first.toText())
        std::abort();
    return 0;
}
