#include "board/hint_markers_controller.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "board/stage_look.h"
#include "engine/effects/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {

// Gold against the pale floor and the blue of the valid-move markers: the hint is not one more marker.
constexpr engine::Color kHintGold{1.0f, 0.72f, 0.18f, 0.95f};
// Just above the valid-move markers, so that a hinted cell shows the hint.
constexpr float kHintY = stage_look::kSurfaceY + 0.04f;
// More than the cells of the longest path of any board; a longer one shows its first cells.
constexpr int kPathArrows = 40;

// The yaw that turns the arrow picture, which points along local +z, to `direction`.
float YawOf(Direction direction) {
    switch (direction) {
        case Direction::Down:
            return 90.0f;
        case Direction::Up:
            return -90.0f;
        case Direction::Left:
            return 180.0f;
        default:
            return 0.0f;
    }
}

Direction Towards(const Cell& from, const Cell& to) {
    if (to.x < from.x) return Direction::Up;
    if (to.x > from.x) return Direction::Down;
    if (to.z > from.z) return Direction::Right;
    if (to.z < from.z) return Direction::Left;
    return Direction::None;
}

void Place(engine::GameObject& marker, const Cell& cell, float yaw = 0.0f) {
    marker.GetTransform().localPosition = {static_cast<float>(cell.x), kHintY, static_cast<float>(cell.z)};
    marker.GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    marker.SetActive(true);
}

engine::GameObject& AddMarker(engine::GameObject& parent, const std::string& name, const std::string& texture,
                              float size) {
    engine::GameObject& marker = parent.CreateChild(name);
    marker.GetTransform().localScale = glm::vec3(size);
    auto& renderer = marker.AddComponent<engine::MeshRenderer>();
    renderer.mesh = "Plane";
    renderer.material.color = kHintGold;
    renderer.material.mainTexture = texture;
    return marker;
}

}  // namespace

void HintMarkersController::ShowStroke(const std::vector<Cell>& path, Direction direction, const Cell& stop) {
    Show();
    beat = 0.0f;
    for (engine::GameObject* arrow : pathArrows) arrow->SetActive(false);
    if (zeroRing != nullptr) {
        if (path.empty())
            zeroRing->SetActive(false);
        else
            Place(*zeroRing, path.front());
    }
    // Every cell the zero leaves gets an arrow to the cell it goes to next; the start's arrow points the
    // way to swipe, whatever the first cell after it.
    std::size_t shown = 0;
    for (std::size_t i = 0; i + 1 < path.size() && shown < pathArrows.size(); ++i) {
        const Direction way = i == 0 ? direction : Towards(path[i], path[i + 1]);
        if (way == Direction::None) continue;
        Place(*pathArrows[shown++], path[i], YawOf(way));
    }
    if (stopMarker != nullptr) Place(*stopMarker, stop);
}

void HintMarkersController::Hide() { BaseBehaviour::Hide(); }

void HintMarkersController::Update() {
    beat += Time().deltaTime;
    const float swell = 1.0f + 0.08f * std::sin(beat * 5.0f);
    if (zeroRing != nullptr) zeroRing->GetTransform().localScale = glm::vec3(1.05f * swell);
    if (stopMarker != nullptr) stopMarker->GetTransform().localScale = glm::vec3(0.62f * swell);
}

HintMarkersController& BuildHintMarkers(engine::Scene& scene) {
    engine::GameObject& root = scene.Instantiate({"HintMarkers", nullptr, false});
    auto& markers = root.AddComponent<HintMarkersController>();
    markers.zeroRing = &AddMarker(root, "ZeroRing", "TileGlow", 1.05f);
    for (int i = 0; i < kPathArrows; ++i)
        markers.pathArrows.push_back(&AddMarker(root, "Arrow" + std::to_string(i + 1), "TileArrow", 0.5f));
    markers.stopMarker = &AddMarker(root, "Stop", "ValidMoveDot", 0.62f);
    markers.Init();
    return markers;
}
