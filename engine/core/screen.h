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

namespace Screen {

namespace detail {
inline ScreenSettings& Current() {
    static ScreenSettings value;
    return value;
}
}  // namespace detail

inline const ScreenSettings& Settings() { return detail::Current(); }
// A size below one pixel is taken as one, so nothing downstream divides by zero.
inline void Set(const ScreenSettings& value) {
    ScreenSettings& settings = detail::Current();
    settings = value;
    if (settings.width < 1) settings.width = 1;
    if (settings.height < 1) settings.height = 1;
    if (!(settings.dpi > 0.0f)) settings.dpi = 160.0f;
}

inline int Width() { return Settings().width; }
inline int Height() { return Settings().height; }
inline glm::vec2 Size() {
    return {static_cast<float>(Settings().width), static_cast<float>(Settings().height)};
}
inline float Dpi() { return Settings().dpi; }

}  // namespace Screen

}  // namespace engine
