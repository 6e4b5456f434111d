#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "backend/server/connection_table.h"
#include "backend/server/http_message.h"

namespace backend::server {

struct HttpServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port
    // Threads running the event loop and, on it, the calls, which may wait on the store's commits. A
    // connection holds none of them while it sends, idles or waits for its turn.
    int threads = 8;
    ConnectionLimits connections;
    // From a request's first byte to its last: a client that trickles its request is cut off at this
    // bound, however often a byte arrives.
    std::chrono::milliseconds requestTime{std::chrono::seconds{10}};
    // A kept-alive connection with no request begun is closed after this.
    std::chrono::milliseconds idleTime{std::chrono::seconds{60}};
    std::chrono::milliseconds writeTime{std::chrono::seconds{10}};
    std::size_t maxHeaderBytes = std::size_t{16} * 1024;
    std::size_t maxBodyBytes = std::size_t{128} * 1024;
};

// HTTP/1.1 on an event loop: any number of slow or idle clients cost a little memory each and hold no
// thread. Requests are checked for ambiguity before they are parsed, read whole within their time,
// and answered by the handler on one of the loop's threads; what the server refuses is answered with its
// status (400, 408, 429, 431, 503) and the connection closed.
class HttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    using LogLine = std::function<void(const std::string&)>;

    HttpServer(HttpServerOptions options, Handler handler, LogLine log);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens, with the system's longest queue: a burst of phones connecting at once (all coming back
    // after a network drop) is taken by the kernel rather than dropped. The port, or -1 with the reason
    // in `error`.
    int Listen(std::string& error);
    // Serves until Stop.
    void Run();
    // From any thread: takes no more connections, lets the requests being served finish and answer
    // (for a few seconds at most), then makes Run return.
    void Stop();

    // What the server holds; its connections reach it, so it is named here and defined in the source.
    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace backend::server
