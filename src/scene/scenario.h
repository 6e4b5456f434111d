#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/input_system.h"
#include "rules/direction.h"
#include "rules/play_types.h"

// One thing a scenario does to the running game.
struct ScenarioStep {
    enum class Kind {
        Wait,
        Until,
        Tap,
        Swipe,
        Press,
        Key,
        Pause,
        Backend,
        UntilArrow,
        UntilTile,
        UntilShuttle,
        Hint
    };

    Kind kind = Kind::Wait;
    // Wait: the game seconds to run. Until, UntilArrow, UntilTile, Hint: the game seconds to give up after.
    float seconds = 0.0f;
    // UntilArrow, UntilTile: the tile's cell on the board; the direction the arrow is to turn to is
    // `direction`, the kind the tile is to turn into is `tileType`. UntilShuttle: the cell the shuttle is
    // laid out on, and the cell it is to stop at (`atRow`, `atColumn`).
    int row = 0;
    int column = 0;
    int atRow = 0;
    int atColumn = 0;
    // Until: the game state's name. Tap: the zero's name. Press: the interface object's name. Key: the key.
    std::string name;
    // Swipe: the board direction (UntilArrow: the arrow's); the pixels from the press of each movement of the
    // stroke, one every `every` game seconds (one frame when 0); a zero tapped in the frame of the release,
    // if any.
    Direction direction = Direction::None;
    TileType tileType = TileType::Regular;
    std::vector<float> moves{20.0f, 40.0f, 60.0f, 80.0f};
    float every = 0.0f;
    std::string tapOnRelease;
    // Pause: paused (true) or resumed. Backend: reachable (true) or down.
    bool flag = false;
};

// A scripted run of the game for the simulator: what is true before the game starts, then the steps.
struct Scenario {
    // The player's current level before boot; when left out, the stored progression's own (0 for a new
    // player).
    std::optional<int> level;
    // Replaces the stage file of the scenario's level.
    std::optional<std::string> stage;
    // Fields laid over the scenario's level data file.
    std::optional<nlohmann::ordered_json> levelData;
    // Fields laid over the shipped publisher data.
    std::optional<nlohmann::ordered_json> titleData;
    // Stored texts by key ("UserData", "ProgressionData", "SettingsData"), in the order given.
    std::vector<std::pair<std::string, std::string>> playerData;
    // Every backend call fails, as with the server down, from the start.
    bool backendDown = false;
    std::vector<ScenarioStep> steps;
};

struct ScenarioParse {
    std::optional<Scenario> scenario;  // set exactly when `error` is empty
    // What is wrong, naming the field or the step ("step 3: \"swipe\" must be Up, Down, Right or Left").
    std::string error;
};

ScenarioParse ParseScenario(std::string_view text);

// A step as a scenario writes it, for messages: {"until":"PlayState","timeout":5}.
std::string Describe(const ScenarioStep& step);

// The key of a "key" step by its name: Escape (the back button), Return, Tab, Up, Down, Left, Right.
std::optional<engine::Key> ScenarioKey(const std::string& name);
