/*
 * Links the game to the page it runs in: the browser's clock drives the frame callback, and small
 * JavaScript snippets reach the page through Module. Frames is allocated once and comes back to
 * RunFrame as its argument on each tick, carrying the last time from one to the next.
 */
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/frontend/page.h"

namespace engine::frontend::page {
namespace {

struct Frames {
    std::function<void(float)> frame;
    double last = 0.0;
    bool first = true;
};

// Frames never step the game further than this, so a stall (a tab in the background) does not skip play.
constexpr float kLongestFrame = 1.0f / 15.0f;

void RunFrame(void* argument) {
    auto& frames = *static_cast<Frames*>(argument);
    const double now = emscripten_get_now();
    // The first frame has no earlier time to measure from, so it steps a sixtieth of a second.
    // Later, a gap of 500 ms would give 0.5 s and is cut to about 0.067 s.
    const float seconds = frames.first
                              ? 1.0f / 60.0f
                              : std::min(kLongestFrame, static_cast<float>((now - frames.last) / 1000.0));
    frames.last = now;
    frames.frame(seconds);
    if (frames.first) {
        frames.first = false;
        EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
    }
}

}  // namespace

void RunEveryFrame(std::function<void(float seconds)> frame) {
    // The frames live as long as the page does.
    auto* frames = new Frames{std::move(frame)};
    emscripten_set_main_loop_arg(RunFrame, frames, 0, false);
}

void KeepDataFolder() { EM_ASM(if (Module.keepDataFolder) Module.keepDataFolder();); }

std::optional<std::string> ServerAddress() {
    const int length = EM_ASM_INT({ return Module.thawServer ? lengthBytesUTF8(Module.thawServer) : -1; });
    if (length < 0) return std::nullopt;
    // stringToUTF8 ends its text with a zero byte, so a 20-byte address needs room for 21; the
    // resize then drops the extra one.
    std::string address(static_cast<std::size_t>(length) + 1, '\0');
    EM_ASM({ stringToUTF8(Module.thawServer, $0, $1); }, address.data(), length + 1);
    address.resize(static_cast<std::size_t>(length));
    return address;
}

void ShowFault(const std::string& message) {
    EM_ASM(
        {
            if (Module.showFault) Module.showFault(UTF8ToString($0));
        },
        message.c_str());
}

}  // namespace engine::frontend::page
