#include "board/stage_tile_settings.h"

#include <algorithm>
#include <map>
#include <set>

#include "board/stage_text.h"
#include "data/config.h"
#include "data/enum_names.h"

namespace {

enum class Behaviour { None, Translating, Portable, RotatingArrow, Spinning, Blinking };

std::optional<Behaviour> ReadBehaviour(std::string_view text) {
    if (text == "Translating") return Behaviour::Translating;
    if (text == "Portable") return Behaviour::Portable;
    if (text == "RotatingArrow") return Behaviour::RotatingArrow;
    if (text == "Spinning") return Behaviour::Spinning;
    if (text == "Blinking") return Behaviour::Blinking;
    return std::nullopt;
}

// Which tiles a setting belongs to, and how to say so when it is written on another tile.
struct SettingUse {
    std::string_view key;
    std::string_view appliesTo;
};

constexpr SettingUse kSettings[] = {
    {"direction", ""},
    {"usesType", ""},
    {"doesHide", ""},
    {"effects", ""},
    {"child", ""},
    {"behaviour", ""},
    {"hazard", ""},
    {"hazardType", "tiles with hazard=plain or hazard=delayed"},
    {"delayTime", "tiles with hazard=delayed"},
    {"activeTime", "tiles with hazard=delayed"},
    {"move", "behaviour=Translating and behaviour=Portable"},
    {"mode", "behaviour=Translating"},
    {"overshoot", "behaviour=Translating"},
    {"time", "behaviour=Translating, behaviour=RotatingArrow and Trapdoor tiles"},
    {"ease", "behaviour=Translating, behaviour=RotatingArrow and Trapdoor tiles"},
    {"directions", "behaviour=RotatingArrow"},
    {"interval", "behaviour=RotatingArrow and behaviour=Blinking"},
    {"speed", "behaviour=Spinning"},
    {"blinksTo", "behaviour=Blinking"},
    {"delay", "behaviour=Blinking"},
    {"yPositions", "behaviour=Blinking"},
    {"angle", "Trapdoor tiles"},
};

bool IsKnownSetting(std::string_view key) {
    return std::any_of(std::begin(kSettings), std::end(kSettings),
                       [&](const SettingUse& s) { return s.key == key; });
}

std::string_view AppliesTo(std::string_view key) {
    for (const SettingUse& setting : kSettings)
        if (setting.key == key) return setting.appliesTo;
    return "";
}

class SettingsReader {
public:
    SettingsReader(TileDefinition& tile, TileSettings& result) : tile_(tile), result_(result) {}

    void Read(const std::vector<std::string_view>& settings) {
        if (!Collect(settings)) return;
        const auto behaviour = ReadBehaviourSetting();
        if (!behaviour) return;
        if (tile_.type == TileType::Trapdoor) tile_.usesType = TileUsesType::One;
        ReadCommon(*behaviour);
        ReadHazard();
        switch (*behaviour) {
            case Behaviour::None:
                if (tile_.type == TileType::Trapdoor) ReadTrapdoor();
                break;
            case Behaviour::Translating:
                ReadTranslating();
                break;
            case Behaviour::Portable:
                ReadPortable();
                break;
            case Behaviour::RotatingArrow:
                ReadRotatingArrow();
                break;
            case Behaviour::Spinning:
                ReadSpinning();
                break;
            case Behaviour::Blinking:
                ReadBlinking();
                break;
        }
        for (const auto& [key, value] : values_)
            if (!used_.contains(key))
                Fail("setting '" + key + "' does not apply to this tile; it is for " +
                     std::string(AppliesTo(key)));
    }

private:
    bool Collect(const std::vector<std::string_view>& settings) {
        bool good = true;
        for (std::string_view setting : settings) {
            const auto equals = setting.find('=');
            if (equals == std::string_view::npos || equals == 0 || equals + 1 == setting.size()) {
                Fail("setting '" + std::string(setting) + "' must read key=value");
                good = false;
                continue;
            }
            const std::string key(setting.substr(0, equals));
            if (!IsKnownSetting(key)) {
                Fail("unknown setting " + Quoted(key));
                good = false;
                continue;
            }
            if (!values_.emplace(key, setting.substr(equals + 1)).second) {
                Fail("setting '" + key + "' is given twice");
                good = false;
            }
        }
        return good;
    }

    std::optional<std::string_view> Take(const std::string& key) {
        const auto found = values_.find(key);
        if (found == values_.end()) return std::nullopt;
        used_.insert(key);
        return found->second;
    }

    void Fail(std::string message) { result_.errors.push_back(std::move(message)); }
    void FailValue(const std::string& key, std::string_view value, const std::string& expected) {
        Fail(ValueFault(key, value, expected));
    }

    template <typename E>
    void ReadName(const std::string& key, E& field, const std::string& expected) {
        const auto text = Take(key);
        if (!text) return;
        if (const auto value = FromString<E>(*text))
            field = *value;
        else
            FailValue(key, *text, expected);
    }

    void ReadDirection(const std::string& key, Direction& field) {
        const auto text = Take(key);
        if (!text) return;
        const auto value = FromString<Direction>(*text);
        if (value && *value != Direction::None)
            field = *value;
        else
            FailValue(key, *text, "Up, Down, Left or Right");
    }

    void ReadYesNoSetting(const std::string& key, bool& field) {
        const auto text = Take(key);
        if (!text) return;
        if (const auto value = ReadYesNo(*text))
            field = *value;
        else
            FailValue(key, *text, "yes or no");
    }

    void ReadSeconds(const std::string& key, float& field) {
        const auto text = Take(key);
        if (!text) return;
        const auto value = ReadFloat(*text);
        if (value && *value >= 0.0f)
            field = *value;
        else
            FailValue(key, *text, "a number of seconds, 0 or more");
    }

    void ReadNumber(const std::string& key, float& field) {
        const auto text = Take(key);
        if (!text) return;
        if (const auto value = ReadFloat(*text))
            field = *value;
        else
            FailValue(key, *text, "a number");
    }

    void ReadMove(glm::vec3& move) {
        const auto text = Take("move");
        if (!text) {
            Fail("a moving tile needs move=<rows>,<columns>, the offset to its other place");
            return;
        }
        const auto cell = ReadCell(*text);
        if (!cell || (cell->first == 0 && cell->second == 0)) {
            FailValue("move", *text, "an offset <rows>,<columns> other than 0,0");
            return;
        }
        move = glm::vec3(static_cast<float>(cell->first), 0.0f, static_cast<float>(cell->second));
    }

    std::optional<Behaviour> ReadBehaviourSetting() {
        const auto text = Take("behaviour");
        if (!text) return Behaviour::None;
        const auto behaviour = ReadBehaviour(*text);
        if (!behaviour) {
            FailValue("behaviour", *text, "Translating, Portable, RotatingArrow, Spinning or Blinking");
            return std::nullopt;
        }
        if (tile_.type == TileType::Trapdoor) {
            Fail("a Trapdoor tile cannot also have behaviour=" + std::string(*text));
            return std::nullopt;
        }
        if (*behaviour == Behaviour::RotatingArrow && tile_.type != TileType::Auto) {
            Fail("behaviour=RotatingArrow needs an Auto tile, not " + ToString(tile_.type));
            return std::nullopt;
        }
        return behaviour;
    }

    void ReadCommon(Behaviour behaviour) {
        if (behaviour == Behaviour::RotatingArrow) {
            if (Take("direction"))
                Fail(
                    "a rotating arrow starts on the first of its directions; write directions=, not "
                    "direction=");
        } else {
            ReadDirection("direction", tile_.direction);
        }
        ReadName("usesType", tile_.usesType, "One or Infinite");
        ReadYesNoSetting("doesHide", tile_.doesHide);
        ReadYesNoSetting("effects", tile_.hasEffects);
        if (const auto text = Take("child")) {
            if (const auto cell = ReadCell(*text))
                result_.childCell = cell;
            else
                FailValue("child", *text, "a cell <row>,<column>");
        }
    }

    void ReadHazard() {
        const auto text = Take("hazard");
        if (!text) return;
        if (*text != "plain" && *text != "delayed") {
            FailValue("hazard", *text, "plain or delayed");
            return;
        }
        HazardDefinition hazard;
        hazard.delayed = *text == "delayed";
        ReadName("hazardType", hazard.type, "Hard or Soft");
        if (hazard.delayed) {
            ReadSeconds("delayTime", hazard.delayTime);
            ReadSeconds("activeTime", hazard.activeTime);
        }
        tile_.hazard = hazard;
    }

    void ReadEase(Ease& field) { ReadName("ease", field, "an easing curve such as OutSine or InOutBack"); }

    void ReadTrapdoor() {
        TrapdoorDefinition trapdoor;
        ReadNumber("angle", trapdoor.animationData.value);
        ReadSeconds("time", trapdoor.animationData.time);
        ReadEase(trapdoor.animationData.ease);
        tile_.behaviour = trapdoor;
    }

    void ReadTranslating() {
        TranslatingTileDefinition translating;
        ReadMove(translating.move);
        ReadName("mode", translating.mode, "Transport or Constant");
        // A ride eases the carried zero with the zero's own curve: the tile takes it too unless told
        // otherwise, or the zero would float off its tile halfway and land back on it at the end.
        if (translating.mode == TranslationMode::Transport)
            translating.animationData.ease = Config::animationData.ease;
        ReadSeconds("time", translating.animationData.time);
        ReadEase(translating.animationData.ease);
        ReadNumber("overshoot", translating.animationData.value);
        tile_.behaviour = translating;
    }

    void ReadPortable() {
        PortableTileDefinition portable;
        ReadMove(portable.move);
        tile_.behaviour = portable;
    }

    void ReadRotatingArrow() {
        RotatingAutoTileDefinition arrow;
        const auto text = Take("directions");
        const std::string expected = "two or more of Up, Down, Left, Right, such as directions=Up,Right";
        if (!text) {
            Fail("a rotating arrow needs " + expected);
        } else {
            for (std::string_view part : SplitList(*text)) {
                const auto direction = FromString<Direction>(part);
                if (!direction || *direction == Direction::None) {
                    FailValue("directions", *text, expected);
                    arrow.directions.clear();
                    break;
                }
                arrow.directions.push_back(*direction);
            }
            if (arrow.directions.size() == 1) FailValue("directions", *text, expected);
            if (!arrow.directions.empty()) tile_.direction = arrow.directions.front();
        }
        ReadSeconds("interval", arrow.time);
        ReadSeconds("time", arrow.animationData.time);
        ReadEase(arrow.animationData.ease);
        tile_.behaviour = arrow;
    }

    void ReadSpinning() {
        SpinningTileDefinition spinning;
        ReadNumber("speed", spinning.speed);
        tile_.behaviour = spinning;
    }

    void ReadBlinking() {
        BlinkingTileDefinition blinking;
        blinking.types = {tile_.type, TileType::Hazard};
        ReadName("blinksTo", blinking.types[1], "a tile type such as Hazard or Regular");
        if (blinking.types[1] == TileType::Trapdoor)
            Fail("a blinking tile cannot become a Trapdoor");
        else if (blinking.types[1] == tile_.type)
            Fail("a blinking " + ToString(tile_.type) + " tile must blink to another type: set blinksTo=");
        ReadSeconds("delay", blinking.delay);
        ReadSeconds("interval", blinking.time);
        if (const auto text = Take("yPositions")) {
            if (const auto pair = ReadFloatPair(*text))
                blinking.yPositions = {pair->first, pair->second};
            else
                FailValue("yPositions", *text, "two heights such as 0.831,0.68");
        }
        tile_.behaviour = blinking;
    }

    TileDefinition& tile_;
    TileSettings& result_;
    std::map<std::string, std::string_view> values_;
    std::set<std::string> used_;
};

}  // namespace

TileSettings ApplyTileSettings(const std::vector<std::string_view>& settings, TileDefinition& tile) {
    TileSettings result;
    SettingsReader(tile, result).Read(settings);
    return result;
}
