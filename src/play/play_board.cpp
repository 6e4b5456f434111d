/*
 * Clears and changes the used and hidden flags of a play's tiles, one of each per tile.
 */
#include "play/play_board.h"

void PlayBoard::Reset(std::size_t tileCount) {
    flags_.usedTiles.assign(tileCount, false);
    flags_.hiddenTiles.assign(tileCount, false);
}

void PlayBoard::SetUsed(TileIndex index, bool used) {
    if (used) {
        flags_.SetUsed(index);
    } else if (index < flags_.usedTiles.size()) {
        flags_.usedTiles[index] = false;
    }
}
