#pragma once

#include "engine/scene/component.h"

namespace engine {

// Clips everything drawn in its object's tree to its object's screen rectangle, for the pointer as well:
// what is clipped away cannot be pressed. A scroll view's viewport carries one.
class RectMask : public Component {};

}  // namespace engine
