#pragma once

#include "data/animation_data.h"
#include "engine/tween/tween_handle.h"
#include "flow/base_behaviour_state_controller.h"
#include "zeros/zero_controller.h"

class TranslatingTileComponent;

// The movement states of a zero, components on the zero's own object.
namespace ZeroStates {

class ZeroStateBase : public BaseBehaviourStateController {
public:
    // Gathers the zero controller of its object and what it holds; done at the first entry.
    void Init() override;
    void Enter() override;

protected:
    // Turns the zero to face the way it is going, over 0.5 s by default; at rest it keeps its heading.
    void SetRotation();
    engine::Tweens& Tweens() const;

    ZeroController* zeroController = nullptr;
    ZeroVFXController* vfxController = nullptr;
    Zero* zero = nullptr;
    Play* play = nullptr;
    AnimationData animationData;
    engine::MeshRenderer* body = nullptr;
};

// The zero drops in; it rests when the drop is over.
class SpawnState : public ZeroStateBase {
public:
    void Enter() override;
};

// At rest on the target tile: takes up a queued destination, and rides a translating tile once per rest.
class InTargetPositionState : public ZeroStateBase {
public:
    void StateUpdate() override;

private:
    void ToTranslationState();
    // On a teleport the play state decides first whether the zero is carried: a swipe queued on the way in
    // then leaves from wherever the zero is.
    bool IsOnTeleport() const;

    TranslatingTileComponent* translationTile = nullptr;
};

// A straight slide to the target tile at 0.16 s a unit, with a jump of the body and a turn.
class MoveState : public ZeroStateBase {
public:
    void Enter() override;
    void Exit() override;

    // Set in the scene: the height, time and ease of the body's jump.
    AnimationData jumpAnimationData;

private:
    void PlayMoveSound(float distance);

    engine::TweenHandle jump;
};

// The zero rides its translating tile to the tile's other end.
class TranslationState : public ZeroStateBase {
public:
    void Enter() override;
    void Exit() override;

private:
    void Translate(TranslatingTileComponent& tile);

    TranslatingTileComponent* translationTile = nullptr;
};

// Broken by a hazard: the zero halts where it is.
class HazardState : public ZeroStateBase {
public:
    void Enter() override;
    void Exit() override;
};

// Melted. The slide under way goes on; the play state stops it when it declares the play lost.
class OverheatState : public ZeroStateBase {
public:
    void Enter() override;
    void Exit() override;
};

// Home: the zero is out of play at once, and hidden once it has sunk.
class EndPointState : public ZeroStateBase {
public:
    void Enter() override;
};

}  // namespace ZeroStates
