#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "flow/extension_methods.h"
#include "flow/game_controller.h"
#include "flow/game_states/end_point_state.h"
#include "flow/game_states/game_over_state.h"
#include "flow/game_states/level_complete_state.h"
#include "flow/game_states/level_init_state.h"
#include "flow/game_states/play_state.h"
#include "flow/game_states/transition_state.h"

namespace {

TEST(GameStateIDTest, EachIdentifierNamesTheGameStateOfItsNameAndLevelSelectionNone) {
    EXPECT_EQ(ExtensionMethods::ToType(GameStateID::LevelCompleteState),
              &StateType::Of<GameStates::LevelCompleteState>());
    EXPECT_EQ(ExtensionMethods::ToType(GameStateID::GameOverState),
              &StateType::Of<GameStates::GameOverState>());
    EXPECT_EQ(ExtensionMethods::ToType(GameStateID::TransitionState),
              &StateType::Of<GameStates::TransitionState>());
    EXPECT_EQ(ExtensionMethods::ToType(GameStateID::PlayState), &StateType::Of<GameStates::PlayState>());
    EXPECT_EQ(ExtensionMethods::ToType(GameStateID::LevelInitState),
              &StateType::Of<GameStates::LevelInitState>());
    EXPECT_EQ(ExtensionMethods::ToType(GameStateID::LevelSelectionState), nullptr);
    EXPECT_EQ(StateTypeRegistry::Find("GameStates.EndPointState"),
              &StateType::Of<GameStates::EndPointState>());
}

TEST(GameStateIDTest, ACoveredChangeToAnythingButTheTransitionStateIsRefused) {
    engine::LogCapture log;
    engine::Scene scene;
    // Never shown, so never created: only the hand-over is tried.
    engine::GameObject& object = scene.Instantiate({"Game", nullptr, false});
    auto& controller = object.AddComponent<GameController>();
    controller.To(TransitionGameState{.id = GameStateID::PlayState, .onShow = [] {}, .onHide = [] {}});
    EXPECT_EQ(controller.CurrentState(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "A covered change of level needs the transition state, not PlayState."));
}

}  // namespace
