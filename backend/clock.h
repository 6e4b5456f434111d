#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

namespace backend {

// Times the backend stores and reports: whole seconds of the system calendar (Unix time).
using TimePoint = std::chrono::sys_seconds;

// A time as the stores keep it in their columns: Unix seconds.
inline std::int64_t UnixSeconds(TimePoint time) { return time.time_since_epoch().count(); }
inline TimePoint FromUnixSeconds(std::int64_t seconds) { return TimePoint{std::chrono::seconds{seconds}}; }
inline std::optional<std::int64_t> OptionalUnixSeconds(const std::optional<TimePoint>& time) {
    if (!time) return std::nullopt;
    return UnixSeconds(*time);
}

// Where the backend reads the time. Recharges and update times depend on it, so tests pass their own.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TimePoint Now() const = 0;
};

class SystemClock final : public Clock {
public:
    TimePoint Now() const override;
};

// A clock that moves only when told to; safe to read and move from several threads.
class ManualClock final : public Clock {
public:
    explicit ManualClock(TimePoint start) : seconds_(start.time_since_epoch().count()) {}

    TimePoint Now() const override { return TimePoint{std::chrono::seconds{seconds_.load()}}; }
    void Set(TimePoint time) { seconds_.store(time.time_since_epoch().count()); }
    void Advance(std::chrono::seconds by) { seconds_.fetch_add(by.count()); }

private:
    std::atomic<std::int64_t> seconds_;
};

}  // namespace backend
