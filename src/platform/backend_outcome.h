#pragma once

#include <type_traits>
#include <variant>

#include "platform/promise.h"

// What a backend call comes to where it runs (a worker thread, the server connection): the reply's value,
// or why there is none. The caller's promise is settled with it later, on the main thread.
template <typename T>
using BackendOutcome = std::variant<detail::PromiseValue<T>, PromiseError>;

template <typename T>
void Settle(const Promise<T>& promise, const BackendOutcome<T>& outcome) {
    if (const PromiseError* error = std::get_if<PromiseError>(&outcome)) {
        promise.Reject(*error);
    } else if constexpr (std::is_void_v<T>) {
        promise.Resolve();
    } else {
        promise.Resolve(std::get<0>(outcome));
    }
}
