#pragma once

#include <cstddef>
#include <vector>

#include "rules/slide_rules.h"

struct SceneBoard;
class StageController;
class TileComponent;

// The legs of a move the rules core resolved on its stroke, still to be played: the zero slides its swipe
// at once and takes each leg after it from here as it arrives, without reading the board again. A board
// with timed tiles (blinking tiles, rotating arrows, platforms, shuttles that travel by themselves) may
// have changed by the time the zero arrives, so there every leg is worked out again on arrival from the
// board as it then stands, as it is for a zero whose path a later stroke has changed.
// A plan holds for the stroke it was made on: any later stroke, of this zero or another, may have changed
// the board, and then the board is read again.
class MovePlan {
public:
    MovePlan() = default;
    // Every leg of `move`, resolved on `scene` read off `stage` on the play's stroke `stroke`, after its
    // swipe.
    MovePlan(const StageController& stage, const SceneBoard& scene, const MoveResult& move, int stroke);

    // The tile the next leg takes the zero to, when it is a leg of `kind` from `from` and the play is still
    // at `stroke`; it is then played. Any other arrival ends the plan: the zero has left the path it was
    // resolved for. None also on a board with timed tiles.
    TileComponent* Take(MoveLeg::Kind kind, const TileComponent& from, int stroke);
    // Every leg has been played and the move has brought the zero to rest on `tile`, where the rules core
    // has it stay, and no stroke has been made since: no leg is to be worked out from there.
    bool RestsOn(const TileComponent& tile, int stroke) const {
        return Empty() && rest_ == &tile && stroke_ == stroke;
    }

private:
    struct Leg {
        MoveLeg::Kind kind = MoveLeg::Kind::Swipe;
        const TileComponent* from = nullptr;
        TileComponent* to = nullptr;
    };

    std::vector<Leg> legs_;
    bool Empty() const { return next_ == legs_.size(); }
    void End();

    std::size_t next_ = 0;
    int stroke_ = -1;
    // Where the move ends; none when the plan holds no legs to play.
    const TileComponent* rest_ = nullptr;
};
