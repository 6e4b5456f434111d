#include "screens/level_selection_panel_controller.h"

#include <algorithm>
#include <string>

#include "data/data_system.h"
#include "data/level_data.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/player.h"
#include "ui/button_animation_controller.h"

namespace {

void SetShown(engine::GameObject* part, bool shown) {
    if (part != nullptr) part->SetActive(shown);
}

void SetText(engine::Text* text, std::string value) {
    if (text != nullptr) text->text = std::move(value);
}

}  // namespace

void LevelSelectionPanelController::Init() {
    BaseBehaviour::Init();
    if (upButton != nullptr) upButton->Init([this] { stepClicked_.Raise(Direction::Up); });
    if (downButton != nullptr) downButton->Init([this] { stepClicked_.Raise(Direction::Down); });
    if (fill != nullptr) fill->SetFillAmount(baseFill);
}

void LevelSelectionPanelController::Show(const LevelData& levelData, const Player& player, bool beingPlayed) {
    BaseBehaviour::Show();

    const DataSystem* dataSystem = DataSystem::Instance();
    const int levelCount = dataSystem != nullptr ? dataSystem->levelCount : 0;
    // A game of a single level is all done at its one level.
    currentFill = levelCount > 1 ? baseFill + (1.0f - baseFill) * (static_cast<float>(levelData.levelID) /
                                                                   static_cast<float>(levelCount - 1))
                                 : 1.0f;

    HidePanels();
    SetText(displayNameText, levelData.DisplayName());
    SetShown(bottomPanel, true);

    const PlayerProgressionData& progression = player.data.progressionData;
    if (progression.TotalCherriesCount() < levelData.minCherries) {
        SetShown(lockedPanel, true);
        SetShown(cherriesPanel, true);
        SetText(cherriesPanelText, std::to_string(levelData.minCherries));
        return;
    }
    SetShown(displayNamePanel, true);
    const auto record = progression.GetLevelDataByID(levelData.levelID);
    if (!record || record->playCount <= 0) {
        SetShown(newPanel, !beingPlayed);
    } else if (record->IsComplete()) {
        SetShown(completePanel, true);
    } else {
        SetShown(cherriesPanel, true);
        SetText(cherriesPanelText, std::to_string(record->collectableCount));
    }
}

void LevelSelectionPanelController::HidePanels() {
    for (engine::GameObject* part :
         {displayNamePanel, cherriesPanel, completePanel, newPanel, lockedPanel, bottomPanel})
        SetShown(part, false);
}

void LevelSelectionPanelController::Update() {
    if (fill == nullptr || fill->FillAmount() == currentFill) return;
    const float factor = std::clamp(speedFill * Time().deltaTime, 0.0f, 1.0f);
    fill->SetFillAmount(fill->FillAmount() + (currentFill - fill->FillAmount()) * factor);
}
