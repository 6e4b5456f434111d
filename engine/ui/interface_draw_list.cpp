#include "engine/ui/interface_draw_list.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

bool InsideAnotherCanvas(const GameObject& object) {
    for (const GameObject* at = object.Parent(); at != nullptr; at = at->Parent())
        if (at->GetComponent<Canvas>() != nullptr) return true;
    return false;
}

void Collect(const GameObject& object, const Canvas& canvas, std::optional<Rect> clip,
             std::vector<InterfaceDrawItem>& items) {
    if (!object.ActiveSelf()) return;
    const auto* rectangle = object.GetComponent<RectTransform>();
    if (const auto* mask = object.GetComponent<RectMask>(); mask && mask->IsEnabled() && rectangle) {
        const Rect bounds = rectangle->ScreenBounds();
        clip = clip ? clip->Intersect(bounds) : bounds;
    }
    if (rectangle != nullptr) {
        for (const auto& component : object.Components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (graphic == nullptr || !graphic->IsEnabled()) continue;
            items.push_back({graphic, &canvas, rectangle->ScreenCorners(), clip, graphic->DrawnColor()});
        }
    }
    for (const auto& child : object.Children()) Collect(*child, canvas, clip, items);
}

}  // namespace

std::vector<InterfaceDrawItem> CollectInterface(const Scene& scene) {
    std::vector<const Canvas*> canvases;
    for (const auto& root : scene.Roots())
        for (const Canvas* canvas : root->GetComponentsInChildren<Canvas>())
            if (canvas->IsEnabled() && !InsideAnotherCanvas(canvas->GetGameObject()))
                canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    std::vector<InterfaceDrawItem> items;
    for (const Canvas* canvas : canvases) Collect(canvas->GetGameObject(), *canvas, std::nullopt, items);
    return items;
}

GameObject* RaycastInterface(const Scene& scene, const glm::vec2& screenPoint) {
    const std::vector<InterfaceDrawItem> items = CollectInterface(scene);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic->raycastTarget) continue;
        if (it->clip && !it->clip->Contains(screenPoint)) continue;
        const RectTransform* rectangle = it->graphic->Rectangle();
        if (rectangle && rectangle->ContainsScreenPoint(screenPoint)) return &it->graphic->GetGameObject();
    }
    return nullptr;
}

}  // namespace engine
