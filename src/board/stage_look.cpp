#include "board/stage_look.h"

#include <algorithm>
#include <optional>
#include <string>
#include <variant>

#include "data/enum_names.h"

namespace stage_look {

engine::Color TileColor(TileType type) {
    switch (type) {
        case TileType::Regular:
            return {0.87f, 0.94f, 0.99f, 1.0f};  // frosted ice
        case TileType::SpawnPoint:
            return {0.62f, 0.89f, 0.84f, 1.0f};  // mint
        case TileType::EndPoint:
            return {1.0f, 0.78f, 0.33f, 1.0f};  // warm gold: home
        case TileType::Intersection:
            return {0.74f, 0.72f, 0.96f, 1.0f};  // lavender
        case TileType::Hazard:
            return {0.94f, 0.34f, 0.36f, 1.0f};  // coral red
        case TileType::SafeZone:
            return {0.58f, 0.86f, 0.6f, 1.0f};  // leaf green
        case TileType::Checkpoint:
            return {0.36f, 0.8f, 0.96f, 1.0f};  // bright aqua
        case TileType::Auto:
            return {0.56f, 0.74f, 1.0f, 1.0f};  // sky blue
        case TileType::Portable:
            return {0.86f, 0.8f, 0.68f, 1.0f};  // sand
        case TileType::Trapdoor:
            return {0.72f, 0.55f, 0.4f, 1.0f};  // weathered wood
        case TileType::Heater:
            return {1.0f, 0.56f, 0.27f, 1.0f};  // glowing orange
    }
    return engine::colors::White;
}

namespace {

constexpr engine::Color kTeleportColors[kTeleportLooks] = {
    {0.62f, 0.45f, 0.98f, 1.0f},  // violet
    {1.0f, 0.5f, 0.78f, 1.0f},    // pink
    {0.78f, 0.92f, 0.35f, 1.0f},  // lime
    {0.45f, 0.52f, 0.96f, 1.0f},  // indigo
};
constexpr engine::Color kVanishingColor{0.74f, 0.82f, 0.9f, 1.0f};  // glassy grey-blue
constexpr engine::Color kTrapColor{0.84f, 0.68f, 0.72f, 1.0f};      // dusky rose

bool IsTeleportLink(const StageDefinition& stage, const TileDefinition& tile) {
    return tile.child && *tile.child < stage.tiles.size() &&
           std::holds_alternative<StaticTileDefinition>(stage.tiles[*tile.child].behaviour);
}

// The pair a teleport end belongs to, counted in reading order of the pairs' first ends; none for a tile
// that is no teleport end.
std::optional<int> TeleportPair(const StageDefinition& stage, std::size_t index) {
    int pairs = 0;
    for (std::size_t i = 0; i < stage.tiles.size(); ++i) {
        const TileDefinition& tile = stage.tiles[i];
        if (!IsTeleportLink(stage, tile)) continue;
        const std::size_t other = *tile.child;
        // A pair that links both ways is counted at its first end only.
        const bool counted =
            other < i && IsTeleportLink(stage, stage.tiles[other]) && *stage.tiles[other].child == i;
        if (counted) continue;
        if (i == index || other == index) return pairs;
        ++pairs;
    }
    return std::nullopt;
}

}  // namespace

TileLook LookOf(const StageDefinition& stage, std::size_t index) {
    const TileDefinition& tile = stage.tiles[index];
    if (tile.type == TileType::Regular) {
        if (const auto pair = TeleportPair(stage, index)) {
            const int look = *pair % kTeleportLooks;
            return {kTeleportColors[look], "TileTeleport" + std::to_string(look + 1)};
        }
        if (tile.hazard && tile.hazard->delayed) return {kTrapColor, "TileTrap"};
        if (tile.doesHide) return {kVanishingColor, "TileVanishing"};
    }
    return {TileColor(tile.type), TileTexture(tile.type)};
}

AnimationData ValidIconPop() { return {0.0f, 0.18f, Ease::OutCubic, 0.0f, 0.0f}; }

std::string TileTexture(TileType type) { return "Tile" + ToString(type); }

engine::ParticleSettings FrostBurst() {
    return {
        .duration = 0.25f,
        .startLifetime = 0.6f,
        .startSpeed = 1.4f,
        .startSize = 0.09f,
        .startColor = {0.9f, 0.97f, 1.0f, 0.95f},
        .emissionRate = 0.0f,
        .burstCount = 14,
        .gravity = 0.25f,
        .shape = engine::EmitterShape::Hemisphere,
        .texture = "Snowflake",
    };
}

engine::ParticleSettings IdleShimmer() {
    return {
        .duration = 2.0f,
        .looping = true,
        .startLifetime = 1.6f,
        .startSpeed = 0.12f,
        .startSize = 0.05f,
        .startColor = {0.78f, 0.95f, 1.0f, 0.55f},
        .emissionRate = 1.5f,
        .shape = engine::EmitterShape::Box,
        .texture = "Glint",
    };
}

engine::ParticleSettings HazardEmbers() {
    return {
        .duration = 1.0f,
        .looping = true,
        .startLifetime = 0.7f,
        .startSpeed = 0.9f,
        .startSize = 0.07f,
        .startColor = {1.0f, 0.42f, 0.22f, 1.0f},
        .emissionRate = 24.0f,
        .gravity = -0.3f,
        .shape = engine::EmitterShape::Cone,
        .coneAngle = 18.0f,
        .texture = "Ember",
    };
}

engine::ParticleSettings TeleportFlash(engine::Color color) {
    return {
        .duration = 0.15f,
        .startLifetime = 0.45f,
        .startSpeed = 2.2f,
        .startSize = 0.18f,
        .startColor = {std::min(color.r + 0.2f, 1.0f), std::min(color.g + 0.2f, 1.0f),
                       std::min(color.b + 0.2f, 1.0f), 1.0f},
        .emissionRate = 0.0f,
        .burstCount = 30,
        .gravity = -0.4f,
        .shape = engine::EmitterShape::Hemisphere,
        .texture = "Sparkle",
    };
}

engine::ParticleSettings IceCrumble() {
    return {
        .duration = 0.2f,
        .startLifetime = 0.7f,
        .startSpeed = 1.8f,
        .startSize = 0.16f,
        .startColor = {0.82f, 0.9f, 0.97f, 1.0f},
        .emissionRate = 0.0f,
        .burstCount = 26,
        .gravity = 1.6f,
        .shape = engine::EmitterShape::Hemisphere,
        .texture = "Glint",
    };
}

engine::ParticleSettings TrapWarning() {
    return {
        .duration = 0.5f,
        .looping = true,
        .startLifetime = 0.5f,
        .startSpeed = 0.7f,
        .startSize = 0.09f,
        .startColor = {1.0f, 0.62f, 0.2f, 1.0f},
        .emissionRate = 18.0f,
        .gravity = -0.1f,
        .shape = engine::EmitterShape::Cone,
        .coneAngle = 30.0f,
        .texture = "Sparkle",
    };
}

engine::ParticleSettings PickUpBurst(CollectableType type) {
    return {
        .duration = 0.2f,
        .startLifetime = 0.5f,
        .startSpeed = 2.6f,
        .startSize = 0.11f,
        .startColor = type == CollectableType::Cherry ? engine::Color{0.95f, 0.2f, 0.3f, 1.0f}
                                                      : engine::Color{1.0f, 0.84f, 0.3f, 1.0f},
        .emissionRate = 0.0f,
        .burstCount = 20,
        .gravity = 0.6f,
        .shape = engine::EmitterShape::Sphere,
        .texture = "Sparkle",
    };
}

}  // namespace stage_look
