#include "flow/game_states/base_play_state.h"

#include <string>

#include "board/hint_controller.h"
#include "board/stages_controller.h"
#include "board/zero_controller_interface.h"
#include "data/config.h"
#include "data/data_system.h"
#include "data/enum_names.h"
#include "engine/core/log.h"
#include "flow/game_controller.h"
#include "flow/game_states/main_menu_state.h"
#include "input/touch_panel_controller.h"
#include "platform/transaction_id.h"
#include "play/play_position.h"
#include "rules/heat_rules.h"
#include "screens/level_screen_controller.h"
#include "services/analytics_hint.h"
#include "services/hint_purchase.h"
#include "solver/hint.h"

namespace GameStates {

void BasePlayState::Enter() { GameStateBase::Enter(); }

void BasePlayState::AddListeners() {
    GameStateBase::AddListeners();
    Listen(screens().levelScreen->PauseClicked(), [this] { OnPauseButtonClickEvent(); });
    Listen(screens().levelScreen->HintClicked(), [this] { OnHintButtonClickEvent(); });
    Listen(screens().levelScreen->HintRestartClicked(), [this] { OnHintRestartButtonClickEvent(); });
}

void BasePlayState::ListenToSwipes(std::function<void(const SwipeData&)> onSwipe) {
    for (TouchPanelController* panel : {screens().groundPanel, screens().backgroundPanel})
        if (panel != nullptr) Listen(panel->Swiped(), onSwipe);
    Listen(zerosController()->ZeroSwiped(), [onSwipe](ZeroID, const SwipeData& swipe) { onSwipe(swipe); });
}

void BasePlayState::OnEscapeKeyDownEvent() { OnPauseButtonClickEvent(); }

void BasePlayState::OnPauseButtonClickEvent() {
    if (play().IsGameOver()) return;
    ClearHint();
    screens().levelScreen->Hide();
    gameController->To<MainMenuState>();
}

void BasePlayState::ShowHintPrice() {
    const HintController* hints = levelController->hintController;
    if (hints == nullptr) return;
    // A search or a band of a play that has ended (lost, restarted, left) does not carry over.
    if (!hints->IsSearching() && !hints->Shown()) screens().levelScreen->HideHint();
    const int price = hint_purchase::Price(level().id, hints->HintsShownIn(game->session.playCount));
    screens().levelScreen->ShowHintPrice(price, hint_purchase::CoinsNeeded(game->player, price));
}

void BasePlayState::OnPlayerActed(std::optional<ZeroID> chosenZero) {
    HintController* hints = levelController->hintController;
    if (hints == nullptr) return;
    const std::optional<Hint>& shown = hints->Shown();
    if (chosenZero && shown && shown->chooseZeroFirst && shown->zero == *chosenZero) return;
    if (hints->IsSearching() || shown) ClearHint();
}

void BasePlayState::ClearHint() {
    if (levelController->hintController == nullptr) return;
    levelController->hintController->Clear();
    screens().levelScreen->HideHint();
}

void BasePlayState::OnHintButtonClickEvent() {
    HintController* hints = levelController->hintController;
    if (hints == nullptr || hints->IsBusy() || play().IsGameOver()) return;
    const int playCount = game->session.playCount;
    const int price = hint_purchase::Price(level().id, hints->HintsShownIn(playCount));
    if (hint_purchase::CoinsNeeded(game->player, price) > 0) return;

    const auto& stages = levelController->stagesController->StageAssets();
    const auto index = static_cast<std::size_t>(level().id);
    const StageController* stage = stageController();
    if (index >= stages.size() || stage == nullptr) return;
    // Between two rests (a zero sliding, a platform on its way) there is no position to search from: the
    // press is refused, and the next one, a moment later, is answered.
    const std::optional<PlayPosition> position = ReadPlayPosition(*stage, play(), hints->StageSeconds());
    if (!position) return;
    HintOptions options;
    // The heat the play melts by, as the heat system works it out.
    if (Config::heatRange.size() >= 2)
        options.levelHeat =
            LevelHeat(Config::heatRange, DataSystem::Instance()->GetProgressionByLevelID(level().id))
                .value_or(0.0f);
    hints->Search(level().id, stages[index], *position, options,
                  [this, playCount, generation = hints->Generation()](const Hint& hint) {
                      OnHintFound(hint, playCount, generation);
                  });
    screens().levelScreen->ShowHintThinking();
}

void BasePlayState::OnHintFound(const Hint& hint, int playCount, int generation) {
    HintController* hints = levelController->hintController;
    if (game->session.playCount != playCount || hints->Generation() != generation) return;
    switch (hint.kind) {
        case Hint::Kind::CannotBeWon:
            // Nothing to sell: the restart it offers is free.
            hints->Show(hint);
            screens().levelScreen->ShowHintCannotBeWon();
            analytics::SendHint(level().id, MovesCount(), false);
            return;
        case Hint::Kind::NotFound:
            engine::Log::Info("No hint for " + ToString(level().id) +
                              ": the search met its bound before it found a play.");
            screens().levelScreen->HideHint();
            return;
        default:
            break;
    }
    const int price = hint_purchase::Price(level().id, hints->HintsShownIn(playCount));
    if (hint_purchase::CoinsNeeded(game->player, price) > 0) {
        screens().levelScreen->HideHint();
        ShowHintPrice();
        return;
    }
    // One id for the one hint: however often the outbox sends it, the backend takes the coins once.
    hints->SetPaying(true);
    hint_purchase::Pay(game->player, price, NewTransactionId())
        .Then([this, hint, price, playCount, generation] {
            HintController* paidHints = levelController->hintController;
            paidHints->SetPaying(false);
            paidHints->CountHint(playCount);
            analytics::SendHint(level().id, MovesCount(), price > 0);
            // Paid for a play the player has moved on from, it is counted but not shown.
            if (game->session.playCount != playCount) return;
            if (paidHints->Generation() == generation) ShowHint(hint);
            ShowHintPrice();
        })
        .Catch([this](const PromiseError& error) {
            levelController->hintController->SetPaying(false);
            LogFailure(error.message);
            screens().levelScreen->HideHint();
            ShowHintPrice();
        });
}

void BasePlayState::ShowHint(const Hint& hint) {
    levelController->hintController->Show(hint);
    if (hint.kind == Hint::Kind::Wait && hint.waitSeconds > 0.0f)
        screens().levelScreen->ShowHintWait(hint.waitSeconds);
    else
        screens().levelScreen->HideHint();
}

void BasePlayState::OnHintRestartButtonClickEvent() {
    HintController* hints = levelController->hintController;
    if (hints == nullptr || !hints->Shown() || hints->Shown()->kind != Hint::Kind::CannotBeWon) return;
    ClearHint();
    ToLevelInitState();
}

int BasePlayState::MovesCount() const {
    int moves = 0;
    for (const Zero* zero : play().zeros) moves += zero->movesCount;
    return moves;
}

}  // namespace GameStates
