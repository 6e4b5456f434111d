#include "screens/stroke_guide_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/camera/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "rules/board_geometry.h"

namespace {

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void StrokeGuideController::Show(const engine::Transform& zeroBody, Direction strokeDirection) {
    zero = &zeroBody;
    direction = strokeDirection;
    time = 0.0f;
    BaseBehaviour::Show();
    Update();
}

void StrokeGuideController::Hide() {
    BaseBehaviour::Hide();
    zero = nullptr;
}

void StrokeGuideController::Update() {
    auto* area = GetGameObject().GetComponent<engine::RectTransform>();
    const engine::Camera* camera = engine::FindMainCamera(GetScene());
    if (zero == nullptr || direction == Direction::None || hand == nullptr || area == nullptr ||
        camera == nullptr)
        return;
    time += Time().deltaTime;
    const float t = std::fmod(time, period) / period;

    // Where the finger starts and ends on the screen, in the guide's own rectangle: the zero may move
    // under it as the camera settles.
    const glm::vec3 from = zero->Position();
    const glm::vec3 to = from + ToVector3(direction) * strokeLength;
    const auto onScreen = [&](const glm::vec3& world) {
        const glm::vec3 point = camera->WorldToScreenPoint(world);
        return area->ScreenToLocalPoint({point.x, point.y});
    };
    const glm::vec2 start = onScreen(from);
    const glm::vec2 end = onScreen(to);
    const glm::vec2 along = end - start;
    const float length = glm::length(along);
    const float angle = length > 0.0f ? glm::degrees(std::atan2(along.y, along.x)) : 0.0f;

    // A round: the hand comes down on the zero, draws the stroke, lifts off at its end and rests a moment.
    const float press = Smooth(t / 0.15f);
    const float drawn = Smooth((t - 0.15f) / 0.45f);
    const float lift = Smooth((t - 0.7f) / 0.15f);
    const float shown = press * (1.0f - lift);
    for (engine::Graphic* picture : pictures)
        if (picture != nullptr) picture->tint.a = shown;

    hand->anchoredPosition = start + along * drawn;
    hand->GetGameObject().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    // Pointing left, the hand is turned over rather than upside down; it presses in a little as it lands.
    const float pressing = 1.0f + 0.25f * (1.0f - press);
    hand->GetGameObject().GetTransform().localScale = {pressing,
                                                       std::abs(angle) > 90.0f ? -pressing : pressing, 1.0f};
    if (trail != nullptr) {
        trail->anchoredPosition = start;
        trail->SetSize({length * drawn, trail->Size().y});
        trail->GetGameObject().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    }
}
