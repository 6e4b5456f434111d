#pragma once

#include <cstdint>

// The kinds of board cell. The rules of each kind live with the systems that read it; a tile keeps
// one kind at a time (blinking tiles switch between two).
enum class TileType : std::int32_t {
    Regular = 0,
    SpawnPoint = 1,
    EndPoint = 2,
    Intersection = 3,
    Hazard = 4,
    SafeZone = 5,
    Checkpoint = 6,
    Auto = 7,
    Portable = 8,
    Trapdoor = 9,
    Heater = 10,
};

// How a tile itself moves. A child tile that is Static is a teleport destination, one that is Portable
// is a platform that slides into place.
enum class TileBehaviourType : std::int32_t {
    Static = 0,
    Translation = 1,
    Directional = 2,
    Portable = 3,
    Rotation = 4,
};

// One: once used, a tile stays used for the rest of the play. Infinite: it is free again as soon as
// the zero is off it.
enum class TileUsesType : std::int32_t {
    One = 0,
    Infinite = 1,
};

// Transport: a translating tile carries a zero that comes to rest on it. Constant: it shuttles on its own.
enum class TranslationMode : std::int32_t {
    Transport = 0,
    Constant = 1,
};

// The zeros of a stage, in spawn order; None when no zero is selected.
enum class ZeroID : std::int32_t {
    Zero01 = 0,
    Zero02 = 1,
    Zero03 = 2,
    Zero04 = 3,
    Zero05 = 4,
    Zero06 = 5,
    Zero07 = 6,
    Zero08 = 7,
    Zero09 = 8,
    Zero10 = 9,
    None = 10,
};
inline constexpr int kZeroCount = 10;

enum class StatID : std::int32_t {
    Heat = 0,
    Health = 1,
};

enum class HazardType : std::int32_t {
    Hard = 0,
    Soft = 1,
};

// Which cherry or deko of a level a collectable is.
enum class CollectableID : std::int32_t {
    Collectable001 = 0,
    Collectable002 = 1,
    Collectable003 = 2,
    Collectable004 = 3,
    Collectable005 = 4,
    Collectable006 = 5,
    Collectable007 = 6,
    Collectable008 = 7,
    Collectable009 = 8,
    Collectable010 = 9,
};
inline constexpr int kCollectableIDCount = 10;

// Cherries count towards completing a level; dekos pay out coins.
enum class CollectableType : std::int32_t {
    Cherry = 0,
    Deko = 1,
};

// clang-format off
enum class LevelID : std::int32_t {
    Level001 = 0, Level002, Level003, Level004, Level005, Level006, Level007, Level008, Level009, Level010,
    Level011, Level012, Level013, Level014, Level015, Level016, Level017, Level018, Level019, Level020,
    Level021, Level022, Level023, Level024, Level025, Level026, Level027, Level028, Level029, Level030,
    Level031, Level032, Level033, Level034, Level035, Level036, Level037, Level038, Level039, Level040,
    Level041, Level042, Level043, Level044, Level045, Level046, Level047, Level048, Level049, Level050,
    Level051, Level052, Level053, Level054, Level055, Level056, Level057, Level058, Level059, Level060,
    Level061, Level062, Level063, Level064, Level065, Level066, Level067, Level068, Level069, Level070,
    Level071, Level072, Level073, Level074, Level075, Level076, Level077, Level078, Level079, Level080,
};
// clang-format on
inline constexpr int kLevelIDCount = 80;

// Engine collision layers. Hazards and collectables react only to colliders on layer Zero.
enum class LayerID : std::int32_t {
    Zero = 8,
    Ground = 9,
    PostPro = 10,
    InGameUI = 11,
};
