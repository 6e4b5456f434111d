#include "screens/toggle_group_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

void ToggleGroupController::Init(ClickHandler handler) {
    BaseBehaviour::Init();
    onClick = std::move(handler);
    for (engine::Button* button : buttons)
        if (button != nullptr) button->OnClick().Connect([this, button] { OnClick(*button); });
}

void ToggleGroupController::Show(int index) {
    if (index < 0 || index >= static_cast<int>(buttons.size()) || buttons[index] == nullptr) {
        engine::Log::Error("Toggle group \"" + GetGameObject().Name() + "\" has no button " +
                           std::to_string(index));
        return;
    }
    if (!IsActive()) BaseBehaviour::Show();
    OnClick(*buttons[index]);
}

void ToggleGroupController::OnClick(engine::Button& button) {
    const auto found = std::find(buttons.begin(), buttons.end(), &button);
    if (found == buttons.end()) return;
    currentButtonIndex = static_cast<int>(found - buttons.begin());
    for (engine::Button* each : buttons)
        if (each != nullptr)
            if (engine::Graphic* graphic = each->TargetGraphic()) graphic->tint = each->colors.normalColor;
    if (engine::Graphic* graphic = button.TargetGraphic()) graphic->tint = button.colors.disabledColor;
    if (onClick) onClick(currentButtonIndex);
}
