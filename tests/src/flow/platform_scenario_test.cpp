// Platforms through the whole game, against the rules core: the board, the strokes and where the zero
// ends, as the real game plays them and as ResolveMove tells them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/stage_board.h"
#include "board/stage_file.h"
#include "rules/platform_rules.h"
#include "rules/slide_rules.h"
#include "support/scenario_run.h"

namespace {

using nlohmann::json;

struct PlatformCase {
    const char* name;
    std::vector<std::string> stage;
    std::vector<Direction> strokes;
    // Where the zero rests at the end: a cell, or home in an end point.
    Cell rest;
    bool home;
};

std::string StageJson(const std::vector<std::string>& lines) { return json(lines).dump(); }

std::string StageText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

const char* NameOf(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return "Up";
        case Direction::Down:
            return "Down";
        case Direction::Left:
            return "Left";
        case Direction::Right:
            return "Right";
        case Direction::None:
            break;
    }
    return "None";
}

// The platform laid out alone at 2,4 moves to the gap at 0,4.
const char* kPlatform = "legend p Portable behaviour=Portable move=-2,0";

TEST(PlatformScenarioTest, TheGameAndTheRulesCallTheSamePlatforms) {
    const PlatformCase cases[] = {
        {"passing the tile lays the bridge for the next stroke",
         {kPlatform, "legend g Regular child=2,4", "|S..g E", "|", "|    p"},
         {Direction::Right, Direction::Right},
         {0, 0, 5},
         true},
        {"the stroke that lays the bridge stops before it",
         {kPlatform, "legend g Regular child=2,4", "|S..g E", "|", "|    p"},
         {Direction::Right},
         {0, 0, 3},
         false},
        {"an arrow holds the zero until its platform is in place",
         {kPlatform, "legend a Auto child=2,4", "|S..a E", "|", "|    p"},
         {Direction::Right},
         {0, 0, 5},
         true},
        {"stopping on an intersection looks at the tile beyond it",
         {kPlatform, "legend g Regular child=2,4", "|S.+g E", "|", "|    p"},
         {Direction::Right, Direction::Right},
         {0, 0, 5},
         true},
        {"a tile beside the way is not looked at",
         {kPlatform, "legend g Regular child=2,4", "|S... E", "| g", "|    p"},
         {Direction::Right, Direction::Right},
         {0, 0, 3},
         false},
        {"the zero chosen as play begins calls its spawn point's platform",
         {kPlatform, "legend s SpawnPoint child=2,4", "|s... E", "|", "|    p"},
         {Direction::Right},
         {0, 0, 5},
         true},
        {"coming back to the tile calls its platform",
         {kPlatform, "legend g Regular child=2,4", "|g..S E", "|", "|    p"},
         {Direction::Left, Direction::Right},
         {0, 0, 5},
         true},
    };
    for (const PlatformCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rules core.
        auto parse = ParseStage(StageText(c.stage), "Stages/Test.stage");
        ASSERT_TRUE(parse.stage);
        const Board board = BoardOfStage(*parse.stage);
        BoardState state = StartState(board);
        // The lone zero is chosen as play begins and, at rest, calls its own tile's platform.
        if (const auto platform = CalledPlatform(board, state, state.zeroCells[0], Direction::None))
            state.SetMoved(*platform);
        for (const Direction direction : c.strokes) state = ResolveMove(board, state, 0, direction).after;
        EXPECT_EQ(state.zeroCells[0], c.rest) << "the rules";

        // The game, a second and a half between strokes.
        std::string steps = R"({"until": "PlayState", "timeout": 3}, {"wait": 1})";
        for (const Direction direction : c.strokes)
            steps += std::string(R"(, {"swipe": ")") + NameOf(direction) + R"("}, {"wait": 1.5})";
        const ScenarioRun run = PlayScenario(R"({"titleData": {"heatRange": [0, 0]}, "stage": )" +
                                             StageJson(c.stage) + R"(, "steps": [
            {"until": "TitleState", "timeout": 3}, {"press": "Title.Play"}, )" +
                                             steps + "]}");
        ASSERT_EQ(run.status, 0) << run.messages;
        const json& zero = run.Last()["zeros"][0];
        EXPECT_EQ(zero["isInEndPoint"], c.home) << "the game";
        if (!c.home) {
            EXPECT_EQ(zero["position"], json::array({c.rest.x, c.rest.y, c.rest.z})) << "the game";
        }
    }
}

}  // namespace
