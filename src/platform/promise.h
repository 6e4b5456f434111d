#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "platform/main_thread_queue.h"

// Why an asynchronous operation failed: the backend's own message text, or the game's where the failure
// is the game's (a reply it cannot use).
struct PromiseError {
    std::string message;
    // The backend could not be reached or failed on its own side (a time-out, a server error): the same
    // call may well succeed later. False for a refusal that repeating cannot change (a bad value, too few
    // coins) and for the game's own failures.
    bool retryable = false;
};

template <typename T>
class Promise;

namespace detail {

template <typename T>
using PromiseValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// What a promise made by Then holds: the continuation's result, or what the promise it returned holds.
template <typename Result>
struct ChainedValue {
    using type = Result;
};
template <typename U>
struct ChainedValue<Promise<U>> {
    using type = U;
};

template <typename T>
struct IsPromise : std::false_type {};
template <typename U>
struct IsPromise<Promise<U>> : std::true_type {};

template <typename T>
struct PromiseState {
    enum class Status { Pending, Resolved, Rejected };

    std::mutex mutex;
    Status status = Status::Pending;
    std::optional<PromiseValue<T>> value;
    PromiseError error;
    // Called, through the main-thread queue, once the promise is settled.
    std::vector<std::function<void(const PromiseState&)>> waiters;
};

}  // namespace detail

// The outcome of an asynchronous operation, settled once: resolved (with a value, unless T is void) or
// rejected with a PromiseError. A Promise is a handle: copies share one outcome.
//
// Callbacks never run inside the call that settles the promise, nor inside the call that attaches them:
// they are posted to the main-thread queue and run when the frame loop drains it, on the main thread.
// Resolve and Reject may be called from any thread; Then and Catch belong to the main thread.
//
//     backend.GetInventory()
//         .Then([](const BackendInventory& inventory) { return inventory.balances.Size(); })
//         .Then([](std::size_t count) { ... })
//         .Catch([](const PromiseError& error) { engine::Log::Error(error.message); });
//
// A rejection skips every Then down the chain and reaches the Catch that ends it. A continuation that
// returns a Promise chains on to it; one that throws rejects the next promise with the exception's text.
template <typename T>
class Promise {
    using State = detail::PromiseState<T>;
    using Status = typename State::Status;

public:
    using ValueType = T;
    using Value = detail::PromiseValue<T>;

    Promise() : state_(std::make_shared<State>()) {}

    static Promise Rejected(PromiseError error) {
        Promise promise;
        promise.Reject(std::move(error));
        return promise;
    }

    void Resolve(Value value) const requires(!std::is_void_v<T>) {
        Settle(Status::Resolved, std::move(value), {});
    }
    void Resolve() const requires std::is_void_v<T> { Settle(Status::Resolved, std::monostate{}, {}); }
    void Reject(PromiseError error) const { Settle(Status::Rejected, std::nullopt, std::move(error)); }

    // Runs `onResolved` with the value once this promise resolves; returns the promise of its result.
    template <typename F>
    auto Then(F onResolved) const {
        using Result = std::remove_cvref_t<decltype(Call(std::declval<F&>(), std::declval<const Value&>()))>;
        using Next = typename detail::ChainedValue<Result>::type;
        Promise<Next> next;
        Subscribe([next, onResolved = std::move(onResolved)](const State& settled) mutable {
            if (settled.status == Status::Rejected) {
                next.Reject(settled.error);
                return;
            }
            try {
                if constexpr (detail::IsPromise<Result>::value) {
                    Call(onResolved, *settled.value).ForwardTo(next);
                } else if constexpr (std::is_void_v<Result>) {
                    Call(onResolved, *settled.value);
                    next.Resolve();
                } else {
                    next.Resolve(Call(onResolved, *settled.value));
                }
            } catch (const std::exception& failure) {
                next.Reject({failure.what()});
            }
        });
        return next;
    }

    // Ends the chain: runs `onRejected` with the error if this promise is rejected.
    void Catch(std::function<void(const PromiseError&)> onRejected) const {
        Subscribe([onRejected = std::move(onRejected)](const State& settled) {
            if (settled.status == Status::Rejected) onRejected(settled.error);
        });
    }

private:
    template <typename>
    friend class Promise;

    template <typename F>
    static decltype(auto) Call(F& function, const Value& value) {
        if constexpr (std::is_void_v<T>) {
            (void)value;
            return function();
        } else {
            return function(value);
        }
    }

    // Settles `target` as this promise is settled.
    void ForwardTo(const Promise& target) const {
        Subscribe([target](const State& settled) {
            if (settled.status == Status::Rejected) {
                target.Reject(settled.error);
            } else if constexpr (std::is_void_v<T>) {
                target.Resolve();
            } else {
                target.Resolve(*settled.value);
            }
        });
    }

    void Subscribe(std::function<void(const State&)> waiter) const {
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status == Status::Pending) {
                state_->waiters.push_back(std::move(waiter));
                return;
            }
        }
        Deliver(state_, std::move(waiter));
    }

    // The posted call holds the state, and the state no longer holds the waiter, so nothing keeps itself
    // alive.
    static void Deliver(std::shared_ptr<State> state, std::function<void(const State&)> waiter) {
        MainThreadQueue::Main().Post(
            [state = std::move(state), waiter = std::move(waiter)] { waiter(*state); });
    }

    // clang-tidy 14 misreads the move below in this template as a copy.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    void Settle(Status status, std::optional<Value> value, PromiseError error) const {
        std::vector<std::function<void(const State&)>> waiters;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status != Status::Pending) {
                engine::Log::Error("A promise was settled a second time; only its first outcome counts.");
                return;
            }
            state_->status = status;
            state_->value = std::move(value);
            state_->error = std::move(error);
            waiters.swap(state_->waiters);
        }
        for (auto& waiter : waiters) Deliver(state_, std::move(waiter));
    }

    std::shared_ptr<State> state_;
};
