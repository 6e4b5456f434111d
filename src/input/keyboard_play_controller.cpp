#include "input/keyboard_play_controller.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/level_controller.h"
#include "board/zero_controller_interface.h"
#include "data/config.h"
#include "engine/input/input_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "flow/game_controller.h"
#include "input/swipe_data.h"
#include "input/touch_panel_controller.h"
#include "zeros/zero_controller.h"

void KeyboardPlayController::Update() {
    const engine::InputSystem& input = GetGameObject().GetScene().Service<engine::InputSystem>();
    static constexpr std::pair<engine::Key, Direction> kArrows[] = {{engine::Key::Up, Direction::Up},
                                                                    {engine::Key::Right, Direction::Right},
                                                                    {engine::Key::Down, Direction::Down},
                                                                    {engine::Key::Left, Direction::Left}};
    for (const auto& [key, direction] : kArrows)
        if (input.GetKeyDown(key) && backgroundPanel != nullptr)
            // Twice the threshold, as a short, clear flick of a finger.
            backgroundPanel->Drag(ScreenDirectionOf(direction) * (Config::minDragMagnitudeToSwipe * 2.0f));
    if (input.GetKeyDown(engine::Key::Tab)) SelectNextZero();
}

void KeyboardPlayController::SelectNextZero() {
    if (gameController == nullptr || !gameController->HasGame() || levelController == nullptr ||
        levelController->zerosController == nullptr)
        return;
    const Play& play = gameController->GetGame().level.play;
    const std::vector<Zero*> active = play.ActiveZeros();
    if (active.empty()) return;
    // A lone zero is already the selected one; tapping it again would change nothing.
    if (active.size() == 1 && play.IsCurrentZero(active.front()->id)) return;
    const auto current = std::find_if(active.begin(), active.end(),
                                      [&](const Zero* zero) { return play.IsCurrentZero(zero->id); });
    const Zero* next =
        current == active.end() || std::next(current) == active.end() ? active.front() : *std::next(current);
    for (std::size_t i = 0; i < play.zeros.size(); ++i) {
        auto* controller =
            dynamic_cast<ZeroController*>(levelController->zerosController->ZeroControllerAt(i));
        if (controller != nullptr && &controller->zero == next &&
            controller->touchPanelController != nullptr) {
            controller->touchPanelController->Tap(glm::vec2(0.0f));
            return;
        }
    }
}
