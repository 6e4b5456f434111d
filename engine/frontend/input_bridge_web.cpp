/*
 * Collects browser events through Emscripten and replays them into the scene when the game pumps.
 * The callbacks turn an event into a PageEvent and send it through Queue to the bridge in
 * `listening`, which keeps it in `pending_`; Pump then takes the list in order and makes the
 * input, screen and pause calls. Positions stay in CSS pixels until Pump converts them. One bridge
 * at a time hears the page: the constructor puts itself in `listening` and the destructor clears
 * it.
 */
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/core/screen.h"
#include "engine/frontend/input_bridge.h"
#include "engine/frontend/window.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene.h"

namespace engine::frontend {
namespace {

constexpr const char* kCanvas = "#canvas";

// The bridge that hears the page now; the page's callbacks are plain functions.
InputBridge* listening = nullptr;

// Matches the whole name, case included, as the browser spells it in KeyboardEvent.key.
std::optional<Key> KeyOf(const char* key) {
    static constexpr struct {
        const char* name;
        Key key;
    } kKeys[] = {{"Escape", Key::Escape},  {"ArrowUp", Key::Up},       {"ArrowDown", Key::Down},
                 {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"Tab", Key::Tab},
                 {"Enter", Key::Return}};
    for (const auto& known : kKeys)
        if (std::strcmp(key, known.name) == 0) return known.key;
    return std::nullopt;
}

// Declared ahead for the callbacks; the definition follows further down.
void Queue(InputBridge::PageEvent event);

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* touches, void*) {
    for (int i = 0; i < touches->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = touches->touches[i];
        // The list also holds fingers that are down but did nothing, and queuing those would
        // repeat old positions as new events.
        if (!touch.isChanged) continue;
        InputBridge::PageEvent event{};
        // A cancelled touch falls to the last case with a lifted one, so a touch the browser takes
        // away does not leave the pointer pressed.
        event.kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? InputBridge::PageEvent::Kind::Press
                     : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? InputBridge::PageEvent::Kind::Move
                                                          : InputBridge::PageEvent::Kind::Release;
        event.at = {static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)};
        event.finger = touch.identifier;
        Queue(event);
    }
    // Handled: the page neither scrolls, nor zooms, nor makes a mouse click of the touch.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* mouse, void*) {
    // A move has no button of its own, so `button` is tested for presses and releases only; moves
    // are judged by the held-button bits on the next line, where bit 1 is the left button.
    if (mouse->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && (mouse->buttons & 1) == 0) return EM_FALSE;
    // `finger` keeps its default of -1, which stands for the mouse when Pump matches moves and
    // releases to the press.
    InputBridge::PageEvent event{};
    event.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? InputBridge::PageEvent::Kind::Press
                 : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? InputBridge::PageEvent::Kind::Move
                                                      : InputBridge::PageEvent::Kind::Release;
    event.at = {static_cast<float>(mouse->targetX), static_cast<float>(mouse->targetY)};
    Queue(event);
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* key, void*) {
    const std::optional<Key> known = KeyOf(key->key);
    if (!known) return EM_FALSE;  // the browser's own keys stay the browser's
    // A repeat is not queued but still counts as handled, so holding Tab does not move the
    // browser's focus.
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && key->repeat) return EM_TRUE;
    InputBridge::PageEvent event{};
    event.kind = type == EMSCRIPTEN_EVENT_KEYDOWN ? InputBridge::PageEvent::Kind::KeyDown
                                                  : InputBridge::PageEvent::Kind::KeyUp;
    // The key travels as a plain int, and Pump casts it back.
    event.key = static_cast<int>(*known);
    Queue(event);
    return EM_TRUE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    // No size is stored; Pump asks for the current one when it reaches the event.
    Queue({.kind = InputBridge::PageEvent::Kind::Resized});
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* visibility, void*) {
    Queue({.kind = visibility->hidden ? InputBridge::PageEvent::Kind::Hidden
                                      : InputBridge::PageEvent::Kind::Shown});
    return EM_FALSE;
}

}  // namespace

}  // namespace engine::frontend

// The phone's back button, as the page hears it (history's popstate, in web/pre.js): Escape.
extern "C" EMSCRIPTEN_KEEPALIVE void thaw_press_back() {
    using engine::frontend::InputBridge;
    // The back button comes as a single event, so press and release are queued together and Escape
    // is not left held. Both reach the scene in the same Pump.
    engine::frontend::Queue(
        {.kind = InputBridge::PageEvent::Kind::KeyDown, .key = static_cast<int>(engine::Key::Escape)});
    engine::frontend::Queue(
        {.kind = InputBridge::PageEvent::Kind::KeyUp, .key = static_cast<int>(engine::Key::Escape)});
}

namespace engine::frontend {
namespace {

void Queue(InputBridge::PageEvent event) {
    // The page may call thaw_press_back when no bridge exists; the event is then dropped.
    if (listening != nullptr) listening->Hear(event);
}

}  // namespace

InputBridge::InputBridge(Window& window) : window_(window) {
    // Set before the callbacks are registered, so that the first event already has a listener.
    listening = this;
    // The canvas is enough for touches, since the browser keeps sending a touch to the element it
    // began on.
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, OnMouse);
    // Moves and releases off the canvas still belong to a press begun on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
}

InputBridge::~InputBridge() {
    // This takes away the listeners registered through Emscripten's HTML5 interface anywhere in
    // the program, not just those set above.
    emscripten_html5_remove_all_event_listeners();
    listening = nullptr;
}

void InputBridge::Hear(const PageEvent& event) { pending_.push_back(event); }

glm::vec2 InputBridge::ToScreen(float pageX, float pageY) const {
    double cssWidth = 1.0;
    double cssHeight = 1.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const glm::vec2 drawable = window_.DrawableSize();
    // With a canvas of 400x300 CSS pixels and a drawable of 800x600, (100, 50) becomes (200, 500).
    // The lower bound of 1 avoids a division by zero when the canvas has no laid-out size.
    const glm::vec2 scale = drawable / glm::vec2(std::max(cssWidth, 1.0), std::max(cssHeight, 1.0));
    // The page counts from the top-left; the game's screen points from the bottom-left.
    return {pageX * scale.x, drawable.y - pageY * scale.y};
}

bool InputBridge::Pump(Scene& scene) {
    InputSystem& input = scene.Service<InputSystem>();
    std::vector<PageEvent> events;
    // Swapped out before the scene is called: an event heard while these are handled waits for the
    // next Pump and cannot upset the loop.
    events.swap(pending_);
    for (const PageEvent& event : events) {
        switch (event.kind) {
            case PageEvent::Kind::Press:
                // The first finger down (or the mouse) is the pointer until it lifts; other fingers are not
                // heard.
                if (finger_) break;
                // The mouse takes the same slot with -1, so a click during a touch is ignored, and
                // a touch during a mouse press as well.
                finger_ = event.finger;
                input.PressPointer(ToScreen(event.at.x, event.at.y));
                break;
            case PageEvent::Kind::Move:
                if (finger_ && *finger_ == event.finger) input.MovePointer(ToScreen(event.at.x, event.at.y));
                break;
            case PageEvent::Kind::Release:
                // Mouse releases are heard from the whole window, so one whose press was not taken
                // arrives here without a match and does nothing.
                if (finger_ && *finger_ == event.finger) {
                    input.ReleasePointer(ToScreen(event.at.x, event.at.y));
                    finger_.reset();
                }
                break;
            case PageEvent::Kind::KeyDown:
                input.PressKey(static_cast<Key>(event.key));
                break;
            case PageEvent::Kind::KeyUp:
                input.ReleaseKey(static_cast<Key>(event.key));
                break;
            case PageEvent::Kind::Resized:
                // Screen is left alone unless FitToPage returns true.
                if (window_.FitToPage()) {
                    const glm::ivec2 size = window_.DrawableSize();
                    engine::Screen::Set({size.x, size.y, window_.Dpi()});
                }
                break;
            case PageEvent::Kind::Hidden:
                // Hiding and showing the page go through the same pause switch as minimising a
                // window, so a repeated report does not reach the scene twice.
                SetMinimised(scene, true);
                break;
            case PageEvent::Kind::Shown:
                SetMinimised(scene, false);
                break;
        }
    }
    // A page is closed by the browser, never by the game.
    return true;
}

}  // namespace engine::frontend
