/*
 * Sends one ICMP echo request on Linux through the datagram ICMP socket, which needs no raw-socket
 * rights, and waits for its reply; other systems get a result saying echo is unavailable. The
 * request leaves once, then any datagram on the socket is read until an echo reply from the target
 * arrives or the deadline passes.
 */
#include "IcmpEcho.h"

#include <QDeadlineTimer>
#include <QHostAddress>

#ifdef Q_OS_LINUX
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <array>

namespace studio {

#ifdef Q_OS_LINUX

namespace {

constexpr int PayloadBytes = 24;

// Joins the step's name with the system's text for the error, as in "ICMP send: " followed by the
// strerror message.
QString fromErrno(const char *what, int error) {
    return QString::fromLatin1(what) + QStringLiteral(": ") +
           QString::fromLocal8Bit(strerror(error));
}

} // namespace

PingResult Ping(const QString &host, std::chrono::milliseconds wait) {
    bool isV4 = false;
    // Host names and IPv6 text fail here; nothing is resolved.
    const quint32 address = QHostAddress(host).toIPv4Address(&isV4);
    if (!isV4)
        return {false, QStringLiteral("not an IPv4 address")};
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) {
        const int error = errno;
        // These codes mean the user's group lies outside the kernel's ping range, which gets its
        // own hint.
        if (error == EACCES || error == EPERM)
            return {false, QStringLiteral("no permission for ICMP (net.ipv4.ping_group_range)")};
        return {false, fromErrno("ICMP socket", error)};
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address);
    // The kernel sets the identifier of a datagram ICMP socket and fills in
    // the checksum; the request is the header and the payload.
    std::array<unsigned char, sizeof(icmphdr) + PayloadBytes> request{};
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.un.echo.sequence = htons(1);
    std::memcpy(request.data(), &header, sizeof header);
    PingResult result;
    if (::sendto(fd, request.data(), request.size(), 0, reinterpret_cast<sockaddr *>(&to),
                 sizeof to) < 0) {
        result.reason = fromErrno("ICMP send", errno);
        ::close(fd);
        return result;
    }
    const QDeadlineTimer deadline(wait);
    std::array<unsigned char, 1500> reply{};
    while (!deadline.hasExpired()) {
        pollfd entry{fd, POLLIN, 0};
        // A timeout or a poll error ends the wait with answered false and an empty reason, the
        // same as a plain timeout.
        if (::poll(&entry, 1, int(deadline.remainingTime())) <= 0)
            break;
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t got = ::recvfrom(fd, reply.data(), reply.size(), 0,
                                       reinterpret_cast<sockaddr *>(&from), &fromLength);
        // The reply starts at the ICMP header; anything shorter than a header is skipped.
        if (got < ssize_t(sizeof(icmphdr)))
            continue;
        icmphdr answer{};
        std::memcpy(&answer, reply.data(), sizeof answer);
        // Other ICMP traffic or replies from other hosts keep the loop waiting within the same
        // deadline.
        if (answer.type == ICMP_ECHOREPLY && from.sin_addr.s_addr == to.sin_addr.s_addr) {
            result.answered = true;
            break;
        }
    }
    ::close(fd);
    return result;
}

#else

PingResult Ping(const QString &, std::chrono::milliseconds) {
    return {false, QStringLiteral("ICMP echo is not available on this system")};
}

#endif

} // namespace studio
