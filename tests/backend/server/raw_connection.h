#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace backend::testing {

// What came back on a raw connection: the status line's code (0 when the server closed without an
// answer), the header block and the body.
struct RawReply {
    int status = 0;
    std::string head;
    std::string body;
};

// A TCP connection to the server that sends exactly the bytes it is given, from any loopback address
// (127.0.0.2 and on stand for other clients), as a hostile or broken client would.
class RawConnection {
public:
    explicit RawConnection(int port, const std::string& from = "127.0.0.1") {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        connected_ = bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                     connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
    }
    ~RawConnection() {
        if (fd_ >= 0) close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return connected_; }

    bool Send(const std::string& bytes) {
        return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    // Whether something (an answer, or the end) has come within `wait`.
    bool Readable(std::chrono::milliseconds wait) const {
        pollfd ready{fd_, POLLIN, 0};
        return poll(&ready, 1, static_cast<int>(wait.count())) > 0;
    }

    // One whole answer, or what there was when the server closed or `guard` passed.
    RawReply ReadReply(std::chrono::seconds guard = std::chrono::seconds{30}) {
        const auto deadline = std::chrono::steady_clock::now() + guard;
        RawReply reply;
        std::size_t headEnd = std::string::npos;
        std::size_t length = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (headEnd == std::string::npos) headEnd = pending_.find("\r\n\r\n");
            if (headEnd != std::string::npos && reply.head.empty()) {
                reply.head = pending_.substr(0, headEnd + 2);
                reply.status = std::atoi(reply.head.substr(9, 3).c_str());
                const std::size_t at = Lowered(reply.head).find("\r\ncontent-length:");
                length =
                    at == std::string::npos ? 0 : std::strtoul(reply.head.c_str() + at + 17, nullptr, 10);
            }
            if (!reply.head.empty() && pending_.size() >= headEnd + 4 + length) {
                reply.body = pending_.substr(headEnd + 4, length);
                pending_.erase(0, headEnd + 4 + length);
                return reply;
            }
            if (!Readable(std::chrono::milliseconds{100})) continue;
            char buffer[4096];
            const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            pending_.append(buffer, static_cast<std::size_t>(got));
        }
        if (reply.head.empty()) reply.status = 0;
        return reply;
    }

    // Whether the server closes the connection within `guard`, whatever it sends first.
    bool ClosedByServer(std::chrono::seconds guard = std::chrono::seconds{30}) {
        const auto deadline = std::chrono::steady_clock::now() + guard;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!Readable(std::chrono::milliseconds{100})) continue;
            char buffer[4096];
            if (recv(fd_, buffer, sizeof buffer, 0) <= 0) return true;
        }
        return false;
    }

private:
    static std::string Lowered(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    int fd_ = -1;
    bool connected_ = false;
    std::string pending_;
};

}  // namespace backend::testing
