#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

// Position, rotation and scale of an object, local to its parent. World values are derived through the
// parents each time they are read; boards are shallow, so nothing is cached.
// Axes: y is up; an object's forward is its local +z. Euler angles are in degrees, applied z, then x, then y,
// so a yaw of +90 turns forward (+z) to +x.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& worldPosition);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& worldRotation);

    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    // Turns the object so its forward points at the world point, its up as close to `worldUp` as it can.
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});

    glm::mat4 LocalToWorld() const;
    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;

    static glm::quat FromEuler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& rotation);

private:
    friend class WorldReader;

    const Transform* ParentTransform() const;
    glm::mat4 LocalMatrix() const;
    // No move, turn or scale of its own.
    bool IsIdentity() const;

    GameObject& owner_;
};

// Reads world values of many objects in a row, at a moment when nothing moves: the world matrix of a
// parent is worked out once for every object under it that follows in a row (the tiles of a board, their
// colliders), not once each. Each value is the very number the Transform itself gives.
class WorldReader {
public:
    glm::vec3 Position(const Transform& transform);
    glm::mat4 LocalToWorld(const Transform& transform);

private:
    const Transform* positionParent_ = nullptr;
    glm::mat4 positionParentToWorld_{1.0f};
    const Transform* matrixParent_ = nullptr;
    glm::mat4 matrixParentToWorld_{1.0f};
};

}  // namespace engine
