// Thaw's executable. Until the desktop front end lands it runs the real game headless: the whole scene,
// the game states and the embedded backend in the player's data folder (or a game server, with --server),
// at a fixed frame time, for a few game seconds, logging each change of game state.
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/application.h"
#include "engine/core/data_directory.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "flow/game_controller.h"
#include "flow/game_states/game_state_names.h"
#include "platform/embedded_game_backend.h"
#include "platform/http_game_backend.h"
#include "platform/main_thread_queue.h"
#include "platform/outbox_game_backend.h"
#include "platform/server_url.h"
#include "scene/game_scene.h"
#include "scene/lockstep_game_backend.h"

namespace {

constexpr const char* kUsage =
    "usage: thaw [--headless] [--seconds N] [--dt SECONDS] [--data DIR] [--server URL]\n";

bool ReadNumber(const char* text, float& value) {
    char* end = nullptr;
    value = std::strtof(text, &end);
    return *end == '\0' && std::isfinite(value) && value > 0.0f;
}

}  // namespace

int main(int argc, char** argv) {
    float seconds = 5.0f;
    float deltaTime = 1.0f / 60.0f;
    std::optional<std::string> serverAddress;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--headless") {
            // The only way the game runs for now.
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
        } else if (argument == "--server" && hasValue) {
            serverAddress = argv[++i];
        } else {
            std::cerr << kUsage;
            return argument == "--help" || argument == "-h" ? 0 : 2;
        }
    }

    const ServerUrlParse server = ChosenServer(serverAddress);
    if (!server.error.empty()) {
        std::cerr << "thaw: " << server.error << "\n";
        return 2;
    }

    engine::Log::Info("Thaw " + engine::Application::Version() + ", headless, the player's data in " +
                      engine::DataDirectory().string() +
                      (server.url ? ", the game server at " + server.url->Text() : std::string()));
    std::shared_ptr<GameBackend> backend;
    if (server.url)
        backend = std::make_shared<HttpGameBackend>(GameServerSettings{.url = *server.url});
    else
        backend = std::make_shared<EmbeddedGameBackend>();
    // Frames run faster than the clock on the wall here, so each backend reply is taken in the frame after
    // its call, as on a phone with a good connection. The outbox keeps what fails to go out.
    GameBackend::SetInstance(std::make_shared<OutboxGameBackend>(std::make_shared<LockstepGameBackend>(
        backend, LockstepGameBackend::PatienceFor(server.url.has_value()))));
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
        const int frames = static_cast<int>(std::ceil(seconds / deltaTime));
        for (int frame = 0; frame < frames && !engine::Application::IsQuitRequested(); ++frame) {
            scene.AdvanceFrame(deltaTime);
            logStateChange();
        }
        // Lets the last replies reach the game before it goes.
        while (MainThreadQueue::Main().PendingCount() > 0 && MainThreadQueue::Main().Drain() > 0) {
        }
    }
    GameBackend::SetInstance(nullptr);
    engine::Log::Info(engine::Application::IsQuitRequested() ? "The game has ended itself." : "Done.");
    return 0;
}
