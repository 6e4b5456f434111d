#include "flow/panel_flows/rate_us_reward.h"

#include "data/config.h"
#include "engine/app/application.h"
#include "flow/panel_flows/extra_lives_notice.h"
#include "flow/panel_flows/saving.h"
#include "flow/screens.h"
#include "services/rewards.h"

namespace GameStates {

void RateUs(Game& game, const Screens& screens, bool withReward) {
    engine::Application::OpenURL(game.publisherData.storeURL);
    game.player.data.userData.hasRatedUs = true;
    if (withReward)
        rewards::GrantLives(game.player, Config::livesPerRewardedVideo)
            .Then([&screens] { ShowExtraLivesNotice(screens); })
            .Catch([](const PromiseError& error) { LogFailure(error.message); });
    SavePlayerData(game.player.data, PlayerDataKey::UserData);
}

}  // namespace GameStates
