#pragma once
// Sockets on a free port of 127.0.0.1, for the test servers the web requests talk to.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace enginetest {

// A socket bound to 127.0.0.1 at a port the system picks; sets `port`.
inline int BindOnLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

// The same, listening.
inline int ListenOnLoopback(int& port) {
    int fd = BindOnLoopback(port);
    ::listen(fd, 8);
    return fd;
}

}  // namespace enginetest
