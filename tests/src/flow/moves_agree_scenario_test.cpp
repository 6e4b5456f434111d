// Every kind of leg a move is made of, through the whole game and through the rules core's ResolveMove:
// the two must leave the zero in the same place, stroke after stroke. The game plays the legs frame by
// frame, each arrival taking the next leg of the move resolved on the stroke; these boards are where its
// timing could part from the core.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/stage_board.h"
#include "board/stage_file.h"
#include "rules/platform_rules.h"
#include "rules/slide_rules.h"
#include "support/scenario_run.h"

namespace {

using nlohmann::json;

struct MoveCase {
    const char* name;
    std::vector<std::string> stage;
    std::vector<const char*> strokes;
    // Where the zero rests at the end; none when it is home in an end point.
    std::optional<Cell> rest;
};

Direction DirectionNamed(const std::string& name) {
    if (name == "Up") return Direction::Up;
    if (name == "Down") return Direction::Down;
    if (name == "Left") return Direction::Left;
    return Direction::Right;
}

std::string StageText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The zero's cell once the rules core has made every stroke of the case, from the start of the play.
std::optional<Cell> RulesRest(const MoveCase& c, bool& home) {
    const auto parse = ParseStage(StageText(c.stage), "Stages/Test.stage");
    if (!parse.stage) return std::nullopt;
    const Board board = BoardOfStage(*parse.stage);
    BoardState state = StartState(board);
    if (const auto platform = CalledPlatform(board, state, state.zeroCells[0], Direction::None))
        state.SetMoved(*platform);
    for (const char* stroke : c.strokes) state = ResolveMove(board, state, 0, DirectionNamed(stroke)).after;
    const std::optional<TileIndex> under = TileAt(board, state, state.zeroCells[0]);
    home = under && board.Tile(*under).type == TileType::EndPoint;
    return state.zeroCells[0];
}

TEST(MovesAgreeScenarioTest, TheGameAndResolveMoveLeaveTheZeroInTheSamePlace) {
    const MoveCase cases[] = {
        {"an arrow pushes the zero on", {"|S.>..", "|E"}, {"Right"}, Cell{0, 0, 4}},
        {"arrows push one after another", {"|S.>.v", "|    .", "|E   ."}, {"Right"}, Cell{2, 0, 4}},
        {"an arrow pushes on every arrival", {"|S.>..", "|E"}, {"Right", "Left"}, Cell{0, 0, 4}},
        {"a one-shot arrow pushes on the first arrival only",
         {"legend o Auto usesType=One", "|S.o..", "|E"},
         {"Right", "Left"},
         Cell{0, 0, 2}},
        {"a teleport carries the zero to its far end",
         {"legend a Regular child=2,2", "|Sa", "|", "|E ."},
         {"Right"},
         Cell{2, 0, 2}},
        {"a teleport does not send the zero back where it came from",
         {"legend a Regular child=2,2", "legend b Regular child=0,1", "|Sa", "|", "|E b"},
         {"Right"},
         Cell{2, 0, 2}},
        {"an arrow at a teleport's far end pushes the zero on",
         {"legend a Regular child=2,2", "|Sa", "|", "|E >.."},
         {"Right"},
         Cell{2, 0, 4}},
        {"a shuttle carries the zero that comes to rest on it",
         {"legend m Regular behaviour=Translating move=2,0", "|S.m", "|", "|E."},
         {"Right"},
         Cell{2, 0, 2}},
        {"a zero carried by a shuttle slides on from its far end",
         {"legend m Regular behaviour=Translating move=2,0", "|S.m", "|", "|E."},
         {"Right", "Left"},
         std::nullopt},
        {"a crossed trapdoor stops the slide back before it",
         {"|S.T..", "|E"},
         {"Right", "Left"},
         Cell{0, 0, 3}},
        {"a vanished tile stops the slide back before it",
         {"legend h Regular doesHide=yes", "|S.h..", "|E"},
         {"Right", "Left"},
         Cell{0, 0, 3}},
        {"an intersection stops the slide and lets the zero leave any way",
         {"|S.+..", "|  .", "|E ."},
         {"Right", "Down"},
         Cell{2, 0, 2}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool rulesHome = false;
        const std::optional<Cell> rules = RulesRest(c, rulesHome);
        ASSERT_TRUE(rules) << "the stage does not parse";
        EXPECT_EQ(rulesHome, !c.rest) << "the rules";
        if (c.rest) {
            EXPECT_EQ(*rules, *c.rest) << "the rules";
        }

        // The game, a second and a half between strokes.
        std::string steps = R"({"until": "PlayState", "timeout": 3}, {"wait": 1})";
        for (const char* stroke : c.strokes)
            steps += std::string(R"(, {"swipe": ")") + stroke + R"("}, {"wait": 1.5})";
        const ScenarioRun run = PlayScenario(R"({"titleData": {"heatRange": [0, 0]}, "stage": )" +
                                             json(c.stage).dump() + R"(, "steps": [
            {"until": "TitleState", "timeout": 3}, {"press": "Title.Play"}, )" +
                                             steps + "]}");
        ASSERT_EQ(run.status, 0) << run.messages;
        const json& zero = run.Last()["zeros"][0];
        EXPECT_EQ(zero["isInEndPoint"], !c.rest) << "the game";
        if (c.rest) {
            EXPECT_EQ(zero["position"], json::array({c.rest->x, c.rest->y, c.rest->z})) << "the game";
        }
    }
}

}  // namespace
