#include "play/resting_view.h"

#include <glm/gtc/quaternion.hpp>

#include "data/config.h"
#include "rules/board_geometry.h"

float OrthographicSizeFor(float aspect) {
    return Map(aspect, Config::screenRelations[0], Config::screenRelations[1], Config::cameraSizes[0],
               Config::cameraSizes[1]);
}

namespace {

// Turned by the pitch about x, then by the yaw about y, as the engine applies Euler angles.
glm::quat RestingRotation(const RestingView& view) {
    return glm::angleAxis(glm::radians(view.yaw), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(view.pitch), glm::vec3(1, 0, 0));
}

}  // namespace

glm::vec3 RestingCameraPosition(const RestingView& view) {
    return view.focus - (RestingRotation(view) * glm::vec3(0, 0, 1)) * view.distance;
}

glm::vec2 RestingViewportPoint(const RestingView& view, float aspect, const glm::vec3& world) {
    const glm::quat rotation = RestingRotation(view);
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    // An orthographic view: how far back the camera stands changes nothing on screen.
    const glm::vec3 offset = world - view.focus;
    const float halfHeight = OrthographicSizeFor(aspect);
    const float halfWidth = halfHeight * aspect;
    return {0.5f + glm::dot(offset, right) / (2.0f * halfWidth),
            0.5f + glm::dot(offset, up) / (2.0f * halfHeight)};
}
