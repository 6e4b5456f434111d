#pragma once

#include <chrono>
#include <memory>

#include <glm/glm.hpp>

#include "engine/frontend/audio_output.h"
#include "engine/frontend/input_bridge.h"
#include "engine/frontend/renderer.h"
#include "engine/frontend/window.h"
#include "engine/scene/scene.h"
#include "scene/game_scene.h"

// The game on a window: its scene, drawing, input and sound, one frame at a time. The desktop's loop and
// the browser's frame callback both run the game through this; only who calls it, and when, differs.
class GameFrames {
public:
    // `withSound` false plays silent (a screenshot is a picture only).
    GameFrames(engine::frontend::Window& window, bool withSound, bool muted);
    ~GameFrames();
    GameFrames(const GameFrames&) = delete;
    GameFrames& operator=(const GameFrames&) = delete;

    // What became of one frame.
    struct FrameRun {
        enum class Outcome { Closed, InBackground, Played };
        Outcome outcome = Outcome::Played;
        // How long showing the frame took (a display that paces the frames holds it there for most of a
        // refresh); zero when it was not shown.
        std::chrono::steady_clock::duration presenting{};
    };
    struct FrameOptions {
        // Draw and show the frame; a screenshot draws only the frame it keeps.
        bool show = true;
        // Play on while the window is in the background (a screenshot's hidden window).
        bool playInBackground = false;
    };
    // One whole frame: the player's input since the last, `deltaTime` game seconds played, the sound
    // brought in step, the frame drawn and shown. In the background (minimised, the page hidden) the frame
    // waits. The desktop's loop and the browser's frame callback both run the game through this.
    FrameRun RunFrame(float deltaTime, FrameOptions options);

    engine::Scene& Scene() { return scene_; }
    const GameScene& Game() const { return game_; }
    engine::frontend::Renderer& Renderer() { return renderer_; }

private:
    engine::frontend::Window& window_;
    engine::frontend::Renderer renderer_;
    engine::Scene scene_;
    GameScene game_;
    engine::frontend::InputBridge input_;
    std::unique_ptr<engine::frontend::AudioOutput> audio_;
};

// The game's renderer settings: its textures from the assets.
engine::frontend::RendererSettings GameRendererSettings();
