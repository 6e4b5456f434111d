#include "flow/panel_flows/play_count.h"

#include "engine/core/saturating_math.h"
#include "flow/panel_flows/saving.h"

namespace GameStates {

void CountPlay(Game& game) {
    game.session.playCount = engine::SaturatingAdd(game.session.playCount, 1);
    game.player.data.userData.playCount = engine::SaturatingAdd(game.player.data.userData.playCount, 1);
    SavePlayerData(game.player.data, PlayerDataKey::UserData);
}

}  // namespace GameStates
