#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/routines/routine.h"
#include "engine/tween/tween_handle.h"
#include "flow/base_behaviour_state_controller.h"
#include "zeros/zero_vfx_controller.h"

// The states of a zero's visual effects, components on the effects controller's object.
namespace ZeroVFXStates {

// Every state keeps the zero's panel and icons in step with the play while it is current.
class ZeroVfxStateBase : public BaseBehaviourStateController {
public:
    // Gathers the effects controller of its object; done at the first entry.
    void Init() override;
    void Enter() override;
    void Exit() override;

protected:
    Zero* zero() const { return vfx->zero; }
    engine::MeshRenderer* body() const { return vfx->body; }
    Play* play() const { return vfx->play; }
    TouchPanelController* touchPanelController() const { return vfx->touchPanelController; }
    engine::Transform& BodyTransform() const;
    engine::Tweens& Tweens() const;

    // Ten times a second: the panel is on and the icons mark the selected zero while two or more zeros are
    // left to play; otherwise the icons shrink away, the panel goes off and the routine ends.
    engine::Routine TouchPanelControllerStateRoutine();
    // Shrinks the body's height with the zero's health, down to 40 % at no health.
    engine::Routine ScaleRoutine();

    ZeroVFXController* vfx = nullptr;
    glm::vec3 initialScale{1.0f};

private:
    engine::RoutineHandle touchPanelRoutine;
};

// The zero drops in from above its tile while it grows to full size.
class SpawnState : public ZeroVfxStateBase {
public:
    void Enter() override;
    void Exit() override;
    bool IsFalling() const { return fall.IsValid(); }

private:
    engine::TweenHandle fall;
};

// Watches the zero's tile and health, and drips while the zero melts.
class IdleState : public ZeroVfxStateBase {
public:
    void Enter() override;
    void Exit() override;
    void StateUpdate() override;

private:
    engine::RoutineHandle scaleRoutine;
};

// Red and back every 0.2 s while the zero's health runs short, or while it stands on a heater.
class BlinkingState : public ZeroVfxStateBase {
public:
    void Enter() override;
    void Exit() override;
    void StateUpdate() override;

private:
    engine::Routine BlinkingRoutine();
    engine::RoutineHandle blinkingRoutine;
};

// Red while the zero stands on a heater, until its health runs short: then it blinks.
class HeaterState : public ZeroVfxStateBase {
public:
    void Enter() override;
    void Exit() override;
    void StateUpdate() override;

private:
    engine::Routine HeaterRoutine();
    engine::RoutineHandle heaterRoutine;
    engine::RoutineHandle scaleRoutine;
};

// Cool while the zero stands on a safe zone or a checkpoint.
class SafeZoneState : public ZeroVfxStateBase {
public:
    void Enter() override;
    void Exit() override;

private:
    engine::Routine SafeZoneRoutine();
    engine::RoutineHandle safeZoneRoutine;
    engine::RoutineHandle scaleRoutine;
};

// The zero breaks: its body bursts and goes.
class OverheatState : public ZeroVfxStateBase {
public:
    void Enter() override;
};

// The zero sinks into its end point.
class EndPointState : public ZeroVfxStateBase {
public:
    void Enter() override;
    void Exit() override;

private:
    engine::TweenHandle shrink;
    engine::TweenHandle sink;
};

}  // namespace ZeroVFXStates
