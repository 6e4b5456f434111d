#include "engine/ui/rect_transform.h"

#include <cmath>
#include <limits>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

glm::mat3 Translation(const glm::vec2& offset) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(offset, 1.0f);
    return m;
}

glm::vec2 Apply(const glm::mat3& m, const glm::vec2& point) { return glm::vec2(m * glm::vec3(point, 1.0f)); }

float Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

}  // namespace

RectTransform::Resolved RectTransform::Resolve() const {
    const GameObject& object = GetGameObject();
    Resolved resolved;
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        const glm::vec2 size = canvas->Size();
        resolved.rect = {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
        resolved.toCanvas = Translation(pivot * size);
        return resolved;
    }
    Rect parentRect;
    if (const GameObject* parent = object.Parent()) {
        if (const auto* parentTransform = parent->GetComponent<RectTransform>()) {
            const Resolved parentResolved = parentTransform->Resolve();
            parentRect = parentResolved.rect;
            resolved.parentToCanvas = parentResolved.toCanvas;
        } else if (const auto* canvas = parent->GetComponent<Canvas>()) {
            parentRect = {glm::vec2(0.0f), canvas->Size()};
        }
    }
    const glm::vec2 anchorLow = parentRect.min + anchorMin * parentRect.Size();
    const glm::vec2 anchorHigh = parentRect.min + anchorMax * parentRect.Size();
    const glm::vec2 span = anchorHigh - anchorLow;
    const glm::vec2 size = span + sizeDelta;
    const glm::vec2 pivotPosition = anchorLow + span * pivot + anchoredPosition;
    resolved.rect = {-pivot * size, (glm::vec2(1.0f) - pivot) * size};

    const Transform& transform = GetTransform();
    const glm::vec3 turnedRight = transform.localRotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const float angle = std::atan2(turnedRight.y, turnedRight.x);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    glm::mat3 turnAndScale(1.0f);
    turnAndScale[0] = glm::vec3(c * transform.localScale.x, s * transform.localScale.x, 0.0f);
    turnAndScale[1] = glm::vec3(-s * transform.localScale.y, c * transform.localScale.y, 0.0f);
    resolved.toCanvas = resolved.parentToCanvas * Translation(pivotPosition) * turnAndScale;
    return resolved;
}

Rect RectTransform::LocalRect() const { return Resolve().rect; }

void RectTransform::SetSize(const glm::vec2& size) { sizeDelta += size - Size(); }

void RectTransform::StretchToParent() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

glm::mat3 RectTransform::LocalToCanvas() const { return Resolve().toCanvas; }

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
    const Resolved resolved = Resolve();
    const Rect& rect = resolved.rect;
    const glm::mat3& toCanvas = resolved.toCanvas;
    const Canvas* canvas = GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return {Apply(toCanvas, rect.min) * scale, Apply(toCanvas, {rect.min.x, rect.max.y}) * scale,
            Apply(toCanvas, rect.max) * scale, Apply(toCanvas, {rect.max.x, rect.min.y}) * scale};
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screenPoint) const {
    const auto corners = ScreenCorners();
    // A flattened element (scale 0) covers nothing.
    if (std::abs(Cross(corners[1] - corners[0], corners[3] - corners[0])) < 1e-6f) return false;
    bool anyNegative = false;
    bool anyPositive = false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const float side = Cross(corners[(i + 1) % 4] - corners[i], screenPoint - corners[i]);
        anyNegative |= side < 0.0f;
        anyPositive |= side > 0.0f;
    }
    return !(anyNegative && anyPositive);
}

glm::vec2 RectTransform::ScreenToLocalPoint(const glm::vec2& screenPoint) const {
    const glm::mat3 toCanvas = LocalToCanvas();
    if (std::abs(glm::determinant(toCanvas)) < 1e-12f)
        return glm::vec2(std::numeric_limits<float>::infinity());
    const Canvas* canvas = GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return Apply(glm::inverse(toCanvas), screenPoint / scale);
}

Rect RectTransform::ScreenBounds() const {
    const auto corners = ScreenCorners();
    Rect bounds{corners[0], corners[0]};
    for (const glm::vec2& corner : corners) {
        bounds.min = glm::min(bounds.min, corner);
        bounds.max = glm::max(bounds.max, corner);
    }
    return bounds;
}

Canvas* RectTransform::GetCanvas() const {
    // Only an unbroken chain of rectangles up to the canvas places an element on it.
    for (const GameObject* at = &GetGameObject(); at != nullptr; at = at->Parent()) {
        if (Canvas* canvas = at->GetComponent<Canvas>()) return canvas;
        if (at->GetComponent<RectTransform>() == nullptr) return nullptr;
    }
    return nullptr;
}

}  // namespace engine
