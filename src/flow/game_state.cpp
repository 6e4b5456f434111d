#include "flow/game_state.h"

std::string ToString(GameStateID value) {
    switch (value) {
        case GameStateID::LevelCompleteState:
            return "LevelCompleteState";
        case GameStateID::GameOverState:
            return "GameOverState";
        case GameStateID::TransitionState:
            return "TransitionState";
        case GameStateID::PlayState:
            return "PlayState";
        case GameStateID::LevelInitState:
            return "LevelInitState";
        case GameStateID::LevelSelectionState:
            return "LevelSelectionState";
    }
    return "";
}

std::string ToString(TransitionID value) {
    switch (value) {
        case TransitionID::Door:
            return "Door";
    }
    return "";
}
