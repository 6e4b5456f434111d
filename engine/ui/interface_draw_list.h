#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Scene;

// One element to draw, in screen pixels.
struct InterfaceDrawItem {
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> corners{};
    // Nothing outside this rectangle is drawn; none when no mask clips the element.
    std::optional<Rect> clip;
    Color color{1.0f};
};

// Every shown element of every canvas, back to front: canvases by sorting order, then each canvas's tree
// depth first, an object's graphics before its children's, so later siblings cover earlier ones.
std::vector<InterfaceDrawItem> CollectInterface(const Scene& scene);

// The object of the topmost element that takes rays at this screen point (inside its clip), or none.
GameObject* RaycastInterface(const Scene& scene, const glm::vec2& screenPoint);

}  // namespace engine
