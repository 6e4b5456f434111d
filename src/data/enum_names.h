#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/ease.h"
#include "rules/direction.h"
#include "rules/play_types.h"

// The names of the play vocabulary as text: touch-panel ids ("Zero03"), localization keys
// ("Stage.Level012"), the words of stage and level data files. Each named enumeration has one entry in
// `EnumNames` below: a table of its members' names, or a numbered series. A value outside its
// enumeration has the name "" and no text names it.

template <typename E>
struct EnumNames;

template <typename E, std::size_t N>
using NameTable = std::array<std::pair<E, std::string_view>, N>;

// A numbered series: the prefix and the value + 1 in `digits` digits ("Zero03", "Level012").
struct NameSeries {
    std::string_view prefix;
    int digits = 2;
    int count = 0;
};

template <>
struct EnumNames<Direction> {
    static constexpr NameTable<Direction, 5> table{{
        {Direction::Up, "Up"},
        {Direction::Down, "Down"},
        {Direction::Right, "Right"},
        {Direction::Left, "Left"},
        {Direction::None, "None"},
    }};
};

template <>
struct EnumNames<TileType> {
    static constexpr NameTable<TileType, 11> table{{
        {TileType::Regular, "Regular"},
        {TileType::SpawnPoint, "SpawnPoint"},
        {TileType::EndPoint, "EndPoint"},
        {TileType::Intersection, "Intersection"},
        {TileType::Hazard, "Hazard"},
        {TileType::SafeZone, "SafeZone"},
        {TileType::Checkpoint, "Checkpoint"},
        {TileType::Auto, "Auto"},
        {TileType::Portable, "Portable"},
        {TileType::Trapdoor, "Trapdoor"},
        {TileType::Heater, "Heater"},
    }};
};

template <>
struct EnumNames<TileBehaviourType> {
    static constexpr NameTable<TileBehaviourType, 5> table{{
        {TileBehaviourType::Static, "Static"},
        {TileBehaviourType::Translation, "Translation"},
        {TileBehaviourType::Directional, "Directional"},
        {TileBehaviourType::Portable, "Portable"},
        {TileBehaviourType::Rotation, "Rotation"},
    }};
};

template <>
struct EnumNames<TileUsesType> {
    static constexpr NameTable<TileUsesType, 2> table{{
        {TileUsesType::One, "One"},
        {TileUsesType::Infinite, "Infinite"},
    }};
};

template <>
struct EnumNames<TranslationMode> {
    static constexpr NameTable<TranslationMode, 2> table{{
        {TranslationMode::Transport, "Transport"},
        {TranslationMode::Constant, "Constant"},
    }};
};

template <>
struct EnumNames<StatID> {
    static constexpr NameTable<StatID, 2> table{{
        {StatID::Heat, "Heat"},
        {StatID::Health, "Health"},
    }};
};

template <>
struct EnumNames<HazardType> {
    static constexpr NameTable<HazardType, 2> table{{
        {HazardType::Hard, "Hard"},
        {HazardType::Soft, "Soft"},
    }};
};

template <>
struct EnumNames<CollectableType> {
    static constexpr NameTable<CollectableType, 2> table{{
        {CollectableType::Cherry, "Cherry"},
        {CollectableType::Deko, "Deko"},
    }};
};

template <>
struct EnumNames<LayerID> {
    static constexpr NameTable<LayerID, 4> table{{
        {LayerID::Zero, "Zero"},
        {LayerID::Ground, "Ground"},
        {LayerID::PostPro, "PostPro"},
        {LayerID::InGameUI, "InGameUI"},
    }};
};

template <>
struct EnumNames<ZeroID> {
    static constexpr NameSeries series{"Zero", 2, kZeroCount};
    // No zero at all, outside the series.
    static constexpr std::pair<ZeroID, std::string_view> outside{ZeroID::None, "None"};
};

template <>
struct EnumNames<CollectableID> {
    static constexpr NameSeries series{"Collectable", 3, kCollectableIDCount};
};

template <>
struct EnumNames<LevelID> {
    static constexpr NameSeries series{"Level", 3, kLevelIDCount};
};

// The curves' names are the tweening library's own.
template <>
struct EnumNames<Ease> {
    static std::string_view Name(Ease value) { return engine::EaseName(value); }
    static std::optional<Ease> Find(std::string_view name) { return engine::EaseFromName(name); }
};

template <typename E>
concept NamedEnum = requires {
    sizeof(EnumNames<E>);
};

namespace enum_names_detail {

template <typename E>
concept InTable = requires {
    EnumNames<E>::table;
};
template <typename E>
concept InSeries = requires {
    EnumNames<E>::series;
};
template <typename E>
concept WithOutside = requires {
    EnumNames<E>::outside;
};

inline std::string SeriesName(const NameSeries& series, int value) {
    if (value < 0 || value >= series.count) return "";
    char number[8];
    std::snprintf(number, sizeof number, "%0*d", series.digits, value + 1);
    return std::string(series.prefix) + number;
}

}  // namespace enum_names_detail

template <NamedEnum E>
std::string ToString(E value) {
    using Names = EnumNames<E>;
    namespace detail = enum_names_detail;
    if constexpr (detail::InTable<E>) {
        for (const auto& [member, name] : Names::table)
            if (member == value) return std::string(name);
        return "";
    } else if constexpr (detail::InSeries<E>) {
        if constexpr (detail::WithOutside<E>)
            if (value == Names::outside.first) return std::string(Names::outside.second);
        return detail::SeriesName(Names::series, static_cast<int>(value));
    } else {
        return std::string(Names::Name(value));
    }
}

// The member whose name is exactly `name` (case matters: "Zero03", not "zero3"), or none.
template <NamedEnum E>
std::optional<E> FromString(std::string_view name) {
    using Names = EnumNames<E>;
    namespace detail = enum_names_detail;
    if constexpr (detail::InTable<E>) {
        for (const auto& [member, memberName] : Names::table)
            if (memberName == name) return member;
        return std::nullopt;
    } else if constexpr (detail::InSeries<E>) {
        if constexpr (detail::WithOutside<E>)
            if (name == Names::outside.second) return Names::outside.first;
        for (int value = 0; value < Names::series.count; ++value)
            if (detail::SeriesName(Names::series, value) == name) return static_cast<E>(value);
        return std::nullopt;
    } else {
        return Names::Find(name);
    }
}
