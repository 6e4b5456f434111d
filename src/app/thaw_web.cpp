// Thaw in a web page: the same game, scene and frames as the desktop's window, run by the browser's frame
// callback. The player's data (the embedded backend's store, the device id, the outbox) lives in /data,
// which the page keeps in IndexedDB (web/pre.js mounts it before the game starts).
#include <memory>
#include <string>

#include <emscripten/emscripten.h>

#include "data/data_system.h"
#include "engine/app/application.h"
#include "engine/assets/assets.h"
#include "engine/core/data_directory.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/frontend/page.h"
#include "engine/frontend/window.h"
#include "flow/game_controller.h"
#include "flow/game_states/game_state_names.h"
#include "flow/game_states/main_menu_state.h"
#include "flow/game_states/title_state.h"
#include "flow/panel_flows/level_door.h"
#include "game_frames.h"
#include "platform/chosen_game_backend.h"
#include "platform/main_thread_queue.h"
#include "platform/server_url.h"

namespace {

// The game of the page, once it runs.
GameFrames* running = nullptr;

}  // namespace

// For measuring a chosen level (bench/web/page-bench.mjs calls it from the page's console as
// Module._thaw_bench_enter_level(80)): opens the door into level `number` (1 for the first) from the title or
// the main menu, as the title's Play does (a level that needs more cherries than the player has shows the
// panel that says so). Nothing a player touches calls it. 0, with a warning, anywhere else.
extern "C" EMSCRIPTEN_KEEPALIVE int thaw_bench_enter_level(int number) {
    if (running == nullptr) return 0;
    GameController& controller = *running->Game().gameController;
    const bool waiting = controller.IsCurrentState<GameStates::TitleState>() ||
                         controller.IsCurrentState<GameStates::MainMenuState>();
    if (!waiting || number < 1 || number > DataSystem::Instance()->levelCount) {
        engine::Log::Warning("A level is entered from the title or the main menu, 1 to " +
                             std::to_string(DataSystem::Instance()->levelCount) + "; not level " +
                             std::to_string(number) + " in " +
                             GameStates::DisplayName(controller.CurrentState()) + ".");
        return 0;
    }
    controller.GetGame().level.id = static_cast<LevelID>(number - 1);
    GameStates::OpenLevelDoor(controller);
    return 1;
}

int main() {
    engine::Assets::SetRoot("/assets");
    engine::SetDataDirectoryOverride("/data");
    engine::frontend::WindowSettings settings;
    std::string error;
    // The page, its window, its frames and the backend stay until the page goes.
    static std::unique_ptr<engine::frontend::Window> window = engine::frontend::Window::Open(settings, error);
    if (window == nullptr) {
        engine::frontend::page::ShowFault("Thaw needs WebGL 2, which " + error + ".");
        return 1;
    }
    const glm::ivec2 drawable = window->DrawableSize();
    engine::Screen::Set({drawable.x, drawable.y, window->Dpi()});
    engine::Log::Info("Thaw " + engine::Application::Version() + ", in a page of " +
                      std::to_string(drawable.x) + " x " + std::to_string(drawable.y) + " pixels");
    const ServerUrlParse server = ChosenServer(engine::frontend::page::ServerAddress());
    if (!server.error.empty()) {
        engine::frontend::page::ShowFault("The page's ?server= is no game server's address: " + server.error);
        return 1;
    }
    if (server.url) engine::Log::Info("Playing on the game server at " + server.url->Text());
    GameBackend::SetInstance(ChosenGameBackend(server.url));
    static GameFrames frames(*window, true, false);
    running = &frames;
    // Each change of game state goes to the page's console, as the headless game logs it, with the level
    // in play: what a player or a test of the page can follow the game by.
    static std::string shown;
    const auto logStateChange = [] {
        GameController& controller = *frames.Game().gameController;
        std::string state = GameStates::DisplayName(controller.CurrentState());
        if (controller.HasGame() && state == "PlayState")
            state += " (level " + std::to_string(static_cast<int>(controller.GetGame().level.id) + 1) + ")";
        if (state == shown) return;
        shown = state;
        engine::Log::Info(std::to_string(frames.Scene().Clock().time) + " s: " + state);
    };
    engine::frontend::page::RunEveryFrame([logStateChange](float seconds) {
        // A reply in the queue is a call the backend has finished: a save it has committed to the store
        // goes through to IndexedDB after this frame.
        const bool replies = MainThreadQueue::Main().PendingCount() > 0;
        if (frames.RunFrame(seconds, {}).outcome != GameFrames::FrameRun::Outcome::Played) return;
        logStateChange();
        if (replies) engine::frontend::page::KeepDataFolder();
    });
    return 0;
}
