#include "input/swipe_data.h"

#include <cmath>
#include <utility>

SwipeData::SwipeData(const glm::vec2& value) : SwipeData(std::string(), value) {}

SwipeData::SwipeData(std::string id, const glm::vec2& value)
    : id(std::move(id)), value(value), magnitude(glm::length(value)) {}

Direction SwipeData::WorldDirection() const {
    if (value.x < 0.0f && value.y > 0.0f) return Direction::Up;
    if (value.x > 0.0f && value.y > 0.0f) return Direction::Right;
    if (value.x > 0.0f && value.y < 0.0f) return Direction::Down;
    if (value.x < 0.0f && value.y < 0.0f) return Direction::Left;
    return Direction::None;
}

glm::vec2 ScreenDirectionOf(Direction direction) {
    const float d = 1.0f / std::sqrt(2.0f);
    switch (direction) {
        case Direction::Up:
            return {-d, d};
        case Direction::Right:
            return {d, d};
        case Direction::Down:
            return {d, -d};
        case Direction::Left:
            return {-d, -d};
        case Direction::None:
            break;
    }
    return {0.0f, 0.0f};
}
