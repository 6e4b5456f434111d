#pragma once

#include <glm/vec3.hpp>

#include "play/stat.h"
#include "rules/play_types.h"

class TileComponent;

// One of the player's pieces, as the rules see it. Its zero controller owns it and refreshes `position`
// from the scene after every frame; the scene position is the truth.
class Zero {
public:
    explicit Zero(ZeroID id) : id(id) {}

    ZeroID id;
    // Set when the zero enters an end point; from then on it is out of play.
    bool isInEndPoint = false;
    glm::vec3 position{0.0f};
    Stat health{StatID::Health};
    // Swipes received while selected since the spawn, including swipes that moved nothing.
    int movesCount = 0;
    // The tile under the zero and the one ahead of it, as the tile system last saw them; not owned.
    TileComponent* currentTile = nullptr;
    TileComponent* followingTile = nullptr;

    // Called at every spawn: full health, back in play, no moves yet.
    void Init();

    // These read the tile under the zero (none before the first spawn); they live with the tiles.
    // On a safe zone or a checkpoint: no melting.
    bool IsSafe() const;
    // Off a safe tile and below Config::healthCountdownPercentage of its health.
    bool IsInCountdown() const;
    // On its spawn point before its first swipe.
    bool IsInInitialSpawnPoint() const;
};
