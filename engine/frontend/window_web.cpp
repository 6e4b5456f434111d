#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/frontend/gl.h"
#include "engine/frontend/window.h"

namespace engine::frontend {
namespace {

constexpr const char* kCanvas = "#canvas";

// Whether the browser's WebGL 2 draws on the processor (SwiftShader, as a headless browser or a machine
// without a usable GPU has it; Mesa's llvmpipe), asked of a context of its own on a canvas that is then
// dropped: the page's canvas takes its attributes once, at its first context. The renderer's own name
// is behind an extension where the plain one is masked ("WebKit WebGL"); Firefox names it plainly.
EM_JS(int, thaw_webgl_draws_in_software, (), {
    const gl = document.createElement("canvas").getContext("webgl2");
    if (!gl) return 0;
    let name = String(gl.getParameter(gl.RENDERER));
    if (name.startsWith("WebKit")) {
        const info = gl.getExtension("WEBGL_debug_renderer_info");
        if (info) name = String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL));
    }
    const lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    name = name.toLowerCase();
    return name.includes("swiftshader") || name.includes("llvmpipe") || name.includes("softpipe") ? 1 : 0;
});

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.depth = EM_TRUE;
    // A software renderer pays for every sample of every pixel (four samples cost SwiftShader some 40 % of
    // a frame): there, edges are left as they are, as on the desktop's llvmpipe.
    const bool software = thaw_webgl_draws_in_software() != 0;
    attributes.antialias = settings.multisample && !software ? EM_TRUE : EM_FALSE;
    // Pictures read back after drawing (the tests' screenshots) need the frame kept.
    attributes.preserveDrawingBuffer = settings.hidden ? EM_TRUE : EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        error = "this browser gives no WebGL 2 (error " + std::to_string(context) + ")";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<Window> window(new Window(static_cast<std::intptr_t>(context), true, software));
    window->FitToPage();
    return window;
}

Window::~Window() {
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

bool Window::FitToPage() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = PixelRatio();
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    const glm::ivec2 before = DrawableSize();
    if (before.x == width && before.y == height) return false;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    return true;
}

glm::ivec2 Window::DrawableSize() const {
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    return {width, height};
}

double Window::PixelRatio() const {
    return software_ ? 1.0 : std::max(1.0, emscripten_get_device_pixel_ratio());
}

// A CSS inch is 96 CSS pixels.
float Window::Dpi() const { return static_cast<float>(96.0 * PixelRatio()); }

// The browser shows the frame when the frame callback returns.
void Window::Present() {}

}  // namespace engine::frontend
