#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/scene/game_object.h"

namespace engine {

float Canvas::ScaleFactor() const {
    const glm::vec2 screen = Screen::Size();
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) return 1.0f;
    const float widthLog = std::log2(screen.x / referenceResolution.x);
    const float heightLog = std::log2(screen.y / referenceResolution.y);
    if (expand) return std::exp2(std::min(widthLog, heightLog));
    const float match = glm::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

glm::vec2 Canvas::Size() const { return Screen::Size() / ScaleFactor(); }

Canvas* FindCanvas(const GameObject& object) {
    for (const GameObject* at = &object; at != nullptr; at = at->Parent())
        if (Canvas* canvas = at->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

}  // namespace engine
