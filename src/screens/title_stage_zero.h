#pragma once

#include "engine/scene/component.h"

// What the title stage's show asks of each of its zeros: to be set up once, appear on a tile, slide to
// another, tell when it stands on its end point, sink into it, and vanish when the stage is hidden.
class TitleStageZero {
public:
    virtual void Init() = 0;
    virtual void Spawn(engine::Component* targetTile) = 0;
    virtual void ToMoveState(engine::Component* targetTile) = 0;
    virtual bool IsInEndPointPosition() const = 0;
    virtual void ToEndPointState() = 0;
    virtual void Hide() = 0;

protected:
    ~TitleStageZero() = default;
};
