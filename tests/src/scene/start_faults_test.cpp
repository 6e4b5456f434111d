// A game whose assets it cannot play stops at start-up with the fault logged, and never crashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "scene/assets_overlay.h"
#include "scene/game_scene.h"

namespace {

// Starts the game on the shipped assets with one file replaced (none: removed) and runs two seconds of
// frames. Exits 0 when the game has refused to start, saying so and logging a line that starts with
// `fault`, 1 otherwise.
// Whether the game refuses to start on the shipped assets with one file replaced (none: removed), within
// two seconds of frames, saying so and logging a line that starts with `fault`.
bool RefusesToStartWith(const std::string& file, const std::optional<std::string>& text,
                        const std::string& fault, const std::string& refusal) {
    engine::Log::SetConsoleEnabled(false);
    AssetsOverlay assets(engine::Assets::Root());
    if (text)
        assets.Replace(file, *text);
    else
        std::filesystem::remove(assets.Root() / file);
    engine::LogCapture log;
    engine::Scene scene;
    BuildGameScene(scene);
    for (int frame = 0; frame < 120; ++frame) scene.AdvanceFrame(1.0f / 60.0f);
    const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
    const bool named =
        fault.empty() || std::any_of(errors.begin(), errors.end(),
                                     [&](const std::string& error) { return error.rfind(fault, 0) == 0; });
    // A headless run exits with it: a script or a CI job sees that the game did not start.
    return engine::Application::IsQuitRequested() && engine::Application::ExitStatus() == 1 && named &&
           log.Contains(engine::LogLevel::Error, "The game cannot start: " + refusal + ".");
}

// Runs in the death test's child. The overlay is gone by the time it exits: its folder links to the real
// assets, and a test that later got the same folder name would write through those links.
[[noreturn]] void StartWith(const std::string& file, const std::optional<std::string>& text,
                            const std::string& fault, const std::string& refusal) {
    std::_Exit(RefusesToStartWith(file, text, fault, refusal) ? 0 : 1);
}

// A board of 5 rows and 5 columns, framed from the resting place (16.14, -11.14) on.
constexpr const char* kFarOffBounds =
    R"({"levelID": "Level001", "cameraBounds": [[100, 0, 100], [110, 0, 110]]})";

TEST(StartFaultsTest, ATitleStageOrCameraAreaTheGameCannotPlayStopsTheStartWithoutACrash) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string titleFault = "its title stage is missing or has faults";
    const struct {
        const char* name;
        const char* file;
        std::optional<std::string> text;
        std::string fault;
        std::string refusal;
    } cases[] = {
        {"no title stage", "TitleStage.stage", std::nullopt, "", titleFault},
        {"an empty title stage", "TitleStage.stage", "", "", titleFault},
        {"a title stage without an end point", "TitleStage.stage", "|S...\n",
         "TitleStage.stage:1: no end point: a stage needs at least one", titleFault},
        {"camera corners far off the board", "LevelData/Level001.json", kFarOffBounds,
         "LevelData: Level001: cameraBounds x 100 to 110, z 100 to 110 do not hold the board", ""},
        {"no DataSystem", "DataSystem.json", std::nullopt, "",
         "the asset \"DataSystem\" (DataSystem.json) is missing"},
        {"a DataSystem that is not JSON", "DataSystem.json", "{\"levels\": ", "",
         "the asset \"DataSystem\" (DataSystem.json) is not a JSON object"},
    };
    for (const auto& c : cases) {
        const std::string refusal = c.refusal.empty() ? "its level data files have faults" : c.refusal;
        EXPECT_EXIT(StartWith(c.file, c.text, c.fault, refusal), testing::ExitedWithCode(0), "") << c.name;
    }
}

}  // namespace
