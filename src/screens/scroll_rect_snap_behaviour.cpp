#include "screens/scroll_rect_snap_behaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace {

// Positions this close count as the same: a glide ends instead of creeping on for ever.
bool SamePosition(const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 difference = a - b;
    return glm::dot(difference, difference) < 1e-10f;
}

}  // namespace

glm::vec2 ScrollRectSnapBehaviour::NormalizedStep() const {
    if (gridLayoutGroup == nullptr || rectTransform == nullptr) return glm::vec2(0.0f);
    const engine::GridLayout& grid = *gridLayoutGroup;
    const float n = static_cast<float>(grid.ShownChildCount());
    const glm::vec2 cellStep = grid.cellSize + grid.spacing;
    const glm::vec2 viewport = rectTransform->Size();
    const glm::vec2 content{
        grid.cellSize.x * n + grid.padding.left + grid.padding.right + grid.spacing.x * (n - 1.0f),
        grid.cellSize.y * n + grid.padding.top + grid.padding.bottom + grid.spacing.y * (n - 1.0f)};
    const glm::vec2 range = content - viewport;
    glm::vec2 step(0.0f);
    for (int axis = 0; axis < 2; ++axis)
        if (range[axis] > 0.0f) step[axis] = cellStep[axis] / range[axis];
    return step;
}

void ScrollRectSnapBehaviour::SetIndex(int newIndex) {
    const int cells = gridLayoutGroup != nullptr ? gridLayoutGroup->ShownChildCount() : 0;
    index = std::clamp(newIndex, 0, cells);
}

void ScrollRectSnapBehaviour::OnValueChanged(glm::vec2 normalized) {
    // Held on its index, the view must not re-pick the cell it passes on its way there, or a glide to a far
    // cell would stop at the first cell it came near.
    if (lockByIndex || scrollView == nullptr || gridLayoutGroup == nullptr) return;
    const glm::vec2 step = NormalizedStep();
    const int cells = gridLayoutGroup->ShownChildCount();
    const bool scrolls[2] = {scrollView->horizontal, scrollView->vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!scrolls[axis]) continue;
        int best = 0;
        float distance = std::abs(normalized[axis]);
        for (int i = 0; i < cells; ++i) {
            const float d = std::abs(normalized[axis] - step[axis] * static_cast<float>(i));
            // Strictly closer only: halfway between two cells keeps the lower one.
            if (d < distance) {
                best = i;
                distance = d;
            }
        }
        SetIndex(best);
        target = step * static_cast<float>(index);
    }
}

void ScrollRectSnapBehaviour::Start() {
    started = true;
    scrollView = GetGameObject().GetComponent<engine::ScrollView>();
    rectTransform = GetGameObject().GetComponent<engine::RectTransform>();
    if (scrollView == nullptr || rectTransform == nullptr || gridLayoutGroup == nullptr) {
        engine::Log::Error(
            "ScrollRectSnapBehaviour on \"" + GetGameObject().Name() +
            "\" needs a scroll view and a rectangle on its object and a grid layout to snap to");
        scrollView = nullptr;
        return;
    }
    // The grid may not have had its first frame yet: the content needs its size before it can be placed.
    gridLayoutGroup->Layout();
    // The view starts on its cell and stays there until it is scrolled: the glide must not pull it to
    // cell 0 before the first change of position has chosen a target.
    target = NormalizedStep() * static_cast<float>(index);
    scrollView->SetNormalizedPosition(target);
}

void ScrollRectSnapBehaviour::GlideTowards(glm::vec2 position) {
    const glm::vec2 current = scrollView->NormalizedPosition();
    if (SamePosition(current, position)) return;
    const float factor = std::clamp(snapSpeed * Time().deltaTime, 0.0f, 1.0f);
    scrollView->SetNormalizedPosition(glm::mix(current, position, factor));
}

void ScrollRectSnapBehaviour::Update() {
    if (!started) Start();
    if (scrollView == nullptr) return;
    if (lockByIndex) {
        GlideTowards(NormalizedStep() * static_cast<float>(index));
    } else if (glm::length(scrollView->Velocity()) <= minSpeed) {
        GlideTowards(target);
    }
}
