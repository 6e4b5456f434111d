#pragma once

#include <glm/glm.hpp>

#include "ui/base_behaviour.h"

namespace engine {
class GridLayout;
class RectTransform;
class ScrollView;
}  // namespace engine

// Glides a scroll view onto the nearest cell of its grid once the player lets go, or holds it on one cell.
// The grid's content is a single row or a single column of equal cells; cell i sits at the normalized
// position (cell step ÷ scrollable range) × i on each axis.
class ScrollRectSnapBehaviour : public BaseBehaviour {
public:
    // The grid of the scroll view's content; its cell size, spacing, padding and shown cells drive the maths:
    // a hidden cell takes no place in the row, so it is not counted.
    engine::GridLayout* gridLayoutGroup = nullptr;
    // The cell to show; also the cell the last snap chose.
    int index = 0;
    // Holds the view on `index`: scrolling neither picks another cell nor stays where it was left.
    bool lockByIndex = false;
    // At or below this speed (viewport units per second) the player has let go.
    float minSpeed = 80.0f;
    // The share of the way to the cell covered per second, as a lerp factor.
    float snapSpeed = 8.0f;
    // The normalized position to glide to.
    glm::vec2 target{0.0f};

    // Connected in the scene to the scroll view's value-changed notification: picks the nearest cell, unless
    // the view is held on its index.
    void OnValueChanged(glm::vec2 normalized);
    // Clamped to 0 … number of cells: one past the last cell is accepted.
    void SetIndex(int newIndex);
    void SetLockByIndex(bool newLockByIndex) { lockByIndex = newLockByIndex; }

    // The normalized distance from one cell to the next, per axis; 0 along an axis that cannot scroll.
    glm::vec2 NormalizedStep() const;

protected:
    void Update() override;

private:
    // The first frame after the scroll view is first shown, once the grid has laid its cells out.
    void Start();
    void GlideTowards(glm::vec2 position);

    bool started = false;
    engine::ScrollView* scrollView = nullptr;
    engine::RectTransform* rectTransform = nullptr;
};
