#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/server_url.h"

// A stand-in for the game server on a free loopback port, for the client's tests: each test routes the
// paths it needs (a later route of a path replaces the earlier one), and every request to a routed path
// is recorded before it is answered.
class FakeGameServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    struct Request {
        std::string path;
        std::string authorization;
        std::string body;
    };

    FakeGameServer() { port_ = server_.bind_to_any_port("127.0.0.1"); }
    // On a port of its own choosing: the port of a server that has stopped, to bring it back.
    explicit FakeGameServer(int port) : port_(port) { server_.bind_to_port("127.0.0.1", port); }
    ~FakeGameServer() { Stop(); }
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    void Route(const std::string& path, Handler handler) {
        std::lock_guard lock(mutex_);
        if (!handlers_.contains(path))
            server_.Post(path, [this, path](const httplib::Request& request, httplib::Response& response) {
                Handler handler;
                {
                    std::lock_guard lock(mutex_);
                    requests_.push_back(
                        {request.path, request.get_header_value("Authorization"), request.body});
                    handler = handlers_.at(path);
                }
                handler(request, response);
            });
        handlers_[path] = std::move(handler);
    }

    // Call once the first routes are in place.
    void Start() {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void Stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }

    ServerUrl Url(const std::string& basePath = "") const {
        return {.scheme = "http", .host = "127.0.0.1", .port = port_, .basePath = basePath};
    }

    // What arrived on `path`, in order.
    std::vector<Request> RequestsTo(const std::string& path) const {
        std::lock_guard lock(mutex_);
        std::vector<Request> found;
        for (const Request& request : requests_)
            if (request.path == path) found.push_back(request);
        return found;
    }
    std::size_t RequestCount() const {
        std::lock_guard lock(mutex_);
        return requests_.size();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Handler> handlers_;
    std::vector<Request> requests_;
};
