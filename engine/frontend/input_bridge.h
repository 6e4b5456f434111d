#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

namespace engine {
class Scene;
}

namespace engine::frontend {

class Window;

// Hands what the player does with the window to the scene: the mouse and the first finger as the pointer
// (press, move, release), Escape and the back key as Escape, the arrows, Tab and Return as those keys,
// minimising and restoring as the application's pause and resume, and a new size as the screen's.
class InputBridge {
public:
    explicit InputBridge(Window& window) : window_(window) {}

    // Takes every waiting event; false once the player has closed the window.
    bool Pump(Scene& scene);

    // The window is minimised: the game is in the background and its frames wait.
    bool Minimised() const { return minimised_; }

    // The drag threshold for a display: a sixteenth of an inch, at least one pixel.
    static int DragThresholdFor(float dpi);

private:
    glm::vec2 ToScreen(float windowX, float windowY) const;

    Window& window_;
    std::optional<std::int64_t> finger_;
    bool minimised_ = false;
};

}  // namespace engine::frontend
