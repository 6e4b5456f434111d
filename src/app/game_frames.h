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

    // What the player did since the last frame; false once they have closed the window.
    bool TakeInput() { return input_.Pump(scene_); }
    // The window is in the background (minimised, the page hidden): its frames wait.
    bool InBackground() const { return input_.Minimised(); }
    // Plays `deltaTime` game seconds and brings the sound in step.
    void Play(float deltaTime);
    // Draws the frame and shows it; how long showing it took (a display that paces the frames holds it
    // there for most of a refresh).
    std::chrono::steady_clock::duration Draw();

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
