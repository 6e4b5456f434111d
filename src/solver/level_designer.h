#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Proposes boards for a level designer to curate: random boards of a given size and palette, each solved,
// kept only when its best play lies in a range of moves and needs the tiles it was built to teach, then
// given three cherries that one winning play can collect together.
struct DesignRecipe {
    int rows = 5;
    int columns = 5;
    int zeros = 1;
    // The share of cells left without a tile.
    float gaps = 0.3f;
    // The special tiles to scatter, one character each:
    //   + intersection, A arrow (any way), O safe zone, C checkpoint, H heater, T trapdoor, X hazard,
    //   W vanishing floor, D delayed hazard, B blinking hazard, N spinning floor, P a pair of teleports,
    //   K a Constant shuttle (down a row and back, 1 s a leg, over a gap), R a rotating arrow (up and right,
    //   or down and left, turning every 1.5 s), Q a platform (one a board) and the tile that calls it.
    std::string tiles;
    // The tiles that the best play must need: turning them into plain floor changes the best play.
    std::string needs;
    int minMoves = 2;
    int maxMoves = 8;
    // More moves with all the cherries than without: at least this many.
    int cherryDetour = 1;
    int maxCherryDetour = 6;
    int dekos = 0;
    // The zeros melt at this many health per second on ordinary floor.
    float levelHeat = 0.0f;
    // Health the best play must leave, as a fraction.
    float leastHealthLeft = 0.4f;
    std::uint32_t seed = 1;
    // Boards tried before the best is taken.
    int attempts = 400;
    // States each search of a board may meet before it gives up; a board whose search gives up is
    // not proposed.
    std::size_t stateLimit = 40'000;
};

// The stage text of the best board found, or none when no board of the recipe passed.
std::optional<std::string> DesignStage(const DesignRecipe& recipe);
