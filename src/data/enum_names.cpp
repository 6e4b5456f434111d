#include "data/enum_names.h"

#include <array>
#include <cstdio>
#include <utility>

namespace {

template <typename E, std::size_t N>
using NameTable = std::array<std::pair<E, std::string_view>, N>;

template <typename E, std::size_t N>
std::string NameIn(const NameTable<E, N>& table, E value) {
    for (const auto& [member, name] : table)
        if (member == value) return std::string(name);
    return "";
}

template <typename E, std::size_t N>
std::optional<E> FindIn(const NameTable<E, N>& table, std::string_view name) {
    for (const auto& [member, memberName] : table)
        if (memberName == name) return member;
    return std::nullopt;
}

// A numbered series: "Zero" + two digits, "Level" + three digits; the number is the value + 1.
std::string SeriesName(const char* prefix, int digits, int value, int count) {
    if (value < 0 || value >= count) return "";
    char number[8];
    std::snprintf(number, sizeof number, "%0*d", digits, value + 1);
    return prefix + std::string(number);
}

template <typename E>
std::optional<E> FindInSeries(std::string_view name, int count) {
    for (int value = 0; value < count; ++value)
        if (ToString(static_cast<E>(value)) == name) return static_cast<E>(value);
    return std::nullopt;
}

constexpr NameTable<Direction, 5> kDirections{{
    {Direction::Up, "Up"},
    {Direction::Down, "Down"},
    {Direction::Right, "Right"},
    {Direction::Left, "Left"},
    {Direction::None, "None"},
}};

constexpr NameTable<TileType, 11> kTileTypes{{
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

constexpr NameTable<TileBehaviourType, 5> kTileBehaviourTypes{{
    {TileBehaviourType::Static, "Static"},
    {TileBehaviourType::Translation, "Translation"},
    {TileBehaviourType::Directional, "Directional"},
    {TileBehaviourType::Portable, "Portable"},
    {TileBehaviourType::Rotation, "Rotation"},
}};

constexpr NameTable<TileUsesType, 2> kTileUsesTypes{{
    {TileUsesType::One, "One"},
    {TileUsesType::Infinite, "Infinite"},
}};

constexpr NameTable<TranslationMode, 2> kTranslationModes{{
    {TranslationMode::Transport, "Transport"},
    {TranslationMode::Constant, "Constant"},
}};

constexpr NameTable<StatID, 2> kStatIDs{{
    {StatID::Heat, "Heat"},
    {StatID::Health, "Health"},
}};

constexpr NameTable<HazardType, 2> kHazardTypes{{
    {HazardType::Hard, "Hard"},
    {HazardType::Soft, "Soft"},
}};

constexpr NameTable<CollectableType, 2> kCollectableTypes{{
    {CollectableType::Cherry, "Cherry"},
    {CollectableType::Deko, "Deko"},
}};

constexpr NameTable<LayerID, 4> kLayerIDs{{
    {LayerID::Zero, "Zero"},
    {LayerID::Ground, "Ground"},
    {LayerID::PostPro, "PostPro"},
    {LayerID::InGameUI, "InGameUI"},
}};

}  // namespace

std::string ToString(Direction value) { return NameIn(kDirections, value); }
std::string ToString(TileType value) { return NameIn(kTileTypes, value); }
std::string ToString(TileBehaviourType value) { return NameIn(kTileBehaviourTypes, value); }
std::string ToString(TileUsesType value) { return NameIn(kTileUsesTypes, value); }
std::string ToString(TranslationMode value) { return NameIn(kTranslationModes, value); }
std::string ToString(StatID value) { return NameIn(kStatIDs, value); }
std::string ToString(HazardType value) { return NameIn(kHazardTypes, value); }
std::string ToString(CollectableType value) { return NameIn(kCollectableTypes, value); }
std::string ToString(LayerID value) { return NameIn(kLayerIDs, value); }
// The curves' names are the tweening library's own.
std::string ToString(Ease value) { return std::string(engine::EaseName(value)); }

std::string ToString(ZeroID value) {
    if (value == ZeroID::None) return "None";
    return SeriesName("Zero", 2, static_cast<int>(value), kZeroCount);
}
std::string ToString(CollectableID value) {
    return SeriesName("Collectable", 3, static_cast<int>(value), kCollectableIDCount);
}
std::string ToString(LevelID value) { return SeriesName("Level", 3, static_cast<int>(value), kLevelIDCount); }

template <>
std::optional<Direction> FromString<Direction>(std::string_view name) {
    return FindIn(kDirections, name);
}
template <>
std::optional<TileType> FromString<TileType>(std::string_view name) {
    return FindIn(kTileTypes, name);
}
template <>
std::optional<TileBehaviourType> FromString<TileBehaviourType>(std::string_view name) {
    return FindIn(kTileBehaviourTypes, name);
}
template <>
std::optional<TileUsesType> FromString<TileUsesType>(std::string_view name) {
    return FindIn(kTileUsesTypes, name);
}
template <>
std::optional<TranslationMode> FromString<TranslationMode>(std::string_view name) {
    return FindIn(kTranslationModes, name);
}
template <>
std::optional<StatID> FromString<StatID>(std::string_view name) {
    return FindIn(kStatIDs, name);
}
template <>
std::optional<HazardType> FromString<HazardType>(std::string_view name) {
    return FindIn(kHazardTypes, name);
}
template <>
std::optional<CollectableType> FromString<CollectableType>(std::string_view name) {
    return FindIn(kCollectableTypes, name);
}
template <>
std::optional<LayerID> FromString<LayerID>(std::string_view name) {
    return FindIn(kLayerIDs, name);
}
template <>
std::optional<Ease> FromString<Ease>(std::string_view name) {
    return engine::EaseFromName(name);
}
template <>
std::optional<ZeroID> FromString<ZeroID>(std::string_view name) {
    if (name == "None") return ZeroID::None;
    return FindInSeries<ZeroID>(name, kZeroCount);
}
template <>
std::optional<CollectableID> FromString<CollectableID>(std::string_view name) {
    return FindInSeries<CollectableID>(name, kCollectableIDCount);
}
template <>
std::optional<LevelID> FromString<LevelID>(std::string_view name) {
    return FindInSeries<LevelID>(name, kLevelIDCount);
}
