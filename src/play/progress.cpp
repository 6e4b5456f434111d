/*
 * Grades a finished play, stores it in the player's progression and reports the share of complete
 * levels. The progression in memory is updated first, and both the save and the report draw on it.
 */
#include "play/progress.h"

#include "data/config.h"
#include "data/data_system.h"
#include "engine/core/log.h"
#include "platform/games_service.h"
#include "services/player_data_key.h"
#include "services/player_data_service.h"

namespace {

PlayerLevelData ResultOf(const Level& level) {
    PlayerLevelData result(level.id, LevelState::Played);
    // A lost play stays Played and its cherries are not counted.
    if (!level.play.IsGameOver()) {
        result.state = LevelState::Passed;
        result.collectableCount = level.play.CollectableCount();
        if (result.collectableCount == Config::cherriesPerStage) result.state = LevelState::Complete;
    }
    return result;
}

void ReportAchievementProgress(const PlayerProgressionData& progression) {
    // Without a positive level count the division below would have no meaning, so nothing is
    // reported.
    const DataSystem* dataSystem = DataSystem::Instance();
    if (dataSystem == nullptr || dataSystem->levelCount <= 0) {
        engine::Log::Error("Achievement progress not reported: the level data is not loaded.");
        return;
    }
    const double percent =
        static_cast<double>(progression.CompleteLevelsCount()) / dataSystem->levelCount * 30.0;
    GamesService::ReportProgress(progress::achievementID, percent);
}

}  // namespace

namespace progress {

Promise<void> RecordPlay(PlayerData& playerData, const Level& level) {
    PlayerProgressionData& progression = playerData.progressionData;
    progression.SetLevelData(ResultOf(level));
    // Even a lost play opens the way on.
    const LevelID next = static_cast<LevelID>(static_cast<int>(level.id) + 1);
    // Only a missing record is added, so a next level already played keeps its result.
    if (!progression.GetLevelDataByID(next))
        progression.SetLevelData(PlayerLevelData(next, LevelState::Available));

    Promise<void> saved = PlayerDataService::SetPlayerData(playerData, {PlayerDataKey::ProgressionData});
    // Comes after the result is stored, so a level completed just now is counted.
    if (!playerData.userData.googleGamesServicesOptOut) ReportAchievementProgress(progression);
    return saved;
}

}  // namespace progress
