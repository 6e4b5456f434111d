#include "play/move_plan.h"

#include <algorithm>

#include "board/blinking_tile_component.h"
#include "board/portable_tile_component.h"
#include "board/rotating_auto_tile_component.h"
#include "board/scene_board.h"
#include "board/stage_controller.h"
#include "board/translating_tile_component.h"

namespace {

bool IsTimed(const TileComponent* tile) {
    if (dynamic_cast<const BlinkingTileComponent*>(tile) != nullptr) return true;
    if (dynamic_cast<const RotatingAutoTileComponent*>(tile) != nullptr) return true;
    if (dynamic_cast<const PortableTileComponent*>(tile) != nullptr) return true;
    const auto* shuttle = dynamic_cast<const TranslatingTileComponent*>(tile);
    return shuttle != nullptr && shuttle->mode == TranslationMode::Constant;
}

}  // namespace

MovePlan::MovePlan(const StageController& stage, const SceneBoard& scene, const MoveResult& move, int stroke)
    : stroke_(stroke) {
    // A board in motion is read again at every arrival; the plan then holds nothing to play. The stage's
    // own list, since a tile between two cells is on no cell of the board read.
    if (std::any_of(stage.tiles.begin(), stage.tiles.end(), IsTimed) || move.legs.empty()) return;
    // Arrows that send the zero round for ever never let it rest: where the round closes, the board is
    // read again and the zero goes round once more.
    if (!move.endless) rest_ = scene.TileOf(move.legs.back().to);
    for (std::size_t i = 1; i < move.legs.size(); ++i) {
        const MoveLeg& leg = move.legs[i];
        legs_.push_back({leg.kind, scene.TileOf(leg.from), scene.TileOf(leg.to)});
    }
}

TileComponent* MovePlan::Take(MoveLeg::Kind kind, const TileComponent& from, int stroke) {
    if (stroke != stroke_) {
        End();
        return nullptr;
    }
    if (Empty()) {
        if (rest_ != &from) End();
        return nullptr;
    }
    const Leg& leg = legs_[next_];
    if (leg.kind != kind || leg.from != &from || leg.to == nullptr) {
        End();
        return nullptr;
    }
    ++next_;
    return leg.to;
}

void MovePlan::End() {
    next_ = legs_.size();
    rest_ = nullptr;
}
