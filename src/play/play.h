#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "play/play_board.h"
#include "play/zero.h"
#include "rules/play_types.h"

// One play of the current level. Reset by Init at the start of every play and refilled by the zeros'
// spawn; the zeros belong to their controllers and are only referred to here.
class Play {
public:
    // In spawn order: the zero at index i has the ZeroID of value i.
    std::vector<Zero*> zeros;
    ZeroID currentZeroID = ZeroID::None;
    // The cherries collected in this play, each at most once.
    std::vector<CollectableID> collectablesIDs;
    int collectedDekos = 0;
    // The tiles this play has used and the ones that have vanished; reset when the stage is shown.
    PlayBoard board;

    int CollectableCount() const { return static_cast<int>(collectablesIDs.size()); }
    // The zeros not yet in an end point, in list order.
    std::vector<Zero*> ActiveZeros() const;
    bool HasActiveZeros() const;
    bool IsLastZero() const;
    // None when no zero is selected.
    Zero* CurrentZero() const;
    // The position of every zero, in an end point or not, in list order.
    std::vector<glm::vec3> ZeroPositions() const;
    // Some zero still in play has no health left; a zero in an end point never counts.
    bool IsGameOver() const;
    int TotalCoins() const;
    // The strokes of the play so far, by every zero: each one may change the board another zero rests on.
    int StrokeCount() const;

    // Prepares a play once the zeros are spawned: a lone zero is selected at once, otherwise the player
    // picks one first.
    void Init();
    bool HasCollectable(CollectableID id) const;
    void SetCollectableID(CollectableID id);
    void SetZero(Zero& zero);
    // The next zero in list order, wrapping to Zero01; zeros in an end point are not skipped.
    void IncreaseCurrentZeroID();
    // Some zero, in an end point or not, stands exactly at `position`.
    bool IsZeroPosition(const glm::vec3& position) const;
    bool IsCurrentZero(ZeroID zeroID) const { return zeroID == currentZeroID; }
};
