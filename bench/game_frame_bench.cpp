// One frame of game logic, headless: the real game in its play state (every tile and zero hook, the
// routines, the tweens), next to the engine's floor, the empty frame of a scene of as many objects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/stage_file.h"
#include "engine/scene/scene.h"
#include "scene/scenario.h"
#include "scene/simulator.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kLargestLevel = -1;

struct ShippedLevel {
    int level = 0;
    std::size_t zeros = 1;
};

// The shipped level with the most tiles, the most zeros on a tie: what a frame of play costs at most.
ShippedLevel LargestLevel() {
    const StagesLoad load = LoadStages();
    int largest = 0;
    std::size_t largestTiles = 0;
    std::size_t largestZeros = 1;
    for (std::size_t level = 0; level < load.stages.size(); ++level) {
        const StageDefinition& stage = load.stages[level];
        const std::size_t zeros = static_cast<std::size_t>(
            std::count_if(stage.tiles.begin(), stage.tiles.end(),
                          [](const TileDefinition& tile) { return tile.type == TileType::SpawnPoint; }));
        if (stage.tiles.size() > largestTiles ||
            (stage.tiles.size() == largestTiles && zeros > largestZeros)) {
            largest = static_cast<int>(level);
            largestTiles = stage.tiles.size();
            largestZeros = zeros;
        }
    }
    return {largest, largestZeros};
}

std::size_t CountObjects(const engine::GameObject& object) {
    std::size_t count = 1;
    for (const auto& child : object.Children()) count += CountObjects(*child);
    return count;
}

// The same tree, object for object and with the same ones hidden, but with no component of the game.
void MirrorTree(const engine::GameObject& original, engine::Scene& floor, engine::GameObject* parent) {
    engine::GameObject& copy = floor.CreateObject(original.Name(), parent);
    for (const auto& child : original.Children()) MirrorTree(*child, floor, &copy);
    copy.SetActive(original.ActiveSelf());
}

// The median time of one frame of `scene`, in nanoseconds, over batches of frames.
double MedianFrameNanoseconds(engine::Scene& scene) {
    constexpr int kBatches = 21;
    constexpr int kFramesPerBatch = 2000;
    std::vector<double> batches;
    for (int batch = 0; batch < kBatches; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFramesPerBatch; ++frame) scene.AdvanceFrame(kFrameTime);
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        batches.push_back(spent.count() / kFramesPerBatch);
    }
    std::nth_element(batches.begin(), batches.begin() + kBatches / 2, batches.end());
    return batches[kBatches / 2];
}

// Boots the game on `level` with zeros that never melt (so play goes on for as long as the benchmark
// wants), waits for the play state and runs the measured frames there.
void BM_GameFrame(benchmark::State& state, int wantedLevel) {
    const ShippedLevel shipped = wantedLevel == kLargestLevel ? LargestLevel() : ShippedLevel{wantedLevel, 1};
    const int level = shipped.level;
    // With more than one zero the game asks which one to play first; its panels come on a moment later.
    const std::string pickAZero =
        shipped.zeros > 1
            ? R"({"until": "ZeroSelectionState", "timeout": 10}, {"wait": 0.2}, {"tap": "Zero01"},)"
            : "";
    // A player who has won every level before this one with all its cherries, so its door opens.
    std::string levels;
    for (int earlier = 0; earlier < level; ++earlier)
        levels += R"({"id": )" + std::to_string(earlier) +
                  R"(, "state": 4, "collectableCount": 3, "playCount": 1}, )";
    levels +=
        R"({"id": )" + std::to_string(level) + R"(, "state": 1, "collectableCount": 0, "playCount": 1})";
    const std::string text = R"({"level": )" + std::to_string(level) +
                             R"(, "titleData": {"heatRange": [0, 0]},
        "playerData": {"ProgressionData": {"currentLevelID": )" +
                             std::to_string(level) + R"(, "levelsData": [)" + levels + R"(]}}, "steps": [
        {"until": "TitleState", "timeout": 5}, {"press": "Title.Play"}, )" +
                             pickAZero + R"({"until": "PlayState", "timeout": 10}, {"wait": 1}]})";
    const ScenarioParse parse = ParseScenario(text);
    if (!parse.scenario) {
        state.SkipWithError(parse.error.c_str());
        return;
    }
    bool measured = false;
    SimulatorOptions options;
    options.deltaTime = kFrameTime;
    options.afterStep = [&](engine::Scene& scene, std::size_t step) {
        if (step + 1 != parse.scenario->steps.size()) return;
        measured = true;
        for (auto _ : state) scene.AdvanceFrame(kFrameTime);

        std::size_t objects = 0;
        for (const auto& root : scene.Roots()) objects += CountObjects(*root);
        engine::Scene floor;
        for (const auto& root : scene.Roots()) MirrorTree(*root, floor, nullptr);
        const double floorNanoseconds = MedianFrameNanoseconds(floor);
        const double gameNanoseconds = MedianFrameNanoseconds(scene);
        state.counters["level"] = level;
        state.counters["zeros"] = static_cast<double>(shipped.zeros);
        state.counters["objects"] = static_cast<double>(objects);
        state.counters["game_ns"] = gameNanoseconds;
        state.counters["floor_ns"] = floorNanoseconds;
        state.counters["ratio"] = gameNanoseconds / floorNanoseconds;
    };
    std::ostringstream lines;
    std::ostringstream messages;
    if (RunScenario(*parse.scenario, options, lines, messages) != 0 || !measured) {
        const std::string why = "the game did not reach its play state: " + messages.str();
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK_CAPTURE(BM_GameFrame, LargestLevel, kLargestLevel)
    ->Unit(benchmark::kMicrosecond)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_GameFrame, FirstLevel, 0)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly(true);

}  // namespace
