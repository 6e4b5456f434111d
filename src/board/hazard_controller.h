#pragma once

#include "engine/events/event.h"
#include "rules/play_types.h"
#include "ui/base_behaviour.h"

namespace engine {
class Collider;
}

// Something on the board that breaks the zero running into it. It only reports the contact; the play
// decides what follows.
class HazardController : public BaseBehaviour {
public:
    HazardType type = HazardType::Hard;

    // Raised for every zero entering the hazard's trigger; colliders of other layers are ignored. One event
    // for every hazard of the board: the play answers any hazard alike, and hazards come and go with stages.
    static inline engine::Event<HazardController, HazardType> OnZeroTriggerEnterEvent;

    // Called by the carrying tile in every frame in which the selected zero stands on it.
    void Show() override;
    // When the stage is shown: a hazard that came on in an earlier play is off again.
    virtual void ResetForPlay();
    // A contact with the hazard's trigger, reported by the hazard itself or by its dangerous part.
    void OnHazardTriggerEnter(const engine::Collider& other);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

// On the dangerous part of a hazard whose controller sits on another object: passes the part's trigger
// contacts on to the controller.
class HazardPartTrigger : public engine::Component {
public:
    HazardController* hazardController = nullptr;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
