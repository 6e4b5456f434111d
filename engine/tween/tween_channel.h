#pragma once

#include <functional>
#include <variant>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/punch.h"

namespace engine {

// How a tween reads and writes the value it drives: a transform's position, a rectangle's anchored
// position, any float.
template <typename T>
struct TweenAccess {
    std::function<T()> get;
    std::function<void(const T&)> set;
};

// From the value found when the tween starts, to `end`.
template <typename T>
struct LerpChannel {
    TweenAccess<T> access;
    T end{};
    T start{};

    void Begin() { start = access.get(); }
    // This form lands on `start` and `end` exactly at 0 and 1, so a finished move stands on its target.
    void Apply(float eased) { access.set(start * (1.0f - eased) + end * eased); }
};

// A punch around the value found when the tween starts.
struct PunchChannel {
    TweenAccess<glm::vec3> access;
    glm::vec3 punch{0.0f};
    PunchShape shape;
    glm::vec3 start{0.0f};

    void Begin() { start = access.get(); }
    void Apply(float eased) { access.set(start + PunchOffset(punch, shape, eased)); }
};

enum class RotationMode {
    ShortestTo,     // To `end`, the shorter way round.
    AddWorldEuler,  // By `euler` degrees about the world axes, added to the rotation it starts from.
    PunchEuler,     // A punch of `euler` degrees about the object's own axes.
};

struct RotationChannel {
    TweenAccess<glm::quat> access;
    RotationMode mode = RotationMode::ShortestTo;
    glm::quat end{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 euler{0.0f};
    PunchShape shape;
    glm::quat start{1.0f, 0.0f, 0.0f, 0.0f};

    void Begin() { start = access.get(); }
    void Apply(float eased);
};

// What a single tween drives; empty in a pooled tween that is not in use.
using TweenChannel = std::variant<std::monostate, LerpChannel<float>, LerpChannel<glm::vec2>,
                                  LerpChannel<glm::vec3>, PunchChannel, RotationChannel>;

}  // namespace engine
