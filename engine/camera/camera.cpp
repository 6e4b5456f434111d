#include "engine/camera/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/screen.h"
#include "engine/scene/scene.h"

namespace engine {

float Camera::Aspect() const {
    if (aspect_) return *aspect_;
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

void Camera::SetAspect(float aspect) {
    if (aspect > 0.0f) aspect_ = aspect;
}

void Camera::ResetAspect() { aspect_.reset(); }

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform& transform = GetTransform();
    const glm::vec3 offset = world - transform.Position();
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * Aspect();
    return {0.5f + glm::dot(offset, transform.Right()) / (2.0f * halfWidth),
            0.5f + glm::dot(offset, transform.Up()) / (2.0f * halfHeight),
            glm::dot(offset, transform.Forward())};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 viewport = WorldToViewportPoint(world);
    return {viewport.x * Screen::Size().x, viewport.y * Screen::Size().y, viewport.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Transform& transform = GetTransform();
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * Aspect();
    return transform.Position() + transform.Right() * ((viewport.x - 0.5f) * 2.0f * halfWidth) +
           transform.Up() * ((viewport.y - 0.5f) * 2.0f * halfHeight) + transform.Forward() * viewport.z;
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    return {ViewportToWorldPoint({viewport, nearClipPlane}), GetTransform().Forward()};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ViewportPointToRay(screen / Screen::Size());
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    const glm::vec3 right = transform.Right();
    const glm::vec3 up = transform.Up();
    const glm::vec3 back = -transform.Forward();
    const glm::vec3 eye = transform.Position();
    glm::mat4 view(1.0f);
    for (int column = 0; column < 3; ++column) {
        view[column][0] = right[column];
        view[column][1] = up[column];
        view[column][2] = back[column];
    }
    view[3] = glm::vec4(-glm::dot(right, eye), -glm::dot(up, eye), -glm::dot(back, eye), 1.0f);
    return view;
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float halfWidth = orthographicSize * Aspect();
    return glm::ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane,
                      farClipPlane);
}

Camera* FindMainCamera(const Scene& scene) { return scene.FindFirstActive<Camera>(); }

}  // namespace engine
