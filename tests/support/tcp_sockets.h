#pragma once

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// One connected TCP socket of this process, as the kernel sees it.
struct OpenTcpSocket {
    int localPort = 0;
    int peerPort = 0;
    // Whether Nagle's algorithm is off: small writes go out at once instead of waiting for the peer's
    // acknowledgement of the last one.
    bool noDelay = false;
};

// Every connected IPv4 TCP socket this process holds open, found through its open files: a test reads
// the options that the code under test gave the sockets it made or accepted.
inline std::vector<OpenTcpSocket> ConnectedTcpSockets() {
    std::vector<OpenTcpSocket> sockets;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string name = entry.path().filename().string();
        char* end = nullptr;
        const long fd = std::strtol(name.c_str(), &end, 10);
        if (end == name.c_str() || *end != '\0') continue;
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        const int socket = static_cast<int>(fd);
        if (getsockname(socket, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
            local.sin_family != AF_INET)
            continue;
        if (getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
        int type = 0;
        socklen_t typeSize = sizeof type;
        if (getsockopt(socket, SOL_SOCKET, SO_TYPE, &type, &typeSize) != 0 || type != SOCK_STREAM) continue;
        int noDelay = 0;
        socklen_t noDelaySize = sizeof noDelay;
        if (getsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, &noDelaySize) != 0) continue;
        sockets.push_back({ntohs(local.sin_port), ntohs(peer.sin_port), noDelay != 0});
    }
    return sockets;
}

// The connected sockets whose own end (`local`) or far end (not `local`) is on `port`.
inline std::vector<OpenTcpSocket> ConnectedTcpSocketsOn(int port, bool local) {
    std::vector<OpenTcpSocket> found;
    for (const OpenTcpSocket& socket : ConnectedTcpSockets()) {
        if ((local ? socket.localPort : socket.peerPort) == port) found.push_back(socket);
    }
    return found;
}
