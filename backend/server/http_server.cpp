#include "backend/server/http_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <thread>
#include <vector>

#include "backend/server/header_checks.h"

namespace backend::server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t kReadChunk = 4096;
// After a refusal the server stops sending and reads what the client still sends, for a short while:
// closed at once with unread bytes, a connection is reset, and the client may lose the answer.
constexpr std::chrono::seconds kLinger{2};
constexpr std::size_t kMostLingerBytes = std::size_t{1} << 20;
// The longest the server waits at its stop for the answers in progress.
constexpr std::chrono::seconds kStopGrace{5};

// Control bytes out of the log, so one request stays one line.
std::string ForLog(std::string_view text) {
    std::string clean;
    for (std::size_t i = 0; i < text.size() && i < 200; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        clean += (byte < 0x20 || byte == 0x7F) ? '?' : text[i];
    }
    return clean;
}

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The address a client is counted under: an IPv6 client usually holds a whole /64, so it counts once.
std::string CountedAddress(const net::ip::address& address) {
    if (address.is_v6()) {
        const net::ip::address_v6 v6 = address.to_v6();
        if (v6.is_v4_mapped()) return net::ip::make_address_v4(net::ip::v4_mapped, v6).to_string();
        auto bytes = v6.to_bytes();
        std::fill(bytes.begin() + 8, bytes.end(), 0);
        return net::ip::address_v6(bytes).to_string() + "/64";
    }
    return address.to_string();
}

std::string Refusal(int status, const char* reason, const char* code, const char* message) {
    const HttpResponse error = JsonError(status, code, message);
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: application/json\r\nConnection: close\r\nRetry-After: 5\r\nContent-Length: " +
           std::to_string(error.body.size()) + "\r\n\r\n" + error.body;
}

const std::string& AddressFullAnswer() {
    static const std::string answer = Refusal(
        429, "Too Many Requests", "TooManyConnections",
        "This address holds as many connections as the server allows; close one, or try again later.");
    return answer;
}

const std::string& ServerFullAnswer() {
    static const std::string answer =
        Refusal(503, "Service Unavailable", "ServerBusy",
                "The server holds as many connections as it can; try again later.");
    return answer;
}

}  // namespace

class HttpServer::Impl {
public:
    Impl(HttpServerOptions options, Handler handler, LogLine log)
        : options_(std::move(options)),
          handler_(std::move(handler)),
          log_(std::move(log)),
          table_(options_.connections),
          acceptor_(net::make_strand(io_)) {}

    int Listen(std::string& error);
    void Run();
    void Stop();

    void Log(const std::string& line) const { log_(line); }

    HttpServerOptions options_;
    Handler handler_;
    LogLine log_;
    ConnectionTable table_;
    net::io_context io_;
    tcp::acceptor acceptor_;
    std::atomic<std::uint64_t> nextId_{1};
    std::atomic<int> answering_{0};  // calls running now
    std::atomic<bool> stopping_{false};

private:
    void Accept();
};

namespace {

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(HttpServer::Impl& server, tcp::socket socket)
        : server_(server),
          socket_(std::move(socket)),
          timer_(socket_.get_executor()),
          buffer_(server.options_.maxHeaderBytes + kReadChunk) {}

    void Start() {
        boost::system::error_code ignored;
        socket_.set_option(tcp::no_delay(true), ignored);
        const auto peer = socket_.remote_endpoint(ignored);
        peer_ = ignored ? std::string("unknown") : CountedAddress(peer.address());
        id_ = server_.nextId_++;
        const std::weak_ptr<Session> weak = shared_from_this();
        const auto admission = server_.table_.Admit(id_, peer_, [weak] {
            if (const auto session = weak.lock()) {
                net::post(session->socket_.get_executor(), [session] { session->PutOut(); });
            }
        });
        counted_ = admission == ConnectionTable::Admission::Taken;
        if (admission == ConnectionTable::Admission::AddressFull) {
            Refuse(429, AddressFullAnswer(), "too many connections from " + peer_);
        } else if (admission == ConnectionTable::Admission::ServerFull) {
            Refuse(503, ServerFullAnswer(), "the server is full");
        } else {
            net::dispatch(socket_.get_executor(), [self = shared_from_this()] { self->BeginRequest(); });
        }
    }

    ~Session() {
        if (counted_) server_.table_.Remove(id_);
    }

private:
    // The bound of what the connection does now: past it, what it waits for is cancelled, and the
    // handler of that wait sees TimedOut. The socket stays open for the answer that says so.
    void Arm(std::chrono::milliseconds after) {
        expired_ = false;
        const std::uint64_t generation = ++timerGeneration_;
        timer_.expires_after(after);
        timer_.async_wait([self = shared_from_this(), generation](beast::error_code error) {
            if (error || generation != self->timerGeneration_) return;
            self->expired_ = true;
            boost::system::error_code ignored;
            self->socket_.cancel(ignored);
        });
    }

    void Disarm() {
        ++timerGeneration_;
        timer_.cancel();
    }

    bool TimedOut(beast::error_code error) const {
        return error == net::error::operation_aborted && expired_;
    }

    void BeginRequest() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(server_.options_.maxHeaderBytes));
        parser_->body_limit(server_.options_.maxBodyBytes);
        method_ = "-";
        path_ = "-";
        if (server_.stopping_) return Close();
        if (buffer_.size() > 0) {
            // The client sent its next request before this one's answer: it has begun already.
            StartClock();
            return ReadHeader();
        }
        idle_ = true;
        server_.table_.SetIdle(id_, true);
        Arm(server_.options_.idleTime);
        ReadMore();
    }

    void StartClock() {
        started_ = Clock::now();
        Arm(server_.options_.requestTime);
    }

    void ReadMore() {
        const std::size_t room = buffer_.max_size() - buffer_.size();
        socket_.async_read_some(buffer_.prepare(std::min(kReadChunk, room)),
                                [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
                                    self->OnRead(error, bytes);
                                });
    }

    void OnRead(beast::error_code error, std::size_t bytes) {
        if (error) {
            // Timing out while idle, or the client closing between requests, is the end of a
            // connection like any other; a request cut off half-way is answered.
            if (TimedOut(error) && !idle_) {
                return Answer(JsonError(408, "RequestTimeout", TimeoutMessage()), false);
            }
            return Close();
        }
        buffer_.commit(bytes);
        if (idle_) {
            idle_ = false;
            server_.table_.SetIdle(id_, false);
            StartClock();
        }
        ReadHeader();
    }

    std::string TimeoutMessage() const {
        return "The whole request must arrive within " +
               std::to_string(
                   std::chrono::duration_cast<std::chrono::seconds>(server_.options_.requestTime).count()) +
               " seconds.";
    }

    void ReadHeader() {
        const auto data = buffer_.data();
        const std::string_view received(static_cast<const char*>(data.data()), data.size());
        const std::size_t end = received.find("\r\n\r\n");
        if (end == std::string_view::npos) {
            if (received.size() > server_.options_.maxHeaderBytes) return HeaderTooLarge();
            return ReadMore();
        }
        if (end + 4 > server_.options_.maxHeaderBytes) return HeaderTooLarge();
        if (const auto problem = AmbiguityIn(received.substr(0, end + 2))) {
            return Answer(JsonError(400, "BadRequest", "The request is refused: " + *problem + "."), false);
        }
        beast::error_code error;
        while (!parser_->is_header_done() && !error) {
            const std::size_t used = parser_->put(buffer_.data(), error);
            buffer_.consume(used);
            if (used == 0 && !error) break;
        }
        if (error == http::error::body_limit) return BodyTooLarge();
        if (error || !parser_->is_header_done()) {
            return Answer(JsonError(400, "BadRequest", "The request is not HTTP/1.1 the server can read."),
                          false);
        }
        method_ = ForLog(parser_->get().method_string());
        path_ = ForLog(parser_->get().target());
        if (parser_->get().target().empty() || parser_->get().target().front() != '/') {
            return Answer(JsonError(400, "BadRequest", "The request's target must be a path."), false);
        }
        if (parser_->is_done()) return Dispatch();
        const auto expect = parser_->get()[http::field::expect];
        if (!expect.empty()) {
            if (!beast::iequals(expect, "100-continue")) {
                return Answer(
                    JsonError(417, "ExpectationFailed", "The server knows only Expect: 100-continue."),
                    false);
            }
            static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
            return net::async_write(socket_, net::buffer(kContinue),
                                    [self = shared_from_this()](beast::error_code failed, std::size_t) {
                                        if (failed) return self->Close();
                                        self->ReadBody();
                                    });
        }
        ReadBody();
    }

    void ReadBody() {
        http::async_read(
            socket_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, std::size_t) {
                if (self->TimedOut(error)) {
                    return self->Answer(JsonError(408, "RequestTimeout", self->TimeoutMessage()), false);
                }
                if (error == http::error::body_limit) return self->BodyTooLarge();
                if (error == http::error::end_of_stream || error == net::error::eof) {
                    return self->Close();
                }
                if (error) {
                    return self->Answer(JsonError(400, "BadRequest", "The request body cannot be read."),
                                        false);
                }
                self->Dispatch();
            });
    }

    void HeaderTooLarge() {
        Answer(JsonError(431, "HeaderTooLarge",
                         "The request's header is longer than " +
                             std::to_string(server_.options_.maxHeaderBytes) + " bytes."),
               false);
    }

    void BodyTooLarge() {
        // The same answer the API gives a body just over its own limit.
        Answer(JsonError(400, "BodyTooLarge", "The request body is too large."), false);
    }

    void Dispatch() {
        auto message = parser_->release();
        HttpRequest request;
        request.method = std::string(message.method_string());
        request.target = std::string(message.target());
        for (const auto& field : message) {
            request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        }
        request.body = std::move(message.body());
        request.peer = peer_;
        const bool keepAlive = message.keep_alive();
        Disarm();
        // The call runs here, on the loop's thread: a hand-over to other threads and back cost more
        // than the call itself (a third of the throughput of known logins). A call waiting on its
        // commit holds this thread only; the loop's other threads serve every other connection.
        ++server_.answering_;
        HttpResponse response;
        try {
            response = server_.handler_(request);
        } catch (const std::exception& failure) {
            server_.Log(std::string("internal failure: ") + failure.what());
            response = JsonError(500, "InternalError", "The server failed; try again later.");
        }
        --server_.answering_;
        Answer(std::move(response), keepAlive);
    }

    void Answer(HttpResponse answer, bool keepAlive) {
        if (!started_) started_ = Clock::now();
        const bool keep = keepAlive && !server_.stopping_;
        auto response = std::make_shared<http::response<http::string_body>>();
        response->version(11);
        response->result(static_cast<unsigned>(answer.status));
        for (auto& [name, value] : answer.headers) response->insert(name, value);
        response->keep_alive(keep);
        // No body, and no length, is what 204 and 304 mean; HEAD gets the length of what GET would send.
        const bool bodiless = answer.status == 204 || answer.status == 304;
        if (!bodiless) response->content_length(answer.body.size());
        if (!answer.headersOnly && !bodiless) response->body() = std::move(answer.body);
        status_ = answer.status;
        // A connection whose last answer this is gives its place up before the client can read it: the
        // client that reconnects at once must not find its own outgoing connection still counted.
        if (!keep) GiveUpPlace();
        Arm(server_.options_.writeTime);
        http::async_write(socket_, *response,
                          [self = shared_from_this(), response, keep](beast::error_code error, std::size_t) {
                              self->LogRequest();
                              if (error) return self->Close();
                              if (!keep) return self->Linger();
                              self->BeginRequest();
                          });
    }

    void LogRequest() {
        const double milliseconds =
            std::chrono::duration<double, std::milli>(Clock::now() - started_.value_or(Clock::now())).count();
        started_.reset();
        char time[32];
        std::snprintf(time, sizeof time, "%.1f", milliseconds);
        server_.Log(UtcNow() + " " + method_ + " " + path_ + " " + std::to_string(status_) + " " + time +
                    " ms");
    }

    // A connection past a limit: its answer, and the end of it.
    void Refuse(int status, const std::string& answer, const std::string& why) {
        server_.Log(UtcNow() + " refused a connection with " + std::to_string(status) + ": " + why);
        Arm(server_.options_.writeTime);
        net::async_write(socket_, net::buffer(answer),
                         [self = shared_from_this()](beast::error_code error, std::size_t) {
                             if (error) return self->Close();
                             self->Linger();
                         });
    }

    // A connection on its way out holds no place: the client that reconnects at once (as one cut off
    // does) would otherwise push out an idle connection of its own address, or be refused.
    void GiveUpPlace() {
        if (!counted_) return;
        server_.table_.Remove(id_);
        counted_ = false;
    }

    void Linger() {
        GiveUpPlace();
        boost::system::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_send, ignored);
        Arm(kLinger);
        lingered_ = 0;
        Drain();
    }

    void Drain() {
        socket_.async_read_some(net::buffer(scratch_),
                                [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
                                    self->lingered_ += bytes;
                                    if (error || self->lingered_ > kMostLingerBytes) return self->Close();
                                    self->Drain();
                                });
    }

    // A newcomer takes this idle connection's place.
    void PutOut() {
        counted_ = false;
        Close();
    }

    void Close() {
        // The timer's wait holds the session too: without this, a closed connection would stay
        // counted until its bound passed.
        Disarm();
        boost::system::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
    }

    HttpServer::Impl& server_;
    tcp::socket socket_;
    net::steady_timer timer_;
    std::uint64_t timerGeneration_ = 0;
    bool expired_ = false;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::array<char, kReadChunk> scratch_{};
    std::string peer_;
    std::uint64_t id_ = 0;
    bool counted_ = false;
    bool idle_ = false;
    std::optional<Clock::time_point> started_;
    std::string method_ = "-";
    std::string path_ = "-";
    int status_ = 0;
    std::size_t lingered_ = 0;
};

}  // namespace

int HttpServer::Impl::Listen(std::string& error) {
    beast::error_code failure;
    tcp::endpoint endpoint;
    const auto address = net::ip::make_address(options_.host, failure);
    if (!failure) {
        endpoint = tcp::endpoint(address, static_cast<unsigned short>(options_.port));
    } else {
        // A name ("localhost"): its first address.
        tcp::resolver resolver(io_);
        const auto found = resolver.resolve(options_.host, std::to_string(options_.port), failure);
        if (failure || found.empty()) {
            error = "cannot listen on " + options_.host + ": the name does not resolve to an address";
            return -1;
        }
        endpoint = found.begin()->endpoint();
    }
    acceptor_.open(endpoint.protocol(), failure);
    if (!failure) acceptor_.set_option(net::socket_base::reuse_address(true), failure);
    if (!failure) acceptor_.bind(endpoint, failure);
    if (!failure) acceptor_.listen(net::socket_base::max_listen_connections, failure);
    if (failure) {
        error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port) + ": " +
                failure.message();
        return -1;
    }
    return acceptor_.local_endpoint().port();
}

void HttpServer::Impl::Accept() {
    acceptor_.async_accept(net::make_strand(io_), [this](beast::error_code error, tcp::socket socket) {
        if (stopping_) return;
        if (error) {
            if (error == net::error::operation_aborted) return;
            // Out of file descriptors, most likely: the waiting connections stay in the kernel's queue
            // until some close, rather than the loop spinning on the same failure.
            Log(UtcNow() + " cannot take a connection: " + error.message());
            auto timer = std::make_shared<net::steady_timer>(io_, std::chrono::milliseconds{100});
            timer->async_wait([this, timer](beast::error_code) { Accept(); });
            return;
        }
        std::make_shared<Session>(*this, std::move(socket))->Start();
        Accept();
    });
}

void HttpServer::Impl::Run() {
    net::post(acceptor_.get_executor(), [this] { Accept(); });
    std::vector<std::thread> threads;
    for (int i = 1; i < std::max(1, options_.threads); ++i) threads.emplace_back([this] { io_.run(); });
    io_.run();
    for (std::thread& thread : threads) thread.join();
}

void HttpServer::Impl::Stop() {
    stopping_ = true;
    net::post(acceptor_.get_executor(), [this] {
        beast::error_code ignored;
        acceptor_.close(ignored);
    });
    const auto deadline = Clock::now() + kStopGrace;
    while (answering_ > 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds{10});
    // The last answers written: a moment for their writes, which are already under way.
    std::this_thread::sleep_for(std::chrono::milliseconds{50});
    io_.stop();
}

HttpServer::HttpServer(HttpServerOptions options, Handler handler, LogLine log)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(handler), std::move(log))) {}

HttpServer::~HttpServer() = default;

int HttpServer::Listen(std::string& error) { return impl_->Listen(error); }
void HttpServer::Run() { impl_->Run(); }
void HttpServer::Stop() { impl_->Stop(); }

}  // namespace backend::server
