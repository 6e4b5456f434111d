#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/events/event.h"
#include "rules/play_types.h"

class Level;
class SwipeData;
class Play;
class TileComponent;

// What the board asks of a zero's controller: where the zero is, and whether it rests exactly on the
// tile it was sent to. The zeros' own controller implements it.
class ZeroControllerInterface {
public:
    virtual ~ZeroControllerInterface() = default;
    // The zero's scene position.
    virtual glm::vec3 Position() const = 0;
    // There is a target tile and the zero stands exactly on it.
    virtual bool IsInTargetPosition() const = 0;
};

// What the level asks of the zeros controller, the pool of zero controllers whose index is the ZeroID, and
// what its zeros' touch panels report: the pool outlives every stage, so a listener reaches the panels of
// the zeros of whichever stage is shown, each tap and swipe named by the zero it fell on.
class ZerosControllerInterface {
public:
    virtual ~ZerosControllerInterface() = default;
    // Once at start-up: the pool starts empty and hidden.
    virtual void Init() = 0;
    // Once at boot: zeros made in advance for the level.
    virtual void Init(Level& level) = 0;
    // One zero per spawn point, in the order given.
    virtual void Show(Play& play, const std::vector<TileComponent*>& spawnPoints) = 0;
    virtual void Hide() = 0;
    // The controller of the zero whose ZeroID has this value; none beyond the pool.
    virtual ZeroControllerInterface* ZeroControllerAt(std::size_t index) const = 0;
    virtual engine::EventSink<ZeroID>& ZeroTapped() = 0;
    virtual engine::EventSink<ZeroID, const SwipeData&>& ZeroSwiped() = 0;
};
