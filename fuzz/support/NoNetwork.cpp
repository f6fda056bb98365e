/*
 * Installs a seccomp filter that the kernel runs on every system call of the calling thread and
 * the threads it creates later. The filter reads the call's architecture, its number and its first
 * argument from seccomp_data, and answers either allow or an EACCES error. No-new-privileges is
 * set first because the kernel accepts a filter from an unprivileged process only then. Any
 * failure ends the process, so a fuzz run never goes on without the filter.
 */
#include "NoNetwork.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#if defined(__x86_64__)
// The arch field of seccomp_data must equal this value before the filter looks at the call number
// at all.
constexpr unsigned ThisArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned ThisArchitecture = AUDIT_ARCH_AARCH64;
#else
#error "no system call architecture known for this processor"
#endif

void forbidNetworkSockets() {
    // The errno sits in the low SECCOMP_RET_DATA bits of the return value, so a denied call
    // returns -1 with errno EACCES.
    constexpr unsigned Deny = SECCOMP_RET_ERRNO | (EACCES & SECCOMP_RET_DATA);
    // socket(domain, ...) with an internet domain is refused, and so is every
    // call through another architecture's table (which could open one by
    // other numbers); all else goes through.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, ThisArchitecture, 0, 6),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_socket, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_INET, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_INET6, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, Deny),
    };
    // The length counts BPF instructions (nine here), not bytes.
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
        std::perror("cannot forbid network sockets");
        std::abort();
    }
}
