#pragma once

#include <string>

#include "data/animation_data.h"
#include "engine/core/color.h"
#include "engine/effects/particle_emitter.h"
#include "rules/play_types.h"

// How a stage looks: the sizes, colours and effects its objects are built with. A board of frosted
// slabs in cool blues, with warm accents where something good waits (end points, cherries, dekos).
namespace stage_look {

// A tile's body stands this high above its cell, upright; a blinking tile's flipped face stands lower.
// The upright and flipped heights of a blinking tile are the stage file's yPositions.
inline constexpr float kBodyHeight = 0.831f;
inline constexpr float kSlabThickness = 0.15f;
inline constexpr float kSlabWidth = 0.94f;
// The slab hangs this far below its body's pivot, so that both faces of a flipping body lie at one
// height: halfway between the default upright (0.831) and flipped (0.68) heights.
inline constexpr float kSlabOffset = -0.0755f;
// The top of every slab, where zeros, markers and hazards stand.
inline constexpr float kSurfaceY = kBodyHeight + kSlabOffset + kSlabThickness / 2.0f;
// Cherries and dekos float over the surface, at the height of a zero's middle.
inline constexpr float kCollectableY = kSurfaceY + 0.45f;
inline constexpr float kBillboardY = kSurfaceY + 1.2f;

engine::Color TileColor(TileType type);
// The valid-move marker's pop in and out: quick and soft, with no overshoot to turn it inside out.
AnimationData ValidIconPop();
// The picture laid over a tile's slab: "TileRegular", "TileEndPoint", ...
std::string TileTexture(TileType type);

// A puff of frost when a zero first stands on a tile.
engine::ParticleSettings FrostBurst();
// The slow glints of a tile no zero stands on.
engine::ParticleSettings IdleShimmer();
// Embers while a delayed hazard is on.
engine::ParticleSettings HazardEmbers();
// The burst when a cherry or a deko is picked up.
engine::ParticleSettings PickUpBurst(CollectableType type);

}  // namespace stage_look
