#include "data/level_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/enum_names.h"
#include "engine/core/json_record.h"

namespace {

using json = engine::Json;

int LineAt(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// JSON keeps no positions once parsed: a field's line is where its quoted name first appears.
int LineOfField(std::string_view text, const std::string& field) {
    const auto at = text.find("\"" + field + "\"");
    return at == std::string_view::npos ? 1 : LineAt(text, at);
}

bool IsWholeNumber(const json& value) {
    if (value.is_number_integer()) return true;
    if (!value.is_number_float()) return false;
    const double number = value.get<double>();
    return std::isfinite(number) && number == std::floor(number);
}

class LevelDataReader {
public:
    LevelDataReader(std::string_view text, const std::string& fileName) : text_(text), fileName_(fileName) {}

    LevelDataParse Read() {
        engine::JsonParseError error;
        const std::optional<json> parsed = engine::ParseJson(text_, error);
        if (!parsed) {
            const std::size_t at = error.byte == 0 ? 0 : error.byte - 1;
            Fail(LineAt(text_, at), "not valid JSON (" + error.message + ")");
            return Result();
        }
        const json& root = *parsed;
        if (!root.is_object()) {
            Fail(1, "a level data file holds one JSON object, {...}");
            return Result();
        }
        if (root.contains("levelID")) ReadLevelID(root.at("levelID"));
        if (root.contains("displayName")) ReadDisplayName(root.at("displayName"));
        if (root.contains("cameraBounds")) ReadCameraBounds(root.at("cameraBounds"));
        if (root.contains("minCherries")) ReadMinCherries(root.at("minCherries"));
        return Result();
    }

private:
    void ReadLevelID(const json& value) {
        const int line = LineOfField(text_, "levelID");
        if (value.is_string()) {
            const auto name = value.get<std::string>();
            if (const auto id = FromString<LevelID>(name)) {
                data_.levelID = *id;
                return;
            }
            Fail(line, "levelID \"" + name + "\" is not a level (Level001 to " +
                           ToString(static_cast<LevelID>(kLevelIDCount - 1)) + ")");
            return;
        }
        if (IsWholeNumber(value)) {
            const double number = value.get<double>();
            if (number >= 0 && number < kLevelIDCount) {
                data_.levelID = static_cast<LevelID>(static_cast<int>(number));
                return;
            }
            Fail(line, "levelID " + value.dump() + " is out of range (0 to " +
                           std::to_string(kLevelIDCount - 1) + ")");
            return;
        }
        Fail(line, "levelID must be a level name such as \"Level001\" or its number, not " + value.dump());
    }

    void ReadDisplayName(const json& value) {
        if (value.is_string()) {
            data_.displayName = value.get<std::string>();
            return;
        }
        Fail(LineOfField(text_, "displayName"), "displayName must be text, not " + value.dump());
    }

    void ReadCameraBounds(const json& value) {
        const int line = LineOfField(text_, "cameraBounds");
        if (!value.is_array()) {
            Fail(line, "cameraBounds must be a list of corners such as [[0, 0, 0], [6, 0, 4]]");
            return;
        }
        std::vector<glm::vec3> corners;
        for (const json& corner : value) {
            // Each coordinate a number a float can hold: a camera position at infinity shows nothing.
            const bool isVector =
                corner.is_array() && corner.size() == 3 &&
                std::all_of(corner.begin(), corner.end(), [](const json& c) {
                    return c.is_number() && std::abs(c.get<double>()) <= std::numeric_limits<float>::max();
                });
            if (!isVector) {
                Fail(line, "every corner of cameraBounds must be [x, y, z], not " + corner.dump());
                return;
            }
            corners.emplace_back(corner[0].get<float>(), corner[1].get<float>(), corner[2].get<float>());
        }
        data_.cameraBounds = std::move(corners);
    }

    void ReadMinCherries(const json& value) {
        if (IsWholeNumber(value) && value.get<double>() >= 0 &&
            value.get<double>() <= std::numeric_limits<int>::max()) {
            data_.minCherries = static_cast<int>(value.get<double>());
            return;
        }
        Fail(LineOfField(text_, "minCherries"),
             "minCherries must be a whole number, 0 or more, not " + value.dump());
    }

    void Fail(int line, std::string message) { errors_.push_back({fileName_, line, std::move(message)}); }

    LevelDataParse Result() {
        const int levelIDLine = LineOfField(text_, "levelID");
        if (!errors_.empty()) return {std::nullopt, std::move(errors_), levelIDLine};
        return {std::move(data_), {}, levelIDLine};
    }

    std::string_view text_;
    const std::string& fileName_;
    LevelData data_;
    std::vector<LoadError> errors_;
};

}  // namespace

std::string LevelData::NameKey(LevelID levelID) { return "Stage." + ToString(levelID); }

std::string LevelData::DisplayName() const {
    // U+00BA MASCULINE ORDINAL INDICATOR, in UTF-8.
    return std::to_string(static_cast<int>(levelID) + 1) + "\xC2\xBA";
}

LevelDataParse ParseLevelData(std::string_view text, const std::string& fileName) {
    return LevelDataReader(text, fileName).Read();
}
