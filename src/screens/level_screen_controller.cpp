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
#include "ui/localization.h"

void LevelScreenController::Init() {
    DataBindingBehaviour::Init();
    if (mainMenuButton != nullptr) mainMenuButton->Init([this] { pauseClicked_.Raise(); });
    if (hintButton != nullptr) hintButton->Init([this] { hintClicked_.Raise(); });
    if (hintRestartButton != nullptr) hintRestartButton->Init([this] { hintRestartClicked_.Raise(); });
    HideHint();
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
    ShowHintFrame();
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

void LevelScreenController::ShowHintPrice(int price, int coinsNeeded) {
    hintPrice = coinsNeeded > 0 ? localization::Localize("Screen.Level.HintNeeded", coinsNeeded)
                : price > 0     ? std::to_string(price)
                                : localization::Localize("Screen.Level.HintFree");
    hintPriceColor = coinsNeeded > 0 ? style::kUrgent : style::kCoinInk;
    if (hintPriceText != nullptr && thinkingSeconds < kHintThinkingDelay) {
        hintPriceText->text = hintPrice;
        hintPriceText->color = hintPriceColor;
    }
}

void LevelScreenController::ShowHintThinking() { thinkingSeconds = 0.0f; }

void LevelScreenController::EndThinking() {
    thinkingSeconds = -1.0f;
    if (hintPriceText == nullptr) return;
    hintPriceText->text = hintPrice;
    hintPriceText->color = hintPriceColor;
}

void LevelScreenController::ShowHintWait(float seconds) {
    EndThinking();
    waitTotal = waitLeft = seconds;
    if (hintPanel != nullptr) hintPanel->SetActive(seconds > 0.0f);
    if (hintCountdown != nullptr) hintCountdown->SetActive(true);
    if (hintRing != nullptr) hintRing->color = style::kGo;
    if (hintRestart != nullptr) hintRestart->SetActive(false);
    if (hintMessageText != nullptr) hintMessageText->text = localization::Localize("Screen.Level.HintWait");
    ShowHintFrame();
}

void LevelScreenController::ShowHintCannotBeWon() {
    EndThinking();
    waitLeft = 0.0f;
    if (hintPanel != nullptr) hintPanel->SetActive(true);
    // The ring stands full and red round "!": time is not what the play lacks.
    if (hintCountdown != nullptr) hintCountdown->SetActive(true);
    if (hintRing != nullptr) {
        hintRing->SetFillAmount(1.0f);
        hintRing->color = style::kUrgent;
    }
    if (hintSecondsText != nullptr) hintSecondsText->text = "!";
    if (hintRestart != nullptr) hintRestart->SetActive(true);
    if (hintMessageText != nullptr)
        hintMessageText->text = localization::Localize("Screen.Level.HintCannotBeWon");
    ShowHintFrame();
}

void LevelScreenController::HideHint() {
    EndThinking();
    waitLeft = 0.0f;
    if (hintPanel != nullptr) hintPanel->SetActive(false);
}

std::string LevelScreenController::HintCaption() const {
    if (hintPanel != nullptr && hintPanel->ActiveInHierarchy() && hintMessageText != nullptr)
        return hintMessageText->text;
    if (thinkingSeconds >= kHintThinkingDelay && hintPriceText != nullptr) return hintPriceText->text;
    return {};
}

// The thinking caption and the countdown ring, a frame at a time.
void LevelScreenController::ShowHintFrame() {
    const float step = Time().deltaTime;
    if (thinkingSeconds >= 0.0f) {
        thinkingSeconds += step;
        if (thinkingSeconds >= kHintThinkingDelay && hintPriceText != nullptr) {
            hintPriceText->color = style::kDeepIce;
            hintPriceText->text = localization::Localize("Screen.Level.HintThinking");
        }
    }
    if (waitLeft <= 0.0f) return;
    waitLeft = std::max(0.0f, waitLeft - step);
    if (hintRing != nullptr) hintRing->SetFillAmount(waitTotal > 0.0f ? waitLeft / waitTotal : 0.0f);
    if (hintSecondsText != nullptr)
        hintSecondsText->text = std::to_string(static_cast<int>(std::ceil(waitLeft)));
    if (waitLeft <= 0.0f && hintPanel != nullptr) hintPanel->SetActive(false);
}
