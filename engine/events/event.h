#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct SlotBase {
    bool connected = true;
};
}  // namespace detail

// A handle to one listener of an event. Disconnecting removes exactly that listener, even if the same
// function was connected twice. Copies refer to the same listener.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotBase> slot) : slot_(std::move(slot)) {}

    void Disconnect() {
        if (auto slot = slot_.lock()) slot->connected = false;
        slot_.reset();
    }
    bool IsConnected() const {
        auto slot = slot_.lock();
        return slot && slot->connected;
    }

private:
    std::weak_ptr<detail::SlotBase> slot_;
};

// Disconnects its listener when it goes out of scope.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection)
        : connection_(std::move(connection)) {}  // NOLINT: implicit on purpose
    ScopedConnection(ScopedConnection&& other) noexcept : connection_(std::exchange(other.connection_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection_.Disconnect();
            connection_ = std::exchange(other.connection_, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { connection_.Disconnect(); }

    void Disconnect() { connection_.Disconnect(); }
    bool IsConnected() const { return connection_.IsConnected(); }

private:
    Connection connection_;
};

// The listening side of an event: anyone may connect and disconnect.
template <typename... Args>
class EventSink {
public:
    using Listener = std::function<void(Args...)>;

    Connection Connect(Listener listener) {
        Prune();
        auto slot = std::make_shared<Slot>();
        slot->listener = std::move(listener);
        slots_.push_back(slot);
        return Connection(slot);
    }

    // Connects a member function of an object; the connection is what removes it again.
    template <typename Object>
    Connection Connect(Object* object, void (Object::*member)(Args...)) {
        return Connect([object, member](Args... args) { (object->*member)(args...); });
    }

    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const auto& slot : slots_) count += slot->connected ? 1 : 0;
        return count;
    }

protected:
    struct Slot : detail::SlotBase {
        Listener listener;
    };

    // Calls the listeners connected at this moment, in the order they were added. Listeners added or
    // removed while it runs take effect from the next raise: the list is a snapshot.
    void RaiseToListeners(Args... args) {
        Prune();
        const std::vector<std::shared_ptr<Slot>> snapshot = slots_;
        for (const auto& slot : snapshot) slot->listener(args...);
    }

private:
    void Prune() {
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& slot) { return !slot->connected; });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
};

// A class-wide event. Only `Owner` may raise it; everyone else only listens. With no listener, a raise
// does nothing, so raising is always safe.
template <typename Owner, typename... Args>
class Event : public EventSink<Args...> {
    friend Owner;
    void Raise(Args... args) { this->RaiseToListeners(args...); }
};

}  // namespace engine
