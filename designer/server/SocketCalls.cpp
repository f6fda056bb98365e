/*
 * Thin wrappers over socket calls that differ by platform: WSAPoll or poll, ioctlsocket or fcntl
 * for non-blocking mode, sendfile on Linux only, and getpeername or getsockname turned into
 * numeric text. They keep no state; each acts only on the socket it is given.
 */
#include "SocketCalls.h"

#ifndef _WIN32
#include <fcntl.h>
#endif
#ifdef __linux__
#include <sys/sendfile.h>
#endif

#include <cerrno>
#include <cstdlib>

namespace studio::sockets {

int pollSockets(pollfd *entries, size_t count, int milliseconds) {
#ifdef _WIN32
    return WSAPoll(entries, ULONG(count), milliseconds);
#else
    return ::poll(entries, nfds_t(count), milliseconds);
#endif
}

bool broken(socket_t socket) {
    // A poll with a zero wait. A failed poll also counts as broken, but being merely readable or
    // writable does not.
    pollfd entry{socket, POLLIN | POLLOUT, 0};
    return pollSockets(&entry, 1, 0) < 0 || (entry.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
}

bool setNonBlocking(socket_t socket) {
#ifdef _WIN32
    u_long on = 1;
    return ioctlsocket(socket, FIONBIO, &on) == 0;
#else
    // The current flags are read first so that setting O_NONBLOCK keeps them; a failed read stops
    // before any change.
    const int flags = fcntl(socket, F_GETFL, 0);
    return flags >= 0 && fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
#endif
}

bool sendAtOnce(socket_t socket) {
    const int on = 1;
    return setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&on),
                      sizeof(on)) == 0;
}

long sendFromFile(socket_t socket, int file, size_t offset, size_t length) {
#ifdef __linux__
    // sendfile advances this local copy, so neither the caller's offset nor the file's own
    // position moves.
    off_t at = off_t(offset);
    return long(::sendfile(socket, file, &at, length));
#else
    (void)socket;
    (void)file;
    (void)offset;
    (void)length;
    // ENOSYS lets callers tell this apart from a real failure and write the bytes themselves.
    errno = ENOSYS;
    return -1;
#endif
}

void describe(socket_t socket, bool peer, std::string &host, int &port) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    auto *raw = reinterpret_cast<sockaddr *>(&address);
    // On any failure, host and port are left as the caller passed them.
    if ((peer ? getpeername(socket, raw, &length) : getsockname(socket, raw, &length)) != 0)
        return;
    char name[NI_MAXHOST];
    char service[NI_MAXSERV];
    // Numeric flags avoid any name lookup, so a port comes back as text such as "50412" for atoi.
    if (getnameinfo(raw, length, name, sizeof(name), service, sizeof(service),
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return;
    host = name;
    port = std::atoi(service);
}

void allowAddressReuse(socket_t socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char *>(&on), sizeof(on));
}

// Calling listen again on a socket that already listens only resets its queue length; the result
// is ignored.
void widenBacklog(socket_t socket) {
    ::listen(socket, SOMAXCONN);
}

} // namespace studio::sockets
