#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "data/animation_data.h"
#include "rules/direction.h"
#include "rules/play_types.h"

// A stage as its file describes it: plain records with the defaults of the stage format
// (docs/stage-format.md), from which the stage's objects are built. A cell at `row`, `column` of the
// board stands at world (row, 0, column).

// A tile that does nothing by itself: floor, spawn and end points, intersections, arrows...
struct StaticTileDefinition {
    bool operator==(const StaticTileDefinition&) const = default;
};

// Shuttles between its cell and cell + move.
struct TranslatingTileDefinition {
    TranslationMode mode = TranslationMode::Transport;
    // Offset to the other end, in the board plane.
    glm::vec3 move{0.0f};
    // Constant mode: a leg lasts time * 2 s. Both modes ease with `ease` (read with the zero's curve as
    // the default in Transport mode); `value` is the overshoot.
    AnimationData animationData{0.0f, 1.0f, Ease::InOutSine, 0.0f, 0.0f};

    bool operator==(const TranslatingTileDefinition&) const = default;
};

// A platform that makes one move, from its cell to cell + move, when a zero is about to need it.
struct PortableTileDefinition {
    glm::vec3 move{0.0f};

    bool operator==(const PortableTileDefinition&) const = default;
};

// An arrow whose push direction goes back and forth through `directions` every `time` seconds.
struct RotatingAutoTileDefinition {
    float time = 2.0f;
    // The turn of the arrow: its time and ease.
    AnimationData animationData{0.0f, 0.3f, Ease::OutSine, 0.0f, 0.0f};
    // At least two; the arrow starts on the first.
    std::vector<Direction> directions;

    bool operator==(const RotatingAutoTileDefinition&) const = default;
};

// A tile whose body spins about the vertical axis.
struct SpinningTileDefinition {
    float speed = 90.0f;  // degrees per second

    bool operator==(const SpinningTileDefinition&) const = default;
};

// A tile that switches between two types: types[0] for `delay` seconds, then every `time` seconds the
// other one. With time 0 it never switches.
struct BlinkingTileDefinition {
    std::array<TileType, 2> types{TileType::Regular, TileType::Hazard};
    float delay = 0.0f;
    float time = 2.0f;
    // Height of the body above the tile for its two faces.
    std::array<float, 2> yPositions{0.831f, 0.68f};

    bool operator==(const BlinkingTileDefinition&) const = default;
};

// Every tile of type Trapdoor: its door swings open once the zero has left it.
struct TrapdoorDefinition {
    // value: the opening angle in degrees about x; time and ease of the opening.
    AnimationData animationData{90.0f, 0.25f, Ease::OutQuad, 0.0f, 0.0f};

    bool operator==(const TrapdoorDefinition&) const = default;
};

using TileBehaviourDefinition =
    std::variant<StaticTileDefinition, TranslatingTileDefinition, PortableTileDefinition,
                 RotatingAutoTileDefinition, SpinningTileDefinition, BlinkingTileDefinition,
                 TrapdoorDefinition>;

// A hazard on a tile, shown while the zero stands on it; a delayed one comes on `delayTime` after that
// and stays on for `activeTime`.
struct HazardDefinition {
    HazardType type = HazardType::Hard;
    bool delayed = false;
    float delayTime = 1.0f;
    float activeTime = 1.0f;

    bool operator==(const HazardDefinition&) const = default;
};

struct TileDefinition {
    int row = 0;
    int column = 0;
    glm::vec3 position{0.0f};
    // The character that drew it, and the file line of its board row, for messages about it.
    char character = '.';
    int line = 0;

    TileType type = TileType::Regular;
    // Where the tile's forward (local +z) points; an arrow pushes this way. Right is the unturned tile.
    Direction direction = Direction::Right;
    // Trapdoors are read as One: crossed once, they block for the rest of the play.
    TileUsesType usesType = TileUsesType::Infinite;
    bool doesHide = false;
    bool hasEffects = true;
    // Index in StageDefinition::tiles of the linked tile: a teleport destination or a platform.
    std::optional<std::size_t> child;
    std::optional<HazardDefinition> hazard;
    TileBehaviourDefinition behaviour;
};

struct CollectableDefinition {
    CollectableID id = CollectableID::Collectable001;
    CollectableType type = CollectableType::Cherry;
    int row = 0;
    int column = 0;
    glm::vec3 position{0.0f};
    int line = 0;
    // value: the spin speed in degrees per second.
    AnimationData animationData{90.0f, 0.0f, Ease::Unset, 0.0f, 0.0f};
    // The shrink when picked up: time, ease and easeValue.
    AnimationData disableAnimationData{0.0f, 0.3f, Ease::InBack, 1.70158f, 0.0f};
};

struct StageDefinition {
    LevelID levelID = LevelID::Level001;
    std::string file;
    int rows = 0;
    int columns = 0;
    // In reading order of the board: rows from the top, each from the left. Zeros spawn on the spawn
    // points in this order.
    std::vector<TileDefinition> tiles;
    std::vector<CollectableDefinition> collectables;
    glm::vec3 billboardPosition{0.0f};
};
