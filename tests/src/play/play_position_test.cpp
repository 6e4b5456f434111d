// The play read off the real game, headless, as a player follows the hints: before every move, the position
// read from the scene is the one the rules reach by the same moves, and the hint asked from it is the hint
// asked from that hand-built position; the level ends complete with every cherry.
#include "play/play_position.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "board/level_controller.h"
#include "board/stage_board.h"
#include "board/stage_controller.h"
#include "board/stages_controller.h"
#include "data/enum_names.h"
#include "flow/game.h"
#include "flow/game_controller.h"
#include "solver/hint.h"
#include "solver/level_catalogue.h"
#include "solver/level_report.h"
#include "support/scenario_run.h"

namespace {

const LevelCatalogue& Catalogue() {
    static const LevelCatalogue catalogue = LoadLevelCatalogue();
    return catalogue;
}

std::string Describe(const Hint& hint) {
    std::string text = std::to_string(static_cast<int>(hint.kind)) + (hint.chooseZeroFirst ? " tap " : " ") +
                       ToString(hint.zero) + " " + ToString(hint.direction) + " to";
    for (const Cell& cell : hint.path)
        text += " (" + std::to_string(cell.x) + "," + std::to_string(cell.z) + ")";
    return text;
}

Hint Ask(const StageDefinition& stage, const PlayPosition& position, const HintOptions& options) {
    HintSearch search(stage, position, options);
    while (!search.Step(std::chrono::hours(1))) {
    }
    return search.Result();
}

// How the position read from the game differs from the one the rules reach; empty when it does not.
std::string Differences(const Board& board, const PlayPosition& read, const PlayPosition& built) {
    std::ostringstream out;
    if (read.board.zeroCells != built.board.zeroCells) out << "zero cells; ";
    if (read.arrived != built.arrived) out << "arrived " << read.arrived << " for " << built.arrived << "; ";
    if (read.swiped != built.swiped) out << "swiped " << read.swiped << " for " << built.swiped << "; ";
    if (read.selected != built.selected)
        out << "selected " << read.selected << " for " << built.selected << "; ";
    if (read.cherries != built.cherries)
        out << "cherries " << read.cherries << " for " << built.cherries << "; ";
    for (TileIndex tile = 0; tile < board.Size(); ++tile) {
        if (read.board.IsUsed(tile) != built.board.IsUsed(tile)) out << "tile " << tile << " used; ";
        if (read.board.IsHidden(tile) != built.board.IsHidden(tile)) out << "tile " << tile << " hidden; ";
        if (read.board.IsMoved(tile) != built.board.IsMoved(tile)) out << "tile " << tile << " moved; ";
    }
    // The game's frames and the rules' ticks keep time a few hundredths of a second apart.
    const auto near = [](double a, double b) { return std::abs(a - b) <= 0.1; };
    const auto list = [](const std::vector<LitHazard>& lit) {
        std::ostringstream text;
        for (const LitHazard& hazard : lit)
            text << " " << hazard.tile << " (" << hazard.onSeconds << " to " << hazard.offSeconds << ")";
        return text.str();
    };
    if (read.litHazards.size() != built.litHazards.size()) {
        out << "lit hazards" << list(read.litHazards) << " for" << list(built.litHazards) << " at "
            << built.clockSeconds << "; ";
    } else {
        for (std::size_t lit = 0; lit < read.litHazards.size(); ++lit) {
            const LitHazard& a = read.litHazards[lit];
            const LitHazard& b = built.litHazards[lit];
            // Under a zero that stays, only when it comes on counts.
            const bool stoodOn = std::find(read.board.zeroCells.begin(), read.board.zeroCells.end(),
                                           board.Tile(a.tile).cell) != read.board.zeroCells.end();
            if (a.tile != b.tile || !near(a.onSeconds, b.onSeconds) ||
                (!stoodOn && !near(a.offSeconds, b.offSeconds)))
                out << "lit hazard " << a.tile << " on " << a.onSeconds << " to " << a.offSeconds << " for "
                    << b.tile << " on " << b.onSeconds << " to " << b.offSeconds << "; ";
        }
    }
    // Health is read as it is, and is lower than the rules' count: the game melts the zeros in the
    // moment between two moves, which the rules leave out.
    if (read.health.size() != built.health.size()) out << "health of " << read.health.size() << " zeros; ";
    return out.str();
}

class LivePlayHintsTest : public testing::TestWithParam<LevelID> {};

TEST_P(LivePlayHintsTest, APositionReadFromTheGameGetsTheHintOfThePositionBuiltByHand) {
    ASSERT_TRUE(Catalogue().errors.empty()) << Catalogue().errors.front().ToString();
    const int index = static_cast<int>(GetParam());
    const StageDefinition& stage = Catalogue().levels.at(static_cast<std::size_t>(index)).stage;
    HintOptions options;
    options.levelHeat = Catalogue().LevelHeat(index);
    HintSearch first(stage, StartPosition(stage), options);
    while (!first.Step(std::chrono::hours(1))) {
    }
    const std::shared_ptr<const KnownPlay> play = first.Play();
    ASSERT_TRUE(play) << stage.file;
    options.lastPlay = play;

    // The game plays the hints' own play, timed as the rules time it.
    Solution solution;
    solution.moves = play->moves;
    const std::string scenario = SolutionScenario(Catalogue(), index, solution);
    std::map<std::size_t, std::size_t> moveAfterStep;
    const nlohmann::json steps = nlohmann::json::parse(scenario)["steps"];
    for (std::size_t step = 1, move = 0; step < steps.size(); ++step)
        if (steps[step].contains("tap") || steps[step].contains("swipe")) moveAfterStep[step - 1] = move++;

    const Board board = BoardOfStage(stage);
    const std::string report = testing::TempDir() + "live_play_" + std::to_string(getpid()) + ".txt";
    std::remove(report.c_str());
    const ScenarioRun run =
        PlayScenario(scenario, {}, std::nullopt, {}, [&](engine::Scene& scene, std::size_t step) {
            const auto move = moveAfterStep.find(step);
            if (move == moveAfterStep.end()) return;
            std::ofstream out(report, std::ios::app);
            auto* game = scene.FindFirstActive<GameController>();
            auto* level = scene.FindFirstActive<LevelController>();
            const StageController* shown = level && level->stagesController
                                               ? level->stagesController->CurrentStageController()
                                               : nullptr;
            if (game == nullptr || !game->HasGame() || shown == nullptr) {
                out << move->second << " no play\n";
                return;
            }
            // The scenario has made the move's wait, if it has one: the game stands at the move's moment,
            // with the delayed hazards lit before it that are still to go out.
            PlayPosition built = play->positions[move->second];
            built.clockSeconds = play->moves[move->second].atSeconds;
            std::erase_if(built.litHazards,
                          [&](const LitHazard& lit) { return lit.offSeconds < built.clockSeconds; });
            const std::optional<PlayPosition> read =
                ReadPlayPosition(*shown, game->GetGame().level.play, built.clockSeconds);
            if (!read) {
                out << move->second << " between rests\n";
                return;
            }
            const std::string differences = Differences(board, *read, built);
            const std::string readHint = Describe(Ask(stage, *read, options));
            const std::string builtHint = Describe(Ask(stage, built, options));
            if (!differences.empty() || readHint != builtHint)
                out << move->second << " differs: " << differences << "hint " << readHint << " for "
                    << builtHint << "\n";
            else
                out << move->second << " same\n";
        });
    ASSERT_EQ(run.status, 0) << stage.file << ": " << run.messages;
    EXPECT_EQ(run.Last()["gameState"], "LevelCompleteState") << stage.file;
    EXPECT_EQ(run.Last()["collected"].size(), 3u) << stage.file;

    std::ifstream in(report);
    std::string line;
    std::string differing;
    std::size_t same = 0;
    while (std::getline(in, line)) {
        if (line.find(" same") != std::string::npos) ++same;
        if (line.find(" differs") != std::string::npos || line.find(" no play") != std::string::npos)
            differing += line + "\n";
    }
    std::remove(report.c_str());
    EXPECT_EQ(differing, "") << stage.file;
    // A tap may be read while the platform it called is still on its way; every stroke is read at rest.
    EXPECT_GE(same * 2, play->moves.size()) << stage.file;
}

// One zero on plain floor; a shuttle; a platform; two zeros and a trapdoor; three zeros on vanishing floor;
// delayed hazards lit as the zero passes and rests.
INSTANTIATE_TEST_SUITE_P(Levels, LivePlayHintsTest,
                         testing::Values(LevelID::Level004, LevelID::Level044, LevelID::Level046,
                                         LevelID::Level053, LevelID::Level060, LevelID::Level035),
                         [](const testing::TestParamInfo<LevelID>& info) { return ToString(info.param); });

}  // namespace
