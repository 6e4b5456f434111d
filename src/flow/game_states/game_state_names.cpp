#include "flow/game_states/game_state_names.h"

#include "engine/core/type_name.h"
#include "flow/game_states/end_point_state.h"
#include "flow/game_states/game_over_state.h"
#include "flow/game_states/init_state.h"
#include "flow/game_states/level_complete_state.h"
#include "flow/game_states/level_init_state.h"
#include "flow/game_states/main_menu_state.h"
#include "flow/game_states/no_connection_state.h"
#include "flow/game_states/play_state.h"
#include "flow/game_states/settings_state.h"
#include "flow/game_states/title_state.h"
#include "flow/game_states/transition_state.h"
#include "flow/game_states/zero_selection_state.h"
#include "flow/state_type.h"

namespace GameStates {

namespace {
template <typename T>
void Register() {
    StateTypeRegistry::Register<T>("GameStates." + engine::TypeName<T>());
}
}  // namespace

void RegisterGameStates() {
    static const bool registered = [] {
        Register<InitState>();
        Register<NoConnectionState>();
        Register<TitleState>();
        Register<MainMenuState>();
        Register<SettingsState>();
        Register<LevelInitState>();
        Register<ZeroSelectionState>();
        Register<PlayState>();
        Register<EndPointState>();
        Register<TransitionState>();
        Register<LevelCompleteState>();
        Register<GameOverState>();
        return true;
    }();
    (void)registered;
}

std::string DisplayName(const BaseBehaviourStateController* state) {
    if (state == nullptr) return "";
    if (dynamic_cast<const EndPointState*>(state) != nullptr) return "GameStates.EndPointState";
    return engine::TypeName(typeid(*state));
}

}  // namespace GameStates
