#include "engine/tween/tween_channel.h"

#include "engine/scene/transform.h"

namespace engine {

void RotationChannel::Apply(float eased) {
    switch (mode) {
        case RotationMode::ShortestTo:
            // Exact ends: the turn starts from where the object stood and stops on the asked heading.
            if (eased == 0.0f) return access.set(start);
            if (eased == 1.0f) return access.set(end);
            // slerp takes the shorter arc, and follows it on past the end for curves that overshoot.
            return access.set(glm::normalize(glm::slerp(start, end, eased)));
        case RotationMode::AddWorldEuler:
            if (eased == 0.0f) return access.set(start);
            return access.set(glm::normalize(Transform::FromEuler(euler * eased) * start));
        case RotationMode::PunchEuler: {
            // At rest the punch gives back the very rotation it started from.
            const glm::vec3 offset = PunchOffset(euler, shape, eased);
            if (offset == glm::vec3(0.0f)) return access.set(start);
            return access.set(glm::normalize(start * Transform::FromEuler(offset)));
        }
    }
}

}  // namespace engine
