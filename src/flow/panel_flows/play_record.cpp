#include "flow/panel_flows/play_record.h"

#include <utility>

#include "flow/panel_flows/saving.h"
#include "play/progress.h"

namespace GameStates {

void RecordPlay(Game& game, std::function<void()> onRecorded) {
    progress::RecordPlay(game.player.data, game.level)
        .Then([onRecorded = std::move(onRecorded)] {
            if (onRecorded) onRecorded();
        })
        .Catch([](const PromiseError& error) { LogFailure(error.message); });
}

}  // namespace GameStates
