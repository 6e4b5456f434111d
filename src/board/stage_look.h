#pragma once

#include <string>

#include "board/stage_definition.h"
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
// The level's sign: a line of text a little over half a cell high, in deep ice.
inline constexpr float kSignType = 55.0f;
inline constexpr engine::Color kSignInk{0.106f, 0.227f, 0.361f, 1.0f};

engine::Color TileColor(TileType type);

// How one tile of a stage looks: its kind's colour and picture, or, for the floors that act, a look of
// their own told apart by shape as well as by colour (for a player who cannot tell red from green):
// teleports by pairs, each pair its colour and its mark; floor that vanishes, cracked; floor that turns
// into a hazard, a trap of vents.
struct TileLook {
    engine::Color color;
    std::string texture;
};
TileLook LookOf(const StageDefinition& stage, std::size_t index);
// How many teleport pairs have a look of their own; further pairs take the looks again from the first.
inline constexpr int kTeleportLooks = 4;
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
// A teleport's flash as a zero jumps through it, in the pair's colour.
engine::ParticleSettings TeleportFlash(engine::Color color);
// Thin ice giving way: chips of ice bursting out and falling.
engine::ParticleSettings IceCrumble();
// A trap's warning before it turns: a few sparks rising slowly from its vents.
engine::ParticleSettings TrapWarning();
// The burst when a cherry or a deko is picked up.
engine::ParticleSettings PickUpBurst(CollectableType type);

}  // namespace stage_look
