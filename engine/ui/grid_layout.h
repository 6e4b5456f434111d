#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// How many columns a grid has: as many as fit its width, a fixed number, or as many as a fixed number of
// rows needs.
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Lays the shown children of its object out in equal cells, row by row from the top-left corner, inside
// the padding, when it is switched on and in every frame's update, so the after-frame hooks (a scroll view)
// see the finished layout. The cells are the children's rectangles: each child is anchored at the top-left
// corner and sized to `cellSize`.
class GridLayout : public Component {
public:
    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    Padding padding;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 1;
    // Also sizes its own rectangle to hold every cell with the padding (as the content of a scroll view).
    bool fitContent = false;

    // The children of the object, shown or not.
    int ChildCount() const;
    // The shown children that the layout places: those with a rectangle.
    int ShownChildCount() const;
    // Columns and rows that the shown children fill.
    glm::ivec2 GridSize() const;
    // Places the shown children now.
    void Layout();

protected:
    void OnEnable() override { Layout(); }
    void Update() override { Layout(); }
};

}  // namespace engine
