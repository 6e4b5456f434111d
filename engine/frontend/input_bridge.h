#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Scene;
}

namespace engine::frontend {

class Window;

// Hands what the player does with the window (or the page) to the scene: the mouse and the first finger as
// the pointer (press, move, release), Escape and the back key (the phone's back button) as Escape, the
// arrows, Tab and Return as those keys, minimising and restoring as the application's pause and resume, and a
// new size as the screen's.
class InputBridge {
public:
#ifdef __EMSCRIPTEN__
    // Listens to the page: touches and the mouse on the canvas, keys, resizing and rotating, the page
    // hidden and shown, and the phone's back button (through the page's history, see web/pre.js).
    explicit InputBridge(Window& window);
    ~InputBridge();
    InputBridge(const InputBridge&) = delete;
    InputBridge& operator=(const InputBridge&) = delete;
#else
    explicit InputBridge(Window& window) : window_(window) {}
#endif

    // Takes every waiting event; false once the player has closed the window.
    bool Pump(Scene& scene);

    // The window is minimised: the game is in the background and its frames wait.
    bool Minimised() const { return minimised_; }

    // The drag threshold for a display: a sixteenth of an inch, at least one pixel.
    static int DragThresholdFor(float dpi);

    // What a page event comes to, in the order they came, for the next Pump; public for the page's
    // callbacks only.
    struct PageEvent {
        enum class Kind { Press, Move, Release, KeyDown, KeyUp, Resized, Hidden, Shown } kind;
        glm::vec2 at{};
        std::int64_t finger = -1;
        int key = 0;
    };

#ifdef __EMSCRIPTEN__
    void Hear(const PageEvent& event);
#endif

private:
    glm::vec2 ToScreen(float windowX, float windowY) const;
    // Goes to the background or comes back; the scene hears of it once per change.
    void SetMinimised(Scene& scene, bool minimised);

    Window& window_;
#ifdef __EMSCRIPTEN__
    std::vector<PageEvent> pending_;
#endif
    std::optional<std::int64_t> finger_;
    bool minimised_ = false;
};

}  // namespace engine::frontend
