#include "play/platform_call.h"

#include <optional>

#include "board/portable_tile_component.h"
#include "board/scene_board.h"
#include "board/tile_component.h"
#include "rules/board_geometry.h"
#include "rules/platform_rules.h"

namespace platform_call {

namespace {

// The platform child of `caller` that stands where it was laid out, idle: only such a one can be called.
// Any other state needs no board read: a platform in place or moving answers no call.
const PortableTileComponent* IdlePlatformOf(const TileComponent& caller) {
    const auto* platform = dynamic_cast<const PortableTileComponent*>(caller.child);
    if (platform == nullptr || platform->hasMoved || platform->isMoving) return nullptr;
    return platform;
}

}  // namespace

Call CalledBy(const Play& play, const StageController& stage, const TileComponent& caller) {
    if (IdlePlatformOf(caller) == nullptr) return {};
    const std::optional<Cell> cell = CellAt(caller.Position());
    if (!cell) return {};
    const SceneBoard scene = ReadSceneBoard(stage, play);
    const std::optional<TileIndex> callerIndex = scene.IndexOf(&caller);
    if (!callerIndex) return {};
    // The zero looks at the caller's own cell: the tile ahead of a sliding zero, or the one under it at rest.
    const std::optional<TileIndex> called = CalledPlatform(scene.board, scene.state, *cell, Direction::None);
    auto* platform = dynamic_cast<PortableTileComponent*>(scene.TileOf(called));
    if (platform == nullptr) return {};
    return {platform, PlatformAwaited(scene.board, *callerIndex, {*called}).has_value()};
}

bool ZeroWaitsOn(const Play& play, const StageController& stage, const TileComponent& arrow) {
    // Only a call made by an arrival on this very arrow leaves its platform on the way and not yet moved.
    if (const auto* platform = dynamic_cast<const PortableTileComponent*>(arrow.child);
        platform != nullptr && platform->isMoving && !platform->hasMoved)
        return true;
    const Call call = CalledBy(play, stage, arrow);
    return call.platform != nullptr && call.awaited;
}

}  // namespace platform_call
