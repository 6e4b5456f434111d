#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#ifndef __EMSCRIPTEN__
struct SDL_Window;
#endif

namespace engine::frontend {

struct WindowSettings {
    std::string title = "Thaw";
    // Portrait, like a phone held upright; the camera sizes itself by the aspect.
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool resizable = true;
    // Never shown: for pictures rendered by tools and tests.
    bool hidden = false;
    bool vsync = true;
    // Smooth edges with four samples a pixel, unless the renderer is a software one.
    bool multisample = true;
};

// A window with an OpenGL 3.3 core context made current on the calling thread; SDL's video stays up for
// as long as a window lives. In a browser, the page's canvas (#canvas) with a WebGL 2 context, drawn at
// the device's pixel ratio.
class Window {
public:
    // None when no display can be opened; `error` then says why, in SDL's words.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The drawable area in pixels, which the game's screen size follows.
    glm::ivec2 DrawableSize() const;
    // Dots per inch of the display the window is on; 160 when the system does not say.
    float Dpi() const;
    void Present();
    // Present waits for the display's refresh (otherwise the caller paces its frames itself).
    bool WaitsForRefresh() const { return waitsForRefresh_; }
#ifdef __EMSCRIPTEN__
    // Sizes the canvas's pixels to its size on the page times the device's pixel ratio, so that it is
    // sharp on a phone; true when that changed the drawable size. A browser that draws in software gets
    // one pixel per CSS pixel at most: there each pixel costs the processor, and the page scales up.
    bool FitToPage();

private:
    Window(std::intptr_t context, bool waitsForRefresh, bool software)
        : context_(context), software_(software), waitsForRefresh_(waitsForRefresh) {}
    // The canvas's pixels per CSS pixel.
    double PixelRatio() const;
    std::intptr_t context_;
    bool software_;
#else
    SDL_Window* Handle() const { return window_; }

private:
    Window(SDL_Window* window, void* context, bool waitsForRefresh)
        : window_(window), context_(context), waitsForRefresh_(waitsForRefresh) {}
    SDL_Window* window_;
    void* context_;
#endif
    bool waitsForRefresh_;
};

}  // namespace engine::frontend
