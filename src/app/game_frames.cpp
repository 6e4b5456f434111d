#include "game_frames.h"

#include "engine/assets/assets.h"
#include "engine/core/screen.h"
#include "engine/input/input_system.h"
#include "platform/main_thread_queue.h"

engine::frontend::RendererSettings GameRendererSettings() {
    engine::frontend::RendererSettings settings;
    settings.texturesFolder = engine::Assets::Root() / "Textures";
    return settings;
}

GameFrames::GameFrames(engine::frontend::Window& window, bool withSound, bool muted)
    : window_(window), renderer_(GameRendererSettings()), input_(window) {
    scene_.MakeCurrent();
    game_ = BuildGameScene(scene_);
    scene_.Service<engine::InputSystem>().SetDragThreshold(
        engine::frontend::InputBridge::DragThresholdFor(engine::Screen::Dpi()));
    if (withSound) audio_ = engine::frontend::AudioOutput::Open();
    if (audio_) audio_->SetMuted(muted);
}

GameFrames::~GameFrames() {
    // The last replies reach the game before it goes.
    while (MainThreadQueue::Main().PendingCount() > 0 && MainThreadQueue::Main().Drain() > 0) {
    }
}

GameFrames::FrameRun GameFrames::RunFrame(float deltaTime, FrameOptions options) {
    if (!input_.Pump(scene_)) return {FrameRun::Outcome::Closed};
    if (input_.Minimised() && !options.playInBackground) return {FrameRun::Outcome::InBackground};
    scene_.AdvanceFrame(deltaTime);
    if (audio_) audio_->Sync(scene_);
    if (!options.show) return {};
    renderer_.DrawFrame(scene_, window_.DrawableSize());
    const auto presenting = std::chrono::steady_clock::now();
    window_.Present();
    return {FrameRun::Outcome::Played, std::chrono::steady_clock::now() - presenting};
}
