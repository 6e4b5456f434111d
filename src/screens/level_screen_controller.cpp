#include "screens/level_screen_controller.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "play/level.h"
#include "screens/utf8_characters.h"
#include "ui/button_animation_controller.h"

void LevelScreenController::Init() {
    DataBindingBehaviour::Init();
    if (mainMenuButton != nullptr) mainMenuButton->Init([] { PauseButtonClickEvent.Raise(); });
    if (titlesPanel != nullptr) titlesPanel->SetActive(false);
}

void LevelScreenController::Show(const Level& level) {
    DataBindingBehaviour::Show();
    if (hud != nullptr) hud->SetActive(true);
    if (HasBindings()) return;
    const Play& play = level.play;
    BindProperty(
        play, "CollectableCount",
        [this, &play] {
            if (cherriesText != nullptr) cherriesText->text = std::to_string(play.CollectableCount());
        },
        true);
}

void LevelScreenController::ShowTitle(const std::string& name, float time) {
    DataBindingBehaviour::Show();
    if (hud != nullptr) hud->SetActive(false);
    const std::vector<std::string> letters = Utf8Characters(name);
    // Slots beyond a shorter name are hidden, so the name stands centred; letters beyond the slots are cut.
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (titles[i] == nullptr) continue;
        titles[i]->text = i < letters.size() ? letters[i] : std::string();
        titles[i]->GetGameObject().SetActive(i < letters.size());
    }
    if (titlesPanel == nullptr) return;
    titlesPanel->SetActive(true);
    WithDelay([panel = titlesPanel] { panel->SetActive(false); }, time);
}

void LevelScreenController::OnDisable() {
    DataBindingBehaviour::OnDisable();
    if (titlesPanel != nullptr) titlesPanel->SetActive(false);
}
