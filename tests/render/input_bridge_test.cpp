// What the player does with the window reaches the scene: SDL's events, pushed as the system would push
// them, through InputBridge into the scene's input and pause hook.
#include "engine/frontend/input_bridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/screen.h"
#include "engine/frontend/window.h"
#include "engine/input/input_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine::frontend {
namespace {

class PauseRecorder : public Component {
public:
    explicit PauseRecorder(std::vector<bool>& log) : log_(log) {}
    void OnApplicationPause(bool paused) override { log_.push_back(paused); }

private:
    std::vector<bool>& log_;
};

class InputBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowSettings settings;
        settings.width = 400;
        settings.height = 800;
        settings.hidden = true;
        settings.resizable = false;
        std::string error;
        window = Window::Open(settings, error);
        ASSERT_NE(window, nullptr) << error;
        const glm::ivec2 size = window->DrawableSize();
        Screen::Set({size.x, size.y, 160.0f});
        scene.CreateObject("Pause").AddComponent<PauseRecorder>(pauses);
        bridge = std::make_unique<InputBridge>(*window);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.which = which;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.which = which;
            event.button.button = SDL_BUTTON_LEFT;
        }
        Push(event);
    }
    void Key(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        Push(event);
    }
    void WindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.windowID = SDL_GetWindowID(window->Handle());
        Push(event);
    }
    bool PumpAndStep() {
        const bool open = bridge->Pump(scene);
        scene.AdvanceFrame(1.0f / 60.0f);
        return open;
    }
    InputSystem& Input() { return scene.Service<InputSystem>(); }

    std::unique_ptr<Window> window;
    Scene scene;
    std::vector<bool> pauses;
    std::unique_ptr<InputBridge> bridge;
};

TEST_F(InputBridgeTest, TheMouseIsThePointerCountedFromTheBottomLeft) {
    const float height = static_cast<float>(Screen::Height());
    const float scale = static_cast<float>(Screen::Width()) / 400.0f;
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    EXPECT_TRUE(PumpAndStep());
    EXPECT_TRUE(Input().IsPointerPressed());
    EXPECT_EQ(Input().PointerPosition(), glm::vec2(100.0f * scale, height - 200.0f * scale));
    Mouse(SDL_MOUSEMOTION, 150, 260);
    PumpAndStep();
    EXPECT_EQ(Input().PointerPosition(), glm::vec2(150.0f * scale, height - 260.0f * scale));
    // SDL's mouse copy of a touch is not a second pointer.
    Mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID);
    PumpAndStep();
    EXPECT_EQ(Input().PointerPosition(), glm::vec2(150.0f * scale, height - 260.0f * scale));
    Mouse(SDL_MOUSEBUTTONUP, 150, 260);
    PumpAndStep();
    EXPECT_FALSE(Input().IsPointerPressed());
}

TEST_F(InputBridgeTest, TheFirstFingerIsThePointerUntilItLifts) {
    const auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Push(event);
    };
    const glm::vec2 size = Screen::Size();
    finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);  // A second finger is not heard.
    PumpAndStep();
    EXPECT_TRUE(Input().IsPointerPressed());
    EXPECT_EQ(Input().PointerPosition(), glm::vec2(0.25f, 0.75f) * size);
    finger(SDL_FINGERUP, 2, 0.9f, 0.9f);
    PumpAndStep();
    EXPECT_TRUE(Input().IsPointerPressed());
    finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    PumpAndStep();
    EXPECT_FALSE(Input().IsPointerPressed());
}

TEST_F(InputBridgeTest, KeysReachTheSceneByTheirGameNames) {
    const struct {
        SDL_Keycode sdl;
        engine::Key key;
    } cases[] = {{SDLK_ESCAPE, engine::Key::Escape},  {SDLK_AC_BACK, engine::Key::Escape},
                 {SDLK_UP, engine::Key::Up},          {SDLK_DOWN, engine::Key::Down},
                 {SDLK_LEFT, engine::Key::Left},      {SDLK_RIGHT, engine::Key::Right},
                 {SDLK_TAB, engine::Key::Tab},        {SDLK_RETURN, engine::Key::Return},
                 {SDLK_KP_ENTER, engine::Key::Return}};
    for (const auto& c : cases) {
        Key(SDL_KEYDOWN, c.sdl);
        PumpAndStep();
        EXPECT_TRUE(Input().GetKeyDown(c.key)) << SDL_GetKeyName(c.sdl);
        Key(SDL_KEYUP, c.sdl);
        PumpAndStep();
        EXPECT_FALSE(Input().GetKey(c.key)) << SDL_GetKeyName(c.sdl);
    }
}

TEST_F(InputBridgeTest, ANewWindowSizeIsTheScreensAndKeepsItsDpi) {
    Screen::Set({400, 800, 240.0f});
    SDL_SetWindowSize(window->Handle(), 300, 500);
    WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    PumpAndStep();
    EXPECT_EQ(Screen::Size(), glm::vec2(window->DrawableSize()));
    EXPECT_EQ(Screen::Width(), 300);
    EXPECT_EQ(Screen::Dpi(), 240.0f);
}

TEST_F(InputBridgeTest, MinimisingPausesOnceAndRestoringResumesAndClosingEnds) {
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(PumpAndStep());
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    PumpAndStep();
    WindowEvent(SDL_WINDOWEVENT_RESTORED);  // Restored while not minimised: nothing to resume.
    PumpAndStep();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(PumpAndStep());
}

}  // namespace
}  // namespace engine::frontend
