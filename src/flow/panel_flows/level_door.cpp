#include "flow/panel_flows/level_door.h"

#include <optional>

#include "audio/audio_system.h"
#include "board/level_controller.h"
#include "data/data_system.h"
#include "data/enum_names.h"
#include "engine/core/log.h"
#include "flow/game_controller.h"
#include "flow/game_states/level_init_state.h"
#include "flow/panel_flows/no_cherries_panel.h"
#include "screens/level_screen_controller.h"
#include "ui/localization.h"
#include "ui/view_controller.h"

namespace GameStates {

void OpenLevelDoor(GameController& gameController) {
    Game& game = gameController.GetGame();
    const LevelData* levelData = DataSystem::Instance()->GetLevelDataByID(game.level.id);
    if (levelData == nullptr) {
        engine::Log::Error("There is no level data for " + ToString(game.level.id) + ".");
        return;
    }
    const std::optional<PlayerLevelData> playerLevelData =
        game.player.data.progressionData.GetLevelDataByID(game.level.id);

    if (game.player.data.progressionData.TotalCherriesCount() < levelData->minCherries) {
        ShowNoCherriesPanel(gameController, *levelData);
        return;
    }

    AudioSystem::Instance()->Play("DoorClose", AudioLayerID::SFX);
    const auto onShow = [&gameController, &game, levelData, playerLevelData] {
        LevelController& levelController = *gameController.levelController;
        levelController.Hide();
        gameController.GetScreens().view->HideAllScreens();
        AudioSystem::Instance()->Play("BellElevator", AudioLayerID::SFX);
        levelController.Show(game.level, *levelData,
                             playerLevelData.value_or(PlayerLevelData(game.level.id)));
        game.level.play.Init();
    };
    const auto onHide = [&gameController, levelData] {
        gameController.To<LevelInitState>();
        gameController.GetScreens().levelScreen->ShowTitle(
            localization::Localize(LevelData::NameKey(levelData->levelID)), 1.2f);
    };
    gameController.To(TransitionGameState{.timeout = 1.0f, .onShow = onShow, .onHide = onHide});
}

}  // namespace GameStates
