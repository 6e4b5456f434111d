#pragma once

#include <glm/glm.hpp>

namespace engine {

// The window the game is shown in, as the front end (or a headless driver) reports it. Screen points are
// pixels with the origin at the bottom-left corner, x to the right and y upward.
struct ScreenSettings {
    int width = 1080;
    int height = 1920;
    // Dots per inch of the display; 160 is the density at which one point is one pixel.
    float dpi = 160.0f;
};

class Screen {
public:
    static const ScreenSettings& Settings() { return settings(); }
    // A size below one pixel is taken as one, so nothing downstream divides by zero.
    static void Set(const ScreenSettings& value) {
        settings() = value;
        if (settings().width < 1) settings().width = 1;
        if (settings().height < 1) settings().height = 1;
        if (!(settings().dpi > 0.0f)) settings().dpi = 160.0f;
    }

    static int Width() { return settings().width; }
    static int Height() { return settings().height; }
    static glm::vec2 Size() {
        return {static_cast<float>(settings().width), static_cast<float>(settings().height)};
    }
    static float Dpi() { return settings().dpi; }

private:
    static ScreenSettings& settings() {
        static ScreenSettings value;
        return value;
    }
};

}  // namespace engine
