#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

// A loopback TCP link in front of a server: the first `broken` connections are cut as soon as they are
// made, as by a network that is down; later ones are passed through to the server byte for byte. Runs in
// the test's process, so a forked simulator can connect through it.
class BreakingLink {
public:
    BreakingLink(int serverPort, int broken) : serverPort_(serverPort), broken_(broken) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] {
            running_ = true;
            Accept();
        });
        // A test forks the simulator next: no thread of this process may be half started then, holding a
        // lock of the allocator that the child would wait on for ever.
        while (!running_) std::this_thread::yield();
    }
    ~BreakingLink() {
        stopping_ = true;
        acceptor_.join();
        for (std::thread& pump : pumps_) pump.join();
        ::close(listener_);
    }
    BreakingLink(const BreakingLink&) = delete;
    BreakingLink& operator=(const BreakingLink&) = delete;

    int Port() const { return port_; }
    int Cut() const { return cut_; }

private:
    static sockaddr_in Loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    void Accept() {
        while (!stopping_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            if (cut_ < broken_) {
                ++cut_;
                ::close(client);
                continue;
            }
            pumps_.emplace_back([this, client] { Pass(client); });
        }
    }

    void Pass(int client) {
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(serverPort_);
        if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            char buffer[16384];
            bool open = true;
            while (open && !stopping_) {
                if (::poll(ends, 2, 50) <= 0) continue;
                for (int side = 0; side < 2 && open; ++side) {
                    if ((ends[side].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
                    const ssize_t got = ::read(ends[side].fd, buffer, sizeof buffer);
                    open =
                        got > 0 && ::write(ends[1 - side].fd, buffer, static_cast<std::size_t>(got)) == got;
                }
            }
        }
        ::close(server);
        ::close(client);
    }

    int serverPort_;
    int broken_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> cut_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> running_ = false;
    std::thread acceptor_;
    std::vector<std::thread> pumps_;
};
