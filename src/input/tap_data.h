#pragma once

#include <string>
#include <utility>

#include <glm/glm.hpp>

// A tap on a touch panel.
class TapData {
public:
    TapData(std::string id, const glm::vec2& position) : id(std::move(id)), position(position) {}

    std::string id;      // The panel that was tapped.
    glm::vec2 position;  // The pointer at the click, in screen pixels.
};
