#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {
namespace {

glm::vec2 Apply(const glm::mat3& m, const glm::vec2& point) { return glm::vec2(m * glm::vec3(point, 1.0f)); }

// Below this the content is taken as no larger than the window.
constexpr float kNoRange = 1e-4f;

}  // namespace

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* window = viewport.Get()) return window;
    return GetGameObject().GetComponent<RectTransform>();
}

Rect ScrollView::ContentBounds() const {
    const RectTransform* window = Viewport();
    const RectTransform* moved = content.Get();
    if (window == nullptr || moved == nullptr) return {};
    const glm::mat3 toWindow = glm::inverse(window->LocalToCanvas()) * moved->LocalToCanvas();
    const Rect local = moved->LocalRect();
    const glm::vec2 corners[] = {
        local.min, {local.min.x, local.max.y}, local.max, {local.max.x, local.min.y}};
    Rect bounds{Apply(toWindow, corners[0]), Apply(toWindow, corners[0])};
    for (const glm::vec2& corner : corners) {
        bounds.min = glm::min(bounds.min, Apply(toWindow, corner));
        bounds.max = glm::max(bounds.max, Apply(toWindow, corner));
    }
    return bounds;
}

glm::vec2 ScrollView::NormalizedPosition() const {
    const RectTransform* window = Viewport();
    if (window == nullptr || !content) return glm::vec2(0.0f);
    const Rect view = window->LocalRect();
    const Rect bounds = ContentBounds();
    glm::vec2 position(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = bounds.Size()[axis] - view.Size()[axis];
        if (range > kNoRange) position[axis] = (view.min[axis] - bounds.min[axis]) / range;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(const glm::vec2& position) {
    const RectTransform* window = Viewport();
    if (window == nullptr || !content) return;
    const Rect view = window->LocalRect();
    const Rect bounds = ContentBounds();
    glm::vec2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = bounds.Size()[axis] - view.Size()[axis];
        if (range <= kNoRange || std::isnan(position[axis])) continue;
        const float wanted = view.min[axis] - glm::clamp(position[axis], 0.0f, 1.0f) * range;
        offset[axis] = wanted - bounds.min[axis];
    }
    // Code may place the content along any axis, scrolling or not.
    MoveContent(offset, glm::bvec2(true));
}

glm::bvec2 ScrollView::MoveContent(glm::vec2 offset, glm::bvec2 axes) {
    RectTransform* window = Viewport();
    RectTransform* moved = content.Get();
    glm::bvec2 stopped{false};
    if (window == nullptr || moved == nullptr) return stopped;
    const Rect view = window->LocalRect();
    const Rect bounds = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float range = bounds.Size()[axis] - view.Size()[axis];
        if (!axes[axis] || range <= kNoRange) {
            offset[axis] = 0.0f;
            continue;
        }
        const float wanted = bounds.min[axis] + offset[axis];
        const float allowed = glm::clamp(wanted, view.min[axis] - range, view.min[axis]);
        stopped[axis] = allowed != wanted;
        offset[axis] = allowed - bounds.min[axis];
    }
    // The offset is in the window's space; the content's anchored position is in its parent's.
    const glm::mat2 windowToCanvas{window->LocalToCanvas()};
    const glm::mat2 parentToCanvas{moved->ParentToCanvas()};
    if (std::abs(glm::determinant(parentToCanvas)) < 1e-12f) return stopped;
    moved->anchoredPosition += glm::inverse(parentToCanvas) * (windowToCanvas * offset);
    return stopped;
}

void ScrollView::OnEnable() {
    velocity_ = glm::vec2(0.0f);
    dragging_ = false;
    previousContentMin_ = ContentBounds().min;
}

void ScrollView::OnPointerDown(const PointerEventData&) { velocity_ = glm::vec2(0.0f); }

void ScrollView::OnBeginDrag(const PointerEventData& eventData) {
    const RectTransform* window = Viewport();
    if (window == nullptr || !content) return;
    dragging_ = true;
    pointerStart_ = window->ScreenToLocalPoint(eventData.position);
    contentStart_ = ContentBounds().min;
}

void ScrollView::OnDrag(const PointerEventData& eventData) {
    const RectTransform* window = Viewport();
    if (!dragging_ || window == nullptr || !content) return;
    const glm::vec2 pointer = window->ScreenToLocalPoint(eventData.position);
    MoveContent(contentStart_ + (pointer - pointerStart_) - ContentBounds().min, {horizontal, vertical});
}

void ScrollView::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollView::LateUpdate() {
    if (!content) return;
    const float deltaTime = Time().deltaTime;
    if (!dragging_ && velocity_ != glm::vec2(0.0f)) {
        if (inertia && deltaTime > 0.0f) {
            velocity_ *= std::pow(glm::clamp(decelerationRate, 0.0f, 1.0f), deltaTime);
            for (int axis = 0; axis < 2; ++axis)
                if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
            const glm::bvec2 stopped = MoveContent(velocity_ * deltaTime, {horizontal, vertical});
            for (int axis = 0; axis < 2; ++axis)
                if (stopped[axis]) velocity_[axis] = 0.0f;
        } else {
            velocity_ = glm::vec2(0.0f);
        }
    }
    const glm::vec2 contentMin = ContentBounds().min;
    if (dragging_ && inertia && deltaTime > 0.0f) {
        const glm::vec2 measured = (contentMin - previousContentMin_) / deltaTime;
        velocity_ = glm::mix(velocity_, measured, glm::min(deltaTime * 10.0f, 1.0f));
    }
    if (contentMin != previousContentMin_) {
        previousContentMin_ = contentMin;
        onValueChanged_.Raise(NormalizedPosition());
    }
}

}  // namespace engine
