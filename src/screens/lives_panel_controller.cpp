#include "screens/lives_panel_controller.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "services/player.h"

void LivesPanelController::Show(const Player& player) {
    BaseBehaviour::Show();
    if (panels[0] != nullptr) panels[0]->SetActive(false);
    if (panels[1] != nullptr) panels[1]->SetActive(true);
    if (text != nullptr) text->text = std::to_string(player.lives.value);
}
