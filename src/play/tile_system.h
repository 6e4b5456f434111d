#pragma once

class StageController;
class ZeroController;

// Keeps track, every frame, of the tile the selected zero is on (the nearest cell, so a sliding zero is on
// a tile from the moment its centre is within half a cell of it) and of the tile ahead of it.
class TileSystem {
public:
    TileSystem() = delete;

    // Over a gap nothing changes. Only the tile under the selected zero is marked as the zero's tile.
    static void Apply(ZeroController* zeroController, const StageController& stageController);
};
