#pragma once

namespace engine {
class GameObject;
}

// The motion the screens' parts make as they come on: chosen once here so that every screen moves alike,
// quick and soft.
namespace motion {

// Grows from nothing with a slight overshoot each time it is shown (panels, badges, earned cherries).
void PopIn(engine::GameObject& element);
// Slides in from above the screen each time it is shown (the in-play bar).
void DropIn(engine::GameObject& element);
// Swells and settles now and then, inviting a press.
void Pulse(engine::GameObject& element);

}  // namespace motion
