// Thaw's executable: the game in a window, or headless (the whole scene, the game states and the embedded
// backend in the player's data folder or a game server, at a fixed frame time, for a few game seconds,
// logging each change of game state).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/app/application.h"
#include "engine/core/data_directory.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "flow/game_controller.h"
#include "flow/game_states/game_state_names.h"
#include "game_window.h"
#include "platform/chosen_game_backend.h"
#include "platform/main_thread_queue.h"
#include "platform/server_url.h"
#include "scene/game_scene.h"
#include "size_option.h"

namespace {

constexpr const char* kUsage =
    "usage: thaw [OPTIONS]\n"
    "Plays Thaw in a window, with the game's own backend keeping the player's records.\n"
    "\n"
    "  --server URL          play on the game server at URL (or THAW_SERVER) instead of the game's own\n"
    "                        backend\n"
    "  --data DIR            keep the player's data (and the backend's store) in DIR\n"
    "  --window WxH          the window's size in pixels (540x960 unless given)\n"
    "  --fullscreen          fill the screen\n"
    "  --mute                play without sound\n"
    "  --screenshot FILE     write the frame at --after SECONDS of game time to FILE (PNG), then end\n"
    "  --after SECONDS       when the screenshot is taken (0 unless given)\n"
    "  --headless            run without a window or sound for --seconds N of game time (5 unless given),\n"
    "                        --dt SECONDS a frame (1/60 unless given), logging each change of game state\n"
    "  --help                show this\n"
    "\n"
    "Keys: the arrows slide the selected zero (Up: up-left on the screen, Right: up-right, Down: "
    "down-right,\n"
    "Left: down-left), Tab picks the next zero, Enter presses the screen's main button, Escape goes back.\n";

bool ReadNumber(const char* text, float& value, bool zeroAllowed = false) {
    char* end = nullptr;
    value = std::strtof(text, &end);
    return end != text && *end == '\0' && std::isfinite(value) &&
           (value > 0.0f || (zeroAllowed && value == 0.0f));
}

}  // namespace

int main(int argc, char** argv) {
    float seconds = 5.0f;
    float deltaTime = 1.0f / 60.0f;
    bool headless = false;
    WindowedRun windowed;
    std::optional<std::string> serverAddress;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--headless") {
            headless = true;
        } else if (argument == "--window" && hasValue) {
            if (!ReadPixelSize(argv[++i], 16384, windowed.windowSize)) {
                std::cerr
                    << "thaw: --window must be WIDTHxHEIGHT in pixels, each 64 to 16384, such as 540x960\n";
                return 2;
            }
        } else if (argument == "--fullscreen") {
            windowed.fullscreen = true;
        } else if (argument == "--mute") {
            windowed.muted = true;
        } else if (argument == "--screenshot" && hasValue) {
            windowed.screenshotFile = argv[++i];
        } else if (argument == "--after" && hasValue) {
            if (!ReadNumber(argv[++i], windowed.screenshotAfter, true)) {
                std::cerr << "thaw: --after must be a number of game seconds, 0 or more\n";
                return 2;
            }
        } else if (argument == "--server" && hasValue) {
            serverAddress = argv[++i];
        } else if (argument == "--seconds" && hasValue) {
            if (!ReadNumber(argv[++i], seconds)) {
                std::cerr << "thaw: --seconds must be a number above 0\n";
                return 2;
            }
        } else if (argument == "--dt" && hasValue) {
            if (!ReadNumber(argv[++i], deltaTime) || deltaTime > 1.0f) {
                std::cerr << "thaw: --dt must be a number of seconds above 0 and at most 1\n";
                return 2;
            }
        } else if (argument == "--data" && hasValue) {
            engine::SetDataDirectoryOverride(argv[++i]);
        } else if (argument == "--help" || argument == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "thaw: unknown option " << argument << "\n" << kUsage;
            return 2;
        }
    }
    if (headless && windowed.screenshotFile) {
        std::cerr << "thaw: --screenshot needs the window; leave out --headless\n";
        return 2;
    }
    const ServerUrlParse server = ChosenServer(serverAddress);
    if (!server.error.empty()) {
        std::cerr << "thaw: " << server.error << "\n";
        return 2;
    }
    windowed.server = server.url;
    if (!headless) return RunInWindow(windowed);

    engine::Log::Info("Thaw " + engine::Application::Version() + ", headless, the player's data in " +
                      engine::DataDirectory().string() +
                      (server.url ? ", the game server at " + server.url->Text() : std::string()));
    GameBackend::SetInstance(ChosenGameBackend(server.url));
    {
        engine::Scene scene;
        const GameScene game = BuildGameScene(scene);
        std::string shown;
        const auto logStateChange = [&] {
            const std::string state = GameStates::DisplayName(game.gameController->CurrentState());
            if (state == shown) return;
            shown = state;
            engine::Log::Info(std::to_string(scene.Clock().time) + " s: " + state);
        };
        logStateChange();
        // Game time never runs ahead of the wall clock, so the backend's replies come at the moment of play
        // they would come at on a phone; the frames never wait for them.
        const auto start = std::chrono::steady_clock::now();
        const int frames = static_cast<int>(std::ceil(seconds / deltaTime));
        for (int frame = 0; frame < frames && !engine::Application::IsQuitRequested(); ++frame) {
            scene.AdvanceFrame(deltaTime);
            logStateChange();
            std::this_thread::sleep_until(start +
                                          std::chrono::duration<double>((frame + 1) * double{deltaTime}));
        }
        // Lets the last replies reach the game before it goes.
        while (MainThreadQueue::Main().PendingCount() > 0 && MainThreadQueue::Main().Drain() > 0) {
        }
    }
    GameBackend::SetInstance(nullptr);
    if (engine::Application::ExitStatus() != 0) return engine::Application::ExitStatus();
    engine::Log::Info(engine::Application::IsQuitRequested() ? "The game has ended itself." : "Done.");
    return 0;
}
