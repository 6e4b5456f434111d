#pragma once

#include <optional>

#include <glm/vec3.hpp>

// What the camera frames while it follows a zero: where the zero stands and where the tile it rests on or
// slides to stands (none before it has one). Implemented by components, whose end the camera notices.
class CameraFollowTarget {
public:
    virtual glm::vec3 Position() const = 0;
    virtual std::optional<glm::vec3> TargetTilePosition() const = 0;

protected:
    ~CameraFollowTarget() = default;
};
