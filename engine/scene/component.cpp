#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }
Scene& Component::GetScene() const { return gameObject_->GetScene(); }
const FrameClock& Component::Time() const { return gameObject_->GetScene().Clock(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!enabled_) {
        Log::Error("A routine cannot start on \"" + gameObject_->Name() + "\": the object is inactive.");
        return {};
    }
    return GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetScene().Routines().Stop(handle); }
void Component::StopAllRoutines() { GetScene().Routines().StopAll(*this); }

void Component::LeavesEmpty(FrameHook hook) {
    emptyHooks_ |= Bit(hook);
    GetScene().NoteTreeChanged();
}

}  // namespace engine
