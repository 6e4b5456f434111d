#pragma once

#include <array>

#include "ui/base_behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

struct Player;

// The lives balance in the main menu. Of its two alternative faces the second is the one shown.
class LivesPanelController : public BaseBehaviour {
public:
    using BaseBehaviour::Show;
    std::array<engine::GameObject*, 2> panels{};
    engine::Text* text = nullptr;

    // Shows the panel with its second face and the lives balance in decimal.
    void Show(const Player& player);
};
