#include "screens/level_complete_screen_controller.h"

#include <string>

#include "data/config.h"
#include "data/data_system.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "play/level.h"
#include "services/player.h"
#include "ui/button_animation_controller.h"
#include "ui/localization.h"

void LevelCompleteScreenController::Init() {
    BaseBehaviour::Init();
    if (mainMenuButton != nullptr) mainMenuButton->Init([this] { mainMenuClicked_.Raise(); });
    if (tryAgainButton != nullptr) tryAgainButton->Init([this] { tryAgainClicked_.Raise(); });
    if (continueButton != nullptr) continueButton->Init([this] { continueClicked_.Raise(); });
}

void LevelCompleteScreenController::Show(const Player& player, const Level& level) {
    BaseBehaviour::Show();
    if (playerCoinsText != nullptr) playerCoinsText->text = engine::FormatN0(player.coins.value);
    if (playerLivesText != nullptr) playerLivesText->text = std::to_string(player.lives.value);
    if (playCoinsText != nullptr) playCoinsText->text = std::to_string(level.play.TotalCoins());
    if (hintCostText != nullptr)
        hintCostText->text = localization::Localize("Screen.LevelComplete.HintCost", Config::hintCost);

    const DataSystem* dataSystem = DataSystem::Instance();
    const int levelCount = dataSystem != nullptr ? dataSystem->levelCount : 0;
    if (continueButton != nullptr) continueButton->SetActive(static_cast<int>(level.id) + 1 < levelCount);

    const int collected = level.play.CollectableCount();
    const int icons = static_cast<int>(playCherriesImages.size());
    if (icons < Config::cherriesPerStage)
        engine::Log::Error("Level complete screen \"" + GetGameObject().Name() + "\" has " +
                           std::to_string(icons) + " cherry icons for " +
                           std::to_string(Config::cherriesPerStage) + " cherries");
    for (int index = 0; index < Config::cherriesPerStage && index < icons; ++index)
        if (playCherriesImages[index] != nullptr) playCherriesImages[index]->SetActive(index < collected);
}
