#pragma once

#include <vector>

#include "rules/board_model.h"
#include "rules/direction.h"
#include "ui/base_behaviour.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// A hint drawn on the board, in the board's own meshes so that every renderer shows it: a glowing ring
// under the zero to move, a chain of arrows along the cells it will slide through, and a marker on the
// cell where it stops. It only draws; the play states decide when a hint shows and when it goes.
class HintMarkersController : public BaseBehaviour {
public:
    // All set in the scene.
    engine::GameObject* zeroRing = nullptr;
    // One per cell a slide can pass; a longer path shows its first ones.
    std::vector<engine::GameObject*> pathArrows;
    engine::GameObject* stopMarker = nullptr;

    // The zero at the path's first cell is to slide `direction` through the path to `stop`. A path that
    // turns (an arrow, a teleport) shows each arrow pointing to the cell after it.
    void ShowStroke(const std::vector<Cell>& path, Direction direction, const Cell& stop);
    void Hide() override;

protected:
    // The ring and the stop marker breathe, so that the hint reads as something to do, not a tile.
    void Update() override;

private:
    float beat = 0.0f;
};

// The markers' object, built hidden, with enough arrows for the longest slide of a board.
HintMarkersController& BuildHintMarkers(engine::Scene& scene);
