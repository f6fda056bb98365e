// What anyone on the network may send the device tool and the update
// check: a device record or status answer, and an update server's answer.
// Whatever the bytes, reading them ends, keeps the device list within its
// bound, and gives texts that came from the input.
#include "net/DeviceList.h"
#include "net/DeviceRecord.h"
#include "net/UpdateCheck.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

studio::DeviceList *devices = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    devices = new studio::DeviceList;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    const studio::DevIP_rec record = studio::ParseDeviceReply(text);
    if (!record.MAC.isEmpty() && !text.startsWith(record.MAC))
        std::abort();
    studio::answerOf(text);
    studio::splitDns(record.DNS);
    studio::SelDevTargetPORT(record);
    const studio::DeviceList::Result added = devices->add(text);
    if (devices->count() > studio::DeviceList::MaxRows || added.row >= devices->count())
        std::abort();
    const studio::UpdateAnswer answer = studio::parseUpdateAnswer(bytes);
    if (answer.kind == studio::UpdateAnswer::Kind::Versions &&
        (answer.versions.kernel.contains(u'"') || answer.versions.desc.contains(u'"')))
        std::abort();
    return 0;
}
