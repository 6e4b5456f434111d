#pragma once

#include <string>

#include "engine/effects/animation_player.h"
#include "engine/routines/routine.h"
#include "ui/base_behaviour.h"

// The faces of a zero; each name is also the animation state that shows it.
enum class ZeroFaceID {
    Idle = 0,
    Blink = 1,
    Alarm = 2,
};

// "Idle", "Blink", "Alarm"; "" for a value outside the enumeration.
std::string ToString(ZeroFaceID id);

// A zero's face: picks the face by name and blinks now and then, every one to four whole seconds.
// The face's animation returns from a blink to its resting face by itself.
class ZeroFaceController : public BaseBehaviour {
public:
    // Ends hidden, with the animation player of its own object at hand.
    void Init() override;
    // Shows the resting face and starts blinking anew; called at every spawn.
    void Show() override;
    // Does nothing while the face is hidden. Hiding the face (or the zero) ends its blinking.
    void Play(ZeroFaceID zeroFaceID);

    engine::AnimationPlayer* anim = nullptr;

private:
    engine::Routine BlinkRoutine();

    engine::RoutineHandle blinkRoutine;
};
