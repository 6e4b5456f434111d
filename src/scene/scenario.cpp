#include "scene/scenario.h"

#include <cmath>
#include <limits>

#include "data/enum_names.h"
#include "engine/core/json_record.h"
#include "services/player_data_key.h"

namespace {

// A fault in the scenario: its message says where.
struct ScenarioFault {
    std::string message;
};

[[noreturn]] void Fail(std::string message) { throw ScenarioFault{std::move(message)}; }

float Seconds(const nlohmann::ordered_json& value, const std::string& where) {
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0)
        Fail(where + " must be a number of seconds, 0 or more");
    if (value.get<double>() > std::numeric_limits<float>::max())
        Fail(where + ": " + value.dump() + " seconds is out of range");
    return value.get<float>();
}

std::string Text(const nlohmann::ordered_json& value, const std::string& where) {
    if (!value.is_string()) Fail(where + " must be a text");
    return value.get<std::string>();
}

// A text, or a list of lines (easier to write a board by hand).
std::string TextOrLines(const nlohmann::ordered_json& value, const std::string& where) {
    if (value.is_string()) return value.get<std::string>();
    if (!value.is_array()) Fail(where + " must be a text or a list of lines");
    std::string text;
    for (const nlohmann::ordered_json& line : value) text += Text(line, where + " line") + "\n";
    return text;
}

ScenarioStep ParseStep(const nlohmann::ordered_json& value, const std::string& where) {
    if (!value.is_object()) Fail(where + " must be an object");
    ScenarioStep step;
    const auto only = [&](const char* action, std::initializer_list<const char*> extra = {}) {
        for (const auto& [key, ignored] : value.items()) {
            (void)ignored;
            bool known = key == action;
            for (const char* name : extra) known = known || key == name;
            if (known) continue;
            std::string message = where;
            message += ": \"" + key + "\" does not go with \"";
            message += action;
            Fail(message + "\"");
        }
    };
    if (value.contains("wait")) {
        only("wait");
        step.kind = ScenarioStep::Kind::Wait;
        step.seconds = Seconds(value["wait"], where + ": \"wait\"");
    } else if (value.contains("until")) {
        only("until", {"timeout"});
        step.kind = ScenarioStep::Kind::Until;
        step.name = Text(value["until"], where + ": \"until\"");
        step.seconds = value.contains("timeout") ? Seconds(value["timeout"], where + ": \"timeout\"") : 10.0f;
    } else if (value.contains("untilArrow")) {
        only("untilArrow", {"points", "timeout"});
        step.kind = ScenarioStep::Kind::UntilArrow;
        const nlohmann::ordered_json& cell = value["untilArrow"];
        const auto isCell = [](const nlohmann::ordered_json& number) {
            return number.is_number_integer() && number.get<long long>() >= 0 &&
                   number.get<long long>() < 1000;
        };
        if (!cell.is_array() || cell.size() != 2 || !isCell(cell[0]) || !isCell(cell[1]))
            Fail(where + ": \"untilArrow\" must be the arrow's [row, column], whole numbers from 0");
        step.row = cell[0].get<int>();
        step.column = cell[1].get<int>();
        if (!value.contains("points")) Fail(where + ": \"untilArrow\" needs \"points\", the way to wait for");
        const std::optional<Direction> direction =
            FromString<Direction>(Text(value["points"], where + ": \"points\""));
        if (!direction || *direction == Direction::None)
            Fail(where + ": \"points\" must be Up, Down, Right or Left");
        step.direction = *direction;
        step.seconds = value.contains("timeout") ? Seconds(value["timeout"], where + ": \"timeout\"") : 10.0f;
    } else if (value.contains("untilTile")) {
        only("untilTile", {"becomes", "timeout"});
        step.kind = ScenarioStep::Kind::UntilTile;
        const nlohmann::ordered_json& cell = value["untilTile"];
        const auto isCell = [](const nlohmann::ordered_json& number) {
            return number.is_number_integer() && number.get<long long>() >= 0 &&
                   number.get<long long>() < 1000;
        };
        if (!cell.is_array() || cell.size() != 2 || !isCell(cell[0]) || !isCell(cell[1]))
            Fail(where + ": \"untilTile\" must be the tile's [row, column], whole numbers from 0");
        step.row = cell[0].get<int>();
        step.column = cell[1].get<int>();
        if (!value.contains("becomes"))
            Fail(where + ": \"untilTile\" needs \"becomes\", the kind to wait for");
        const std::optional<TileType> type =
            FromString<TileType>(Text(value["becomes"], where + ": \"becomes\""));
        if (!type) Fail(where + ": \"becomes\" must name a tile kind, such as Regular or Hazard");
        step.tileType = *type;
        step.seconds = value.contains("timeout") ? Seconds(value["timeout"], where + ": \"timeout\"") : 10.0f;
    } else if (value.contains("untilShuttle")) {
        only("untilShuttle", {"at", "timeout"});
        step.kind = ScenarioStep::Kind::UntilShuttle;
        const auto readCell = [&](const nlohmann::ordered_json& cell, const std::string& field, int& row,
                                  int& column) {
            const auto isCell = [](const nlohmann::ordered_json& number) {
                return number.is_number_integer() && number.get<long long>() >= 0 &&
                       number.get<long long>() < 1000;
            };
            if (!cell.is_array() || cell.size() != 2 || !isCell(cell[0]) || !isCell(cell[1]))
                Fail(where + ": " + field + " must be a [row, column] of the board, whole numbers from 0");
            row = cell[0].get<int>();
            column = cell[1].get<int>();
        };
        readCell(value["untilShuttle"], "\"untilShuttle\"", step.row, step.column);
        if (!value.contains("at")) Fail(where + ": \"untilShuttle\" needs \"at\", the cell to wait for");
        readCell(value["at"], "\"at\"", step.atRow, step.atColumn);
        step.seconds = value.contains("timeout") ? Seconds(value["timeout"], where + ": \"timeout\"") : 10.0f;
    } else if (value.contains("tap")) {
        only("tap");
        step.kind = ScenarioStep::Kind::Tap;
        step.name = Text(value["tap"], where + ": \"tap\"");
        const std::optional<ZeroID> zero = FromString<ZeroID>(step.name);
        if (!zero || *zero == ZeroID::None) Fail(where + ": \"tap\" must name a zero, Zero01 to Zero10");
    } else if (value.contains("swipe")) {
        only("swipe", {"moves", "every", "tapOnRelease"});
        step.kind = ScenarioStep::Kind::Swipe;
        const std::optional<Direction> direction =
            FromString<Direction>(Text(value["swipe"], where + ": \"swipe\""));
        if (!direction || *direction == Direction::None)
            Fail(where + ": \"swipe\" must be Up, Down, Right or Left");
        step.direction = *direction;
        if (value.contains("moves")) {
            const std::string field = where + ": \"moves\"";
            if (!value["moves"].is_array() || value["moves"].empty())
                Fail(field + " must be a list of pixel distances from the press");
            step.moves.clear();
            for (const nlohmann::ordered_json& move : value["moves"]) {
                if (!move.is_number() || !std::isfinite(move.get<double>()) || move.get<double>() < 0.0 ||
                    move.get<double>() > 10000.0)
                    Fail(field + " must hold pixel distances from 0 to 10000");
                step.moves.push_back(move.get<float>());
            }
        }
        if (value.contains("every")) step.every = Seconds(value["every"], where + ": \"every\"");
        if (value.contains("tapOnRelease")) {
            step.tapOnRelease = Text(value["tapOnRelease"], where + ": \"tapOnRelease\"");
            const std::optional<ZeroID> zero = FromString<ZeroID>(step.tapOnRelease);
            if (!zero || *zero == ZeroID::None)
                Fail(where + ": \"tapOnRelease\" must name a zero, Zero01 to Zero10");
        }
    } else if (value.contains("press")) {
        only("press");
        step.kind = ScenarioStep::Kind::Press;
        step.name = Text(value["press"], where + ": \"press\"");
    } else if (value.contains("key")) {
        only("key");
        step.kind = ScenarioStep::Kind::Key;
        step.name = Text(value["key"], where + ": \"key\"");
        if (!ScenarioKey(step.name))
            Fail(where +
                 ": \"key\" must be Escape, Return, Tab, Up, Down, Left or Right, the keys the game reads");
    } else if (value.contains("pause")) {
        only("pause");
        step.kind = ScenarioStep::Kind::Pause;
        if (!value["pause"].is_boolean()) Fail(where + ": \"pause\" must be true or false");
        step.flag = value["pause"].get<bool>();
    } else if (value.contains("hint")) {
        only("hint", {"timeout"});
        step.kind = ScenarioStep::Kind::Hint;
        if (!value["hint"].is_boolean() || !value["hint"].get<bool>())
            Fail(where + ": \"hint\" must be true: it presses the hint button");
        step.seconds = value.contains("timeout") ? Seconds(value["timeout"], where + ": \"timeout\"") : 10.0f;
    } else if (value.contains("backend")) {
        only("backend");
        step.kind = ScenarioStep::Kind::Backend;
        const std::string state = Text(value["backend"], where + ": \"backend\"");
        if (state != "up" && state != "down") Fail(where + ": \"backend\" must be \"up\" or \"down\"");
        step.flag = state == "up";
    } else {
        Fail(where +
             " must be one of wait, until, untilArrow, untilTile, untilShuttle, tap, swipe, press, key, "
             "pause, backend, hint");
    }
    return step;
}

Scenario Parse(const nlohmann::ordered_json& root) {
    if (!root.is_object()) Fail("a scenario must be a JSON object");
    Scenario scenario;
    for (const auto& [key, value] : root.items()) {
        if (key == "level") {
            if (!value.is_number_integer() || value.get<long long>() < 0 ||
                value.get<long long>() >= kLevelIDCount)
                Fail("\"level\" must be a level number from 0 to " + std::to_string(kLevelIDCount - 1));
            scenario.level = value.get<int>();
        } else if (key == "stage") {
            scenario.stage = TextOrLines(value, "\"stage\"");
        } else if (key == "levelData" || key == "titleData") {
            if (!value.is_object()) Fail("\"" + key + "\" must be an object of fields");
            (key == "levelData" ? scenario.levelData : scenario.titleData) = value;
        } else if (key == "playerData") {
            if (!value.is_object()) Fail("\"playerData\" must be an object of stored texts by key");
            for (const auto& [dataKey, text] : value.items()) {
                if (!PlayerDataKeyFromName(dataKey))
                    Fail("\"playerData\": \"" + dataKey +
                         "\" is not UserData, ProgressionData or SettingsData");
                if (!text.is_string() && !text.is_object())
                    Fail("\"playerData\": \"" + dataKey + "\" must be a stored text or an object");
                scenario.playerData.emplace_back(dataKey,
                                                 text.is_string() ? text.get<std::string>() : text.dump());
            }
        } else if (key == "backend") {
            if (value != "down") Fail("\"backend\" can only be \"down\"");
            scenario.backendDown = true;
        } else if (key == "steps") {
            if (!value.is_array()) Fail("\"steps\" must be a list");
            for (std::size_t i = 0; i < value.size(); ++i)
                scenario.steps.push_back(ParseStep(value[i], "step " + std::to_string(i)));
        } else {
            Fail("unknown field \"" + key + "\"");
        }
    }
    return scenario;
}

}  // namespace

ScenarioParse ParseScenario(std::string_view text) {
    std::string error;
    const std::optional<engine::Json> root = engine::ParseJson(text, error);
    if (!root) return {std::nullopt, "not valid JSON: " + error};
    try {
        return {Parse(*root), ""};
    } catch (const ScenarioFault& fault) {
        return {std::nullopt, fault.message};
    }
}

std::string Describe(const ScenarioStep& step) {
    nlohmann::ordered_json json;
    switch (step.kind) {
        case ScenarioStep::Kind::Wait:
            json["wait"] = step.seconds;
            break;
        case ScenarioStep::Kind::Until:
            json["until"] = step.name;
            json["timeout"] = step.seconds;
            break;
        case ScenarioStep::Kind::UntilArrow:
            json["untilArrow"] = {step.row, step.column};
            json["points"] = ToString(step.direction);
            json["timeout"] = step.seconds;
            break;
        case ScenarioStep::Kind::UntilTile:
            json["untilTile"] = {step.row, step.column};
            json["becomes"] = ToString(step.tileType);
            json["timeout"] = step.seconds;
            break;
        case ScenarioStep::Kind::UntilShuttle:
            json["untilShuttle"] = {step.row, step.column};
            json["at"] = {step.atRow, step.atColumn};
            json["timeout"] = step.seconds;
            break;
        case ScenarioStep::Kind::Tap:
            json["tap"] = step.name;
            break;
        case ScenarioStep::Kind::Swipe:
            json["swipe"] = ToString(step.direction);
            if (step.moves != ScenarioStep{}.moves) json["moves"] = step.moves;
            // To the millisecond, as a scenario would write it.
            if (step.every > 0.0f)
                json["every"] = std::round(static_cast<double>(step.every) * 1000.0) / 1000.0;
            if (!step.tapOnRelease.empty()) json["tapOnRelease"] = step.tapOnRelease;
            break;
        case ScenarioStep::Kind::Press:
            json["press"] = step.name;
            break;
        case ScenarioStep::Kind::Key:
            json["key"] = step.name;
            break;
        case ScenarioStep::Kind::Pause:
            json["pause"] = step.flag;
            break;
        case ScenarioStep::Kind::Hint:
            json["hint"] = true;
            json["timeout"] = step.seconds;
            break;
        case ScenarioStep::Kind::Backend:
            json["backend"] = step.flag ? "up" : "down";
            break;
    }
    return json.dump();
}

std::optional<engine::Key> ScenarioKey(const std::string& name) {
    static const std::pair<const char*, engine::Key> kKeys[] = {
        {"Escape", engine::Key::Escape}, {"Return", engine::Key::Return}, {"Tab", engine::Key::Tab},
        {"Up", engine::Key::Up},         {"Down", engine::Key::Down},     {"Left", engine::Key::Left},
        {"Right", engine::Key::Right}};
    for (const auto& [keyName, key] : kKeys)
        if (name == keyName) return key;
    return std::nullopt;
}
