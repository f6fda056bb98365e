#pragma once

// The socket calls that differ between platforms, for the transfer server's
// connections. Every other file speaks of sockets through these.
#include <httplib.h>
#ifndef _WIN32
#include <poll.h>
#endif

#include <string>

namespace studio::sockets {

// poll() under the name each platform gives it.
int pollSockets(pollfd *entries, size_t count, int milliseconds);
// Whether the connection has failed or been reset, as opposed to merely
// having nothing to read or no room to write for now.
bool broken(socket_t socket);
// Connections never block a thread: every wait is a poll() with a limit.
bool setNonBlocking(socket_t socket);
// Every write goes out at once: a response's head and body are separate
// writes, and waiting to join the body's small tail to more data stalls it
// until the client's delayed acknowledgement, tens of milliseconds a file.
bool sendAtOnce(socket_t socket);
// Sends up to length bytes of an open file, from offset on, from the file
// to the socket without passing them through this process, as send() would:
// the count sent, 0 past the file's end, or -1 with errno set (EAGAIN when
// the socket has no room, ENOSYS where the system cannot send this way).
long sendFromFile(socket_t socket, int file, size_t offset, size_t length);
// The numeric host and port of a socket's peer or of its own end.
void describe(socket_t socket, bool peer, std::string &host, int &port);
// A listening port may be bound again at once after a stop, but never shared
// with another server that holds it.
void allowAddressReuse(socket_t socket);
// A listening socket's queue of connections not yet taken, made as long as
// the system allows.
void widenBacklog(socket_t socket);

} // namespace studio::sockets
