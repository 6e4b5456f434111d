#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

int GridLayout::ChildCount() const { return static_cast<int>(GetGameObject().Children().size()); }

int GridLayout::ShownChildCount() const {
    int count = 0;
    for (const auto& child : GetGameObject().Children())
        if (child->ActiveSelf() && child->GetComponent<RectTransform>() != nullptr) ++count;
    return count;
}

glm::ivec2 GridLayout::GridSize() const {
    const int count = ShownChildCount();
    if (count == 0) return {0, 0};
    const int fixed = std::max(1, constraintCount);
    int columns = 1;
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            columns = fixed;
            break;
        case GridConstraint::FixedRowCount:
            columns = (count + fixed - 1) / fixed;
            break;
        case GridConstraint::Flexible: {
            const auto* rectangle = GetGameObject().GetComponent<RectTransform>();
            const float width = rectangle ? rectangle->Size().x - padding.left - padding.right : 0.0f;
            const float step = cellSize.x + spacing.x;
            columns = step > 0.0f ? static_cast<int>(std::floor((width + spacing.x) / step)) : count;
            columns = std::max(1, columns);
            break;
        }
    }
    columns = std::min(columns, count);
    return {columns, (count + columns - 1) / columns};
}

void GridLayout::Layout() {
    auto* own = GetGameObject().GetComponent<RectTransform>();
    if (own == nullptr) return;
    const glm::ivec2 grid = GridSize();
    if (fitContent) {
        const glm::vec2 cells{static_cast<float>(grid.x), static_cast<float>(grid.y)};
        const glm::vec2 gaps = glm::max(cells - 1.0f, glm::vec2(0.0f));
        own->SetSize({padding.left + padding.right + cells.x * cellSize.x + gaps.x * spacing.x,
                      padding.top + padding.bottom + cells.y * cellSize.y + gaps.y * spacing.y});
    }
    int index = 0;
    for (const auto& child : GetGameObject().Children()) {
        auto* cell = child->GetComponent<RectTransform>();
        if (!child->ActiveSelf() || cell == nullptr) continue;
        const int column = index % std::max(1, grid.x);
        const int row = index / std::max(1, grid.x);
        ++index;
        const glm::vec2 topLeft{padding.left + static_cast<float>(column) * (cellSize.x + spacing.x),
                                -padding.top - static_cast<float>(row) * (cellSize.y + spacing.y)};
        cell->anchorMin = cell->anchorMax = glm::vec2(0.0f, 1.0f);
        cell->sizeDelta = cellSize;
        cell->anchoredPosition = {topLeft.x + cell->pivot.x * cellSize.x,
                                  topLeft.y - (1.0f - cell->pivot.y) * cellSize.y};
    }
}

}  // namespace engine
