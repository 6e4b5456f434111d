#include "engine/ui/image.h"

#include <cmath>

#include <glm/glm.hpp>

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : glm::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
