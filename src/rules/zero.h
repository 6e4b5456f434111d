#pragma once

#include <glm/vec3.hpp>

#include "rules/play_types.h"
#include "rules/stat.h"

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
};
