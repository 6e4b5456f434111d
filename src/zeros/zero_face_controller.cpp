#include "zeros/zero_face_controller.h"

#include "engine/app/random.h"
#include "engine/scene/game_object.h"

std::string ToString(ZeroFaceID id) {
    switch (id) {
        case ZeroFaceID::Idle:
            return "Idle";
        case ZeroFaceID::Blink:
            return "Blink";
        case ZeroFaceID::Alarm:
            return "Alarm";
    }
    return "";
}

void ZeroFaceController::Init() {
    BaseBehaviour::Init();
    anim = GetGameObject().GetComponent<engine::AnimationPlayer>();
}

void ZeroFaceController::Show() {
    BaseBehaviour::Show();
    Play(ZeroFaceID::Idle);
    // A zero spawned again without being hidden keeps one rhythm of blinks, not two.
    StopRoutine(blinkRoutine);
    if (IsActive()) blinkRoutine = StartRoutine(BlinkRoutine());
}

void ZeroFaceController::Play(ZeroFaceID zeroFaceID) {
    if (!IsActive() || anim == nullptr) return;
    anim->Play(ToString(zeroFaceID));
}

engine::Routine ZeroFaceController::BlinkRoutine() {
    // The blink does not care which face shows: an alarmed zero still blinks when its wait runs out.
    while (IsActive()) {
        co_await engine::WaitSeconds{static_cast<float>(engine::Random::Range(1, 5))};
        Play(ZeroFaceID::Blink);
    }
}
