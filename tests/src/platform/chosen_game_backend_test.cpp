// The game keeps playing while its backend is silent: no frame waits for a reply.
#include "platform/chosen_game_backend.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "flow/game_controller.h"
#include "flow/game_states/init_state.h"
#include "scene/game_scene.h"
#include "temporary_data_directory.h"
#include "ui/view_controller.h"

namespace {

// A server that took the call and never answers: every promise stays pending for good.
class SilentBackend final : public GameBackend {
public:
    Promise<BackendLoginReply> LoginWithCustomId(const BackendLoginRequest&) override {
        return Called<BackendLoginReply>();
    }
    Promise<engine::OrderedMap<BackendDataRecord>> GetPlayerData(const std::vector<std::string>&) override {
        return Called<engine::OrderedMap<BackendDataRecord>>();
    }
    Promise<void> UpdatePlayerData(const engine::OrderedMap<std::string>&) override { return Called<void>(); }
    Promise<engine::OrderedMap<std::string>> GetTitleData(const std::vector<std::string>&) override {
        return Called<engine::OrderedMap<std::string>>();
    }
    Promise<BackendInventory> GetInventory() override { return Called<BackendInventory>(); }
    Promise<BackendCurrencyChange> AddVirtualCurrency(const std::string&, int, const std::string&) override {
        return Called<BackendCurrencyChange>();
    }
    Promise<BackendCurrencyChange> SubtractVirtualCurrency(const std::string&, int,
                                                           const std::string&) override {
        return Called<BackendCurrencyChange>();
    }

    int calls = 0;

private:
    template <typename T>
    Promise<T> Called() {
        ++calls;
        return {};
    }
};

TEST(GameBackendForPlayTest, ABackendThatNeverAnswersHoldsNoFrameAndTheLoaderStaysUp) {
    TemporaryDataDirectory directory;
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    const auto silent = std::make_shared<SilentBackend>();
    GameBackend::SetInstance(GameBackendForPlay(silent));
    {
        engine::Scene scene;
        const GameScene game = BuildGameScene(scene);
        // Two seconds of play: a backend call that waited for its reply would hold a frame and, in the end,
        // log that the backend did not answer in time.
        for (int frame = 0; frame < 120; ++frame) scene.AdvanceFrame(1.0f / 60.0f);
        EXPECT_GT(silent->calls, 0) << "the game asked the backend to log in";
        EXPECT_TRUE(game.gameController->IsCurrentState<GameStates::InitState>());
        EXPECT_TRUE(game.viewController->loaderController->IsActive());
        EXPECT_NEAR(scene.Clock().time, 2.0, 1e-3);
    }
    GameBackend::SetInstance(nullptr);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
