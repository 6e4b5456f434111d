#include "engine/scene/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/game_object.h"

namespace engine {
namespace {

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // 359.99998 is 0 on a board where everything turns by whole quarters.
    if (wrapped > 360.0f - 1e-4f) wrapped = 0.0f;
    return wrapped;
}

}  // namespace

const Transform* Transform::ParentTransform() const {
    const GameObject* parent = owner_.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

glm::mat4 Transform::LocalMatrix() const {
    // Translation · rotation · scale written out: the same numbers as multiplying the three matrices, without
    // the two products by identity matrices, and the world matrix is asked for every tile every frame.
    glm::mat4 local = glm::mat4_cast(localRotation);
    local[0] *= localScale.x;
    local[1] *= localScale.y;
    local[2] *= localScale.z;
    local[3] = glm::vec4(localPosition, 1.0f);
    return local;
}

glm::mat4 Transform::LocalToWorld() const {
    const glm::mat4 local = LocalMatrix();
    // Holders that do not move their children (most of the tree above a tile) are passed over: a product by
    // the identity is the matrix itself.
    const Transform* parent = ParentTransform();
    while (parent != nullptr && parent->IsIdentity()) parent = parent->ParentTransform();
    return parent ? parent->LocalToWorld() * local : local;
}

bool Transform::IsIdentity() const {
    return localPosition == glm::vec3(0.0f) && localRotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) &&
           localScale == glm::vec3(1.0f);
}

glm::vec3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    const Transform* parent = ParentTransform();
    localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
}

glm::quat Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent ? glm::normalize(parent->Rotation() * localRotation) : localRotation;
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    const Transform* parent = ParentTransform();
    localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * worldRotation) : worldRotation;
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::ToEuler(const glm::quat& rotation) {
    // Inverse of FromEuler (y · x · z): read the angles off the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // m[column][row]
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll are one; put it all in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }
glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = FromEuler(degrees); }

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 offset = worldPoint - Position();
    if (glm::dot(offset, offset) < 1e-12f) return;
    const glm::vec3 forward = glm::normalize(offset);
    glm::vec3 right = glm::cross(worldUp, forward);
    if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0, 0, 1), forward);
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(forward, right);
    SetRotation(glm::quat_cast(glm::mat3(right, up, forward)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    return glm::vec3(LocalToWorld() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 WorldReader::Position(const Transform& transform) {
    const Transform* parent = transform.ParentTransform();
    if (parent == nullptr) return transform.localPosition;
    if (parent != positionParent_) {
        positionParent_ = parent;
        positionParentToWorld_ = parent->LocalToWorld();
    }
    // Transform::Position through TransformPoint, with the parent's matrix kept.
    return glm::vec3(positionParentToWorld_ * glm::vec4(transform.localPosition, 1.0f));
}

glm::mat4 WorldReader::LocalToWorld(const Transform& transform) {
    // Transform::LocalToWorld, with the matrix of the nearest parent that moves its children kept.
    const Transform* parent = transform.ParentTransform();
    while (parent != nullptr && parent->IsIdentity()) parent = parent->ParentTransform();
    const glm::mat4 local = transform.LocalMatrix();
    if (parent == nullptr) return local;
    if (parent != matrixParent_) {
        matrixParent_ = parent;
        matrixParentToWorld_ = parent->LocalToWorld();
    }
    return matrixParentToWorld_ * local;
}

}  // namespace engine
