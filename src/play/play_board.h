#pragma once

#include <cstddef>

#include "rules/board_model.h"

// What one play has done to its stage's tiles, in the stage's tile order (tile i is the stage file's tile
// i): which tiles are used and which have vanished. The play holds it; the rules' queries (a stroke, an
// arrival, a hint) read it, and the tiles draw from it. Every play starts with nothing used or gone.
class PlayBoard {
public:
    // A new play of a stage of `tileCount` tiles.
    void Reset(std::size_t tileCount);

    // A One tile stays used for the rest of the play once the selected zero has stood on it; any other tile
    // only while the zero stays on it. An arrow pushes only a zero that arrives while it is unused.
    bool IsUsed(TileIndex index) const { return flags_.IsUsed(index); }
    void SetUsed(TileIndex index, bool used);
    // The tile has vanished: it is gone from the board for the rest of the play.
    bool IsHidden(TileIndex index) const { return flags_.IsHidden(index); }
    void SetHidden(TileIndex index) { flags_.SetHidden(index); }

private:
    // Only the used and hidden tiles are kept: the zeros' cells and the moved tiles are read where they
    // stand.
    BoardState flags_;
};
