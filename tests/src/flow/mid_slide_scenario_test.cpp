// Strokes made while the zero is still sliding, through the whole game: wherever the second stroke sends
// it, the zero keeps to the rows and columns of the board, and comes to rest where the rules put it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "support/scenario_run.h"

namespace {

using nlohmann::json;

// The second stroke comes `gap` game seconds after the first.
struct Strokes {
    const char* first;
    double gap;
    const char* second;
};

struct MidSlideCase {
    const char* name;
    std::vector<std::string> stage;
    Strokes strokes;
    // Where the zero rests at the end (row, column), unless it is home in an end point.
    std::array<double, 2> rest;
    bool home;
};

// The simulator writes positions to a thousandth.
bool OnGridLine(double coordinate) { return std::abs(coordinate - std::round(coordinate)) < 0.002; }

constexpr double kFrame = 1.0 / 60.0;

// From the start of the game to play on `stage` (JSON lines), with zeros that do not melt, then `steps`.
std::string ScenarioOn(const std::string& stage, const std::string& steps) {
    std::string text = R"({"titleData": {"heatRange": [0, 0]}, "stage": )";
    text += stage;
    text += R"(, "steps": [{"until": "TitleState", "timeout": 3}, {"press": "Title.Play"}, )";
    text += steps;
    text += "]}";
    return text;
}

TEST(MidSlideScenarioTest, ASecondStrokeMidSlideKeepsTheZeroOnTheGrid) {
    const std::vector<std::string> arrowRow = {"|S..>..", "|   .", "|   .", "|E  ."};
    const std::string platform = "legend p Portable behaviour=Portable move=-2,0";
    const MidSlideCase cases[] = {
        {"across an arrow that points the zero's way: it turns on the arrow",
         arrowRow,
         {"Right", 0.0, "Down"},
         {3, 3},
         false},
        {"across an arrow that points the zero's way, a little later",
         arrowRow,
         {"Right", 0.2, "Down"},
         {3, 3},
         false},
        {"back against an arrow that points the zero's way: it turns on the arrow",
         arrowRow,
         {"Right", 0.1, "Left"},
         {0, 0},
         false},
        {"along an arrow that points the zero's way: on along the row",
         arrowRow,
         {"Right", 0.1, "Right"},
         {0, 5},
         false},
        {"into an intersection: it turns on it",
         {"|S..+..", "|   .", "|   .", "|E  ."},
         {"Right", 0.3, "Down"},
         {3, 3},
         false},
        {"onto a teleport: the stroke leaves from where the zero is put",
         {"legend a Regular child=2,5", "|S..a", "|", "|E.....", "|"},
         {"Right", 0.3, "Left"},
         {},
         true},
        {"onto a shuttle: the ride comes first, and the stroke is dropped",
         {"legend m Regular behaviour=Translating move=2,0", "|S..m", "|", "|E"},
         {"Right", 0.3, "Left"},
         {2, 3},
         false},
        {"across an arrow that waits for its platform: it turns on the arrow",
         {platform, "legend a Auto child=2,4", "|S..a E", "|   .", "|   .p"},
         {"Right", 0.1, "Down"},
         {2, 3},
         false},
        {"over the tile that calls a platform, to rest before it",
         {platform, "legend g Regular child=2,4", "|S..g E", "|   .", "|   .p"},
         {"Right", 0.3, "Down"},
         {2, 3},
         false},
    };
    for (const MidSlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string steps = R"({"until": "PlayState", "timeout": 3}, {"wait": 1}, {"swipe": ")" +
                            std::string(c.strokes.first) + R"("})";
        if (c.strokes.gap > 0.0) steps += R"(, {"wait": )" + std::to_string(c.strokes.gap) + "}";
        steps += R"(, {"swipe": ")" + std::string(c.strokes.second) + R"("})";
        // Every frame for three seconds: long enough for any slide on these boards to end.
        for (int frame = 0; frame < 180; ++frame) steps += R"(, {"wait": )" + std::to_string(kFrame) + "}";
        const ScenarioRun run = PlayScenario(ScenarioOn(json(c.stage).dump(), steps));
        ASSERT_EQ(run.status, 0) << run.messages;
        for (const json& line : run.lines) {
            if (!line.contains("zeros") || line["zeros"].empty()) continue;
            const json& position = line["zeros"][0]["position"];
            const double row = position[0].get<double>();
            const double column = position[2].get<double>();
            EXPECT_TRUE(OnGridLine(row) || OnGridLine(column))
                << "off the grid at t = " << line["t"] << ": " << position;
        }
        const json& zero = run.Last()["zeros"][0];
        EXPECT_EQ(zero["isInEndPoint"], c.home);
        if (!c.home) {
            EXPECT_EQ(zero["position"], json::array({c.rest[0], 0.0, c.rest[1]}));
        }
    }
}

// The tile under the zero is read once a frame, so for one frame after the zero has left an intersection
// it still reads as the intersection. A quick stroke then must not stop the zero on the floor it has
// entered: it goes back to the intersection and leaves it the swiped way, or it is queued for the end of
// the slide.
TEST(MidSlideScenarioTest, AStrokeAsTheZeroLeavesAnIntersectionNeverStopsItOnTheFloor) {
    const std::string stage = json({"|S..+..", "|   ...", "|   ...", "|E  ..."}).dump();
    for (int frames = 0; frames < 6; ++frames) {
        SCOPED_TRACE(std::to_string(frames) + " frames after the stroke that leaves");
        std::string steps = R"({"until": "PlayState", "timeout": 3}, {"wait": 1}, {"swipe": "Right"},
            {"wait": 1.5}, {"swipe": "Right", "moves": [80]})";
        if (frames > 0) steps += R"(, {"wait": )" + std::to_string(frames * kFrame) + "}";
        steps += R"(, {"swipe": "Down", "moves": [80]}, {"wait": 2})";
        const ScenarioRun run = PlayScenario(ScenarioOn(stage, steps));
        ASSERT_EQ(run.status, 0) << run.messages;
        const json& position = run.Last()["zeros"][0]["position"];
        EXPECT_TRUE(position == json::array({3.0, 0.0, 3.0}) || position == json::array({3.0, 0.0, 5.0}))
            << position;
    }
}

}  // namespace
