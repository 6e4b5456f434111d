// A game whose title stage cannot be read stops at start-up with the fault logged, and never crashes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/app/application.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "scene/assets_overlay.h"
#include "scene/game_scene.h"

namespace {

// Starts the game on the shipped assets with the title stage replaced (none: removed) and runs two
// seconds of frames. Exits 0 when the game has refused to start and logged why, 1 otherwise.
[[noreturn]] void StartWithTitleStage(const std::optional<std::string>& text) {
    engine::Log::SetConsoleEnabled(false);
    AssetsOverlay assets(engine::Assets::Root());
    if (text)
        assets.Replace("TitleStage.stage", *text);
    else
        std::filesystem::remove(assets.Root() / "TitleStage.stage");
    engine::LogCapture log;
    engine::Scene scene;
    BuildGameScene(scene);
    for (int frame = 0; frame < 120; ++frame) scene.AdvanceFrame(1.0f / 60.0f);
    const bool refused =
        engine::Application::IsQuitRequested() &&
        log.Contains(engine::LogLevel::Error, "The game cannot start: its title stage is missing or has faults.");
    std::_Exit(refused ? 0 : 1);
}

TEST(TitleStageFaultsTest, AMissingEmptyOrEndlessTitleStageStopsTheStartWithoutACrash) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        std::optional<std::string> text;
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"without an end point", "|S...\n"},
    };
    for (const auto& c : cases)
        EXPECT_EXIT(StartWithTitleStage(c.text), testing::ExitedWithCode(0), "") << c.name;
}

}  // namespace
