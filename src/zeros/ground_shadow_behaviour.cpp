#include "zeros/ground_shadow_behaviour.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/effects/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace {

// Heights above the resting body at which the patch has faded and spread as far as it goes.
constexpr float kFadeHeight = 3.0f;

}  // namespace

void GroundShadowBehaviour::LateUpdate() {
    if (body == nullptr) return;
    engine::Transform& own = GetGameObject().GetTransform();
    const glm::vec3 at = body->Position();
    const glm::vec3 ground = own.Position();
    own.SetPosition({at.x, ground.y, at.z});
    const float height = at.y - (ground.y + restHeight);
    const float far = std::clamp(height / kFadeHeight, 0.0f, 1.0f);
    const float bodyWidth = glm::length(glm::vec3(body->LocalToWorld()[0]));
    const float width = bodyWidth * widthPerBody * (1.0f + 0.4f * far);
    own.localScale = {width, 1.0f, width};
    if (auto* patch = GetGameObject().GetComponent<engine::MeshRenderer>())
        patch->material.color.a = darkness * (1.0f - 0.7f * far);
}
