#pragma once

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "board/stage_definition.h"
#include "rules/board_model.h"
#include "rules/slide_rules.h"
#include "solver/solver.h"

// How the solver plays a rotating arrow. The player chooses when to stroke, so a stroke whose zero lands
// on a rotating arrow may find it pointing any of its directions: the move is tried once per direction,
// the player waiting for the arrow to turn that way and stroking at once. The solver keeps no clock, so
// the wait is charged in full, one whole cycle, to every zero's heat. The arrow must still point that way
// when the zero arrives, so the slide up to it has to be shorter than the arrow's interval, and a move
// that meets a rotating arrow a second time (the same one again or another) is not played: where the
// arrow points then depends on more than the moment of the stroke.

// The seconds between the arrow's turn and the zero reaching it beyond the slide itself: the frames of the
// finger's stroke before it counts, and room for the frame rate.
inline constexpr float kArrowStrokeLeadSeconds = 0.25f;

// One way a stroke may go.
struct StrokeOutcome {
    MoveResult move;
    // The arrow the stroke waits for, when it lands on one.
    std::optional<ArrowWait> wait;
    // The leg that ends on that arrow, and the arrow's interval: the legs up to and including it must
    // take less than the interval, less kArrowStrokeLeadSeconds.
    std::size_t arrivalLeg = 0;
    float interval = 0.0f;
};

class RotatingArrows {
public:
    // Tile i of `stage` is tile i of the board built from it (BoardOfStage).
    explicit RotatingArrows(const StageDefinition& stage);

    // The tile is an arrow that turns.
    bool IsRotating(TileIndex tile) const { return arrows_.count(tile) != 0; }

    // Every way the zero at `zeroIndex` may go when stroked in `direction`: one outcome for a stroke that
    // lands on no rotating arrow, one per direction of the arrow it lands on, none for a stroke the
    // solver does not play (it meets a rotating arrow twice, or stays on one: a zero resting on a
    // turning arrow can be held there once the arrow points a way it could go).
    std::vector<StrokeOutcome> Outcomes(const Board& board, const BoardState& state, std::size_t zeroIndex,
                                        Direction direction) const;

private:
    std::unordered_map<TileIndex, const RotatingAutoTileDefinition*> arrows_;
};
