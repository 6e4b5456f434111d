#pragma once

#include "ui/base_behaviour.h"

// Keeps its object's forward axis pointed at the game camera's current position, world up as up.
class LookToCameraBehaviour : public BaseBehaviour {
protected:
    void Update() override;
};
