#pragma once

#include "engine/events/event.h"

namespace engine {

// An event that belongs to one object (a button's click), raised by its holder. Holders hand out the
// EventSink side, so that others can only listen.
template <typename... Args>
class Signal : public EventSink<Args...> {
public:
    void Raise(Args... args) { this->RaiseToListeners(args...); }
};

}  // namespace engine
