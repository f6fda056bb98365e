#pragma once

#include <QStringList>

namespace studio {

// The computer's IPv4 addresses, in the order the system lists them: where
// the designer serves from, which subnets it sweeps for players. The
// environment variable VARNEX_STUDIO_ADDRESSES (addresses separated by
// commas) narrows them, so that tests and demos stay on 127.0.0.1.
namespace LocalAddresses {

QStringList GetLocalIPList();
// Each address followed by CR LF, as the address label shows them.
QString asLines(const QStringList &addresses);

} // namespace LocalAddresses

} // namespace studio
