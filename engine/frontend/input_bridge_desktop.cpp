/*
 * Drains SDL's event queue into the scene's InputSystem at each Pump. The left mouse button and
 * one finger become pointer calls in drawable pixels, a few keys become key calls, and window or
 * application events change Screen or the paused state. `finger_` lasts between calls, so a touch
 * begun in one Pump can be followed and ended in a later one.
 */
#include "engine/frontend/input_bridge.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/core/screen.h"
#include "engine/frontend/window.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene.h"

namespace engine::frontend {
namespace {

// Keys outside this list give nothing, and Pump drops them.
std::optional<Key> KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        default:
            return std::nullopt;
    }
}

}  // namespace

glm::vec2 InputBridge::ToScreen(float windowX, float windowY) const {
    int width = 1;
    int height = 1;
    SDL_GetWindowSize(window_.Handle(), &width, &height);
    const glm::vec2 drawable = window_.DrawableSize();
    // Window units and drawable pixels differ on high-density displays: with a window of 800x600
    // and a drawable of 1600x1200, (100, 50) becomes (200, 1100). The lower bound of 1 keeps a
    // window without size from dividing by zero.
    const glm::vec2 scale = drawable / glm::vec2(std::max(width, 1), std::max(height, 1));
    // SDL counts from the top-left; the game's screen points from the bottom-left.
    return {windowX * scale.x, drawable.y - windowY * scale.y};
}

bool InputBridge::Pump(Scene& scene) {
    InputSystem& input = scene.Service<InputSystem>();
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                // The loop goes on, so events queued behind the quit are still handled before
                // false is returned.
                open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A touch arrives as a finger; SDL's copy of it as a mouse is not a second pointer.
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                    input.PressPointer(
                        ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only while the left button is held; hovering does not move the
                // pointer.
                if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK) != 0)
                    input.MovePointer(
                        ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                    input.ReleasePointer(
                        ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const glm::vec2 drawable = window_.DrawableSize();
                // SDL gives finger positions as fractions of the window, so they skip ToScreen:
                // (0.25, 0.25) on a drawable of 1600x1200 is (400, 900).
                const glm::vec2 at{event.tfinger.x * drawable.x, (1.0f - event.tfinger.y) * drawable.y};
                // The first finger down is the pointer until it lifts; other fingers are not heard.
                if (event.type == SDL_FINGERDOWN && !finger_) {
                    // A second finger's press falls to the branch below, where its id does not
                    // match, and is dropped.
                    finger_ = event.tfinger.fingerId;
                    input.PressPointer(at);
                } else if (finger_ && *finger_ == event.tfinger.fingerId) {
                    if (event.type == SDL_FINGERMOTION) {
                        input.MovePointer(at);
                    } else if (event.type == SDL_FINGERUP) {
                        input.ReleasePointer(at);
                        // Only a new press sets the finger again, so one that was already resting
                        // on the screen does not take over.
                        finger_.reset();
                    }
                }
                break;
            }
            case SDL_KEYDOWN:
                // Key repeats are dropped, so a held key is pressed once.
                if (event.key.repeat == 0)
                    if (const std::optional<Key> key = KeyOf(event.key.keysym.sym)) input.PressKey(*key);
                break;
            case SDL_KEYUP:
                if (const std::optional<Key> key = KeyOf(event.key.keysym.sym)) input.ReleaseKey(*key);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // The drawable is asked for its size because the event carries window units;
                    // the DPI is carried over unchanged.
                    const glm::ivec2 size = window_.DrawableSize();
                    engine::Screen::Set({size.x, size.y, engine::Screen::Dpi()});
                } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    SetMinimised(scene, true);
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                           event.window.event == SDL_WINDOWEVENT_SHOWN) {
                    // Restored and shown may both arrive for one return; SetMinimised ignores the
                    // second.
                    SetMinimised(scene, false);
                }
                break;
            // Mobile systems report the background through these application events; if a window
            // event tells the same, SetMinimised passes on one change.
            case SDL_APP_WILLENTERBACKGROUND:
                SetMinimised(scene, true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetMinimised(scene, false);
                break;
            default:
                break;
        }
    }
    return open;
}

}  // namespace engine::frontend
