#include "board/stage_look.h"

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

AnimationData ValidIconPop() { return {0.0f, 0.18f, Ease::OutCubic, 0.0f, 0.0f}; }

std::string TileTexture(TileType type) { return "Tile" + ToString(type); }

engine::ParticleSettings FrostBurst() {
    engine::ParticleSettings settings;
    settings.duration = 0.25f;
    settings.startLifetime = 0.6f;
    settings.startSpeed = 1.4f;
    settings.startSize = 0.09f;
    settings.startColor = {0.9f, 0.97f, 1.0f, 0.95f};
    settings.emissionRate = 0.0f;
    settings.burstCount = 14;
    settings.gravity = 0.25f;
    settings.shape = engine::EmitterShape::Hemisphere;
    settings.texture = "Snowflake";
    return settings;
}

engine::ParticleSettings IdleShimmer() {
    engine::ParticleSettings settings;
    settings.duration = 2.0f;
    settings.looping = true;
    settings.startLifetime = 1.6f;
    settings.startSpeed = 0.12f;
    settings.startSize = 0.05f;
    settings.startColor = {0.78f, 0.95f, 1.0f, 0.55f};
    settings.emissionRate = 1.5f;
    settings.shape = engine::EmitterShape::Box;
    settings.texture = "Glint";
    return settings;
}

engine::ParticleSettings HazardEmbers() {
    engine::ParticleSettings settings;
    settings.duration = 1.0f;
    settings.looping = true;
    settings.startLifetime = 0.7f;
    settings.startSpeed = 0.9f;
    settings.startSize = 0.07f;
    settings.startColor = {1.0f, 0.42f, 0.22f, 1.0f};
    settings.emissionRate = 24.0f;
    settings.gravity = -0.3f;
    settings.shape = engine::EmitterShape::Cone;
    settings.coneAngle = 18.0f;
    settings.texture = "Ember";
    return settings;
}

engine::ParticleSettings PickUpBurst(CollectableType type) {
    engine::ParticleSettings settings;
    settings.duration = 0.2f;
    settings.startLifetime = 0.5f;
    settings.startSpeed = 2.6f;
    settings.startSize = 0.11f;
    settings.startColor = type == CollectableType::Cherry ? engine::Color{0.95f, 0.2f, 0.3f, 1.0f}
                                                          : engine::Color{1.0f, 0.84f, 0.3f, 1.0f};
    settings.emissionRate = 0.0f;
    settings.burstCount = 20;
    settings.gravity = 0.6f;
    settings.shape = engine::EmitterShape::Sphere;
    settings.texture = "Sparkle";
    return settings;
}

}  // namespace stage_look
