#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>

namespace backend::server {

struct ConnectionLimits {
    std::size_t maxConnections = 10'000;
    std::size_t maxPerAddress = 128;
};

// The server's open connections by client address, and which of them are idle (waiting for a request
// to begin). A connection past a limit first takes the place of the longest idle one (its own address's
// for the address limit), which is closed; only when none is idle is the newcomer refused. An idle
// kept-alive connection costs a phone nothing to open again, while a caller turned away has no answer.
class ConnectionTable {
public:
    enum class Admission { Taken, AddressFull, ServerFull };
    using Closer = std::function<void()>;

    explicit ConnectionTable(ConnectionLimits limits) : limits_(limits) {}

    // Counts connection `id` from `address` in, idle, unless refused. `close` ends it from any thread
    // when a newcomer takes its place; it is called without the table's lock held.
    Admission Admit(std::uint64_t id, const std::string& address, Closer close);
    // Idle: waiting for the first byte of a request. Busy: reading, served or answering one.
    void SetIdle(std::uint64_t id, bool idle);
    // Once the connection is closed; a connection already put out by a newcomer is no longer counted.
    void Remove(std::uint64_t id);

    std::size_t Count() const;
    std::size_t CountOf(const std::string& address) const;
    const ConnectionLimits& Limits() const { return limits_; }

private:
    struct Entry {
        std::string address;
        Closer close;
        bool idle = true;
        std::list<std::uint64_t>::iterator idleAt;
    };
    // The longest idle connection (of `address` when not empty), taken out of the table; null if none.
    Closer Evict(const std::string& address);
    void Forget(std::map<std::uint64_t, Entry>::iterator entry);

    ConnectionLimits limits_;
    mutable std::mutex mutex_;
    std::map<std::uint64_t, Entry> entries_;
    std::map<std::string, std::size_t, std::less<>> perAddress_;
    std::list<std::uint64_t> idleOldestFirst_;
};

}  // namespace backend::server
