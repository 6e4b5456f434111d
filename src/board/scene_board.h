#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "rules/board_model.h"

class Play;
class StageController;
class TileComponent;
class TranslatingTileComponent;

// The rules' board read off a shown stage at this moment: every tile standing on a whole grid position
// with its present kind and arrow direction, which tiles are used and hidden, and where the zeros of the
// play stand. A tile on its way somewhere (a platform mid-move) stands on no cell and is left out, just as
// an exact lookup by position would miss it. A platform standing at its place has made its move; a
// Transport shuttle stands where its last ride left it, its other end the one it rides to next.
struct SceneBoard {
    Board board;
    BoardState state;
    // The scene tile of each board tile.
    std::vector<TileComponent*> tiles;

    std::optional<TileIndex> IndexOf(const TileComponent* tile) const;
    TileComponent* TileOf(std::optional<TileIndex> index) const;
};

SceneBoard ReadSceneBoard(const StageController& stage, const Play& play);

// Where the rules send a zero resting on `shuttle` now: its other end, or none while another zero of the
// play holds it (the ride waits) or while the shuttle stands between cells.
std::optional<glm::vec3> RideDestination(const TranslatingTileComponent& shuttle, const Play& play);
