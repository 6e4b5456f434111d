#include "game_window.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "engine/app/application.h"
#include "engine/core/data_directory.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/frontend/renderer.h"
#include "engine/frontend/window.h"
#include "engine/scene/scene.h"
#include "game_frames.h"
#include "platform/chosen_game_backend.h"

namespace {

// Frames never step the game further than this, so a stall (a dragged window) does not skip play.
constexpr float kLongestFrame = 1.0f / 15.0f;
constexpr float kScreenshotFrame = 1.0f / 60.0f;
// Where the display does not pace the frames, the game does, so it never spins the processor for nothing.
constexpr std::chrono::microseconds kShortestFrame{1000000 / 60};
// A display that paces the frames holds Present for most of a refresh; one that returns sooner than this
// (a virtual display, a driver that ignores the swap interval) does not, whatever it claimed.
constexpr std::chrono::microseconds kPacedPresent{2000};

}  // namespace

int RunInWindow(const WindowedRun& run) {
    engine::frontend::WindowSettings settings;
    settings.width = run.windowSize.x;
    settings.height = run.windowSize.y;
    settings.fullscreen = run.fullscreen;
    // A screenshot is taken of a window no one needs to see, at game speed rather than the display's.
    settings.hidden = run.screenshotFile.has_value();
    settings.vsync = !run.screenshotFile.has_value();
    std::string error;
    const std::unique_ptr<engine::frontend::Window> window = engine::frontend::Window::Open(settings, error);
    if (window == nullptr) {
        std::cerr << "thaw: no display to open the game's window on (" << error << ").\n"
                  << "  To run the game without one: thaw --headless\n"
                  << "  For pictures without a screen: xvfb-run -a thaw --screenshot FILE --after SECONDS\n";
        return 1;
    }
    const glm::ivec2 drawable = window->DrawableSize();
    engine::Screen::Set({drawable.x, drawable.y, window->Dpi()});

    engine::Log::Info("Thaw " + engine::Application::Version() + ", in a window of " +
                      std::to_string(drawable.x) + " x " + std::to_string(drawable.y) +
                      ", the player's data in " + engine::DataDirectory().string() +
                      (run.server ? ", the game server at " + run.server->Text() : std::string()));
    GameBackend::SetInstance(ChosenGameBackend(run.server));
    int status = 0;
    {
        // A screenshot is a picture only; the game plays silent for it.
        GameFrames frames(*window, !run.screenshotFile, run.muted);
        engine::Scene& scene = frames.Scene();
        auto last = std::chrono::steady_clock::now();
        const auto start = last;
        while (!engine::Application::IsQuitRequested()) {
            float deltaTime = kScreenshotFrame;
            if (run.screenshotFile) {
                // A picture at a moment of game time shows what a player would see then: the backend's
                // replies come in wall time, so the game clock keeps to it.
                std::this_thread::sleep_until(start + std::chrono::duration<double>(scene.Clock().time));
            } else {
                const auto now = std::chrono::steady_clock::now();
                deltaTime = std::min(kLongestFrame, std::chrono::duration<float>(now - last).count());
                last = now;
            }
            const bool screenshot = run.screenshotFile.has_value();
            const GameFrames::FrameRun frame =
                frames.RunFrame(deltaTime, {.show = !screenshot, .playInBackground = screenshot});
            if (frame.outcome == GameFrames::FrameRun::Outcome::Closed) break;
            // In the background, as on a phone, the game's frames wait (and burn no processor) until the
            // window comes back; the time away is not played.
            if (frame.outcome == GameFrames::FrameRun::Outcome::InBackground) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                last = std::chrono::steady_clock::now();
                continue;
            }
            if (screenshot) {
                if (scene.Clock().time < run.screenshotAfter) continue;
                const glm::ivec2 size = window->DrawableSize();
                frames.Renderer().DrawFrame(scene, size);
                if (!engine::frontend::WritePng(*run.screenshotFile, frames.Renderer().ReadFrame(size))) {
                    std::cerr << "thaw: cannot write the screenshot to " << *run.screenshotFile << "\n";
                    status = 1;
                }
                break;
            }
            const bool paced = frame.presenting >= kPacedPresent && window->WaitsForRefresh();
            if (!paced) {
                const auto next = last + kShortestFrame;
                if (std::chrono::steady_clock::now() < next) std::this_thread::sleep_until(next);
            }
        }
    }
    GameBackend::SetInstance(nullptr);
    return status != 0 ? status : engine::Application::ExitStatus();
}
