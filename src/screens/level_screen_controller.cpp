#include "screens/level_screen_controller.h"

#include <algorithm>
#include <string>

#include <cmath>

#include "data/config.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "play/level.h"
#include "screens/screen_style.h"
#include "screens/stroke_guide_controller.h"
#include "screens/utf8_characters.h"
#include "ui/button_animation_controller.h"

void LevelScreenController::Init() {
    DataBindingBehaviour::Init();
    if (mainMenuButton != nullptr) mainMenuButton->Init([] { PauseButtonClickEvent.Raise(); });
    if (titlesPanel != nullptr) titlesPanel->SetActive(false);
    if (strokeGuide != nullptr) strokeGuide->Init();
}

void LevelScreenController::Show(const Level& level) {
    DataBindingBehaviour::Show();
    if (hud != nullptr) hud->SetActive(true);
    this->play = &level.play;
    ShowHealth();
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

void LevelScreenController::Update() {
    DataBindingBehaviour::Update();
    ShowHealth();
    if (healthPanel == nullptr) return;
    // An urgent readout beats, twice a second, so that it draws the eye from the board.
    beat = healthUrgent ? beat + Time().deltaTime : 0.0f;
    const float scale = 1.0f + (healthUrgent ? 0.05f * std::abs(std::sin(beat * 6.2832f)) : 0.0f);
    healthPanel->GetTransform().localScale = glm::vec3(scale, scale, 1.0f);
}

void LevelScreenController::ShowHealth() {
    const Zero* zero = play != nullptr ? play->CurrentZero() : nullptr;
    if (healthPanel != nullptr) healthPanel->SetActive(zero != nullptr);
    if (zero == nullptr || !(zero->health.maxValue > 0.0f)) return;
    const float share = std::clamp(zero->health.NormalizedPercentage(), 0.0f, 1.0f);
    healthUrgent = share * 100.0f < Config::healthCountdownPercentage;
    if (healthFill != nullptr) {
        healthFill->SetFillAmount(share);
        healthFill->color = healthUrgent ? style::kUrgent : style::kIce;
    }
    if (healthText != nullptr) {
        healthText->text = std::to_string(static_cast<int>(std::ceil(share * 100.0f))) + "%";
        healthText->color = healthUrgent ? style::kUrgent : style::kDeepIce;
    }
}

void LevelScreenController::OnDisable() {
    DataBindingBehaviour::OnDisable();
    if (titlesPanel != nullptr) titlesPanel->SetActive(false);
}
