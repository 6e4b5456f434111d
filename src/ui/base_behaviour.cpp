#include "ui/base_behaviour.h"

#include "engine/scene/game_object.h"

namespace {
engine::Routine DelayedCall(std::function<void()> action, float time) {
    co_await engine::WaitSeconds{time};
    action();
}
}  // namespace

bool BaseBehaviour::IsActive() const { return GetGameObject().ActiveInHierarchy(); }

void BaseBehaviour::Init() {
    GetGameObject().SetActive(true);
    GetGameObject().SetActive(false);
}

void BaseBehaviour::Show() { GetGameObject().SetActive(true); }
void BaseBehaviour::Hide() { GetGameObject().SetActive(false); }
void BaseBehaviour::SetActive(bool isActive) { GetGameObject().SetActive(isActive); }

void BaseBehaviour::WithDelay(std::function<void()> action, float time) {
    (void)StartRoutine(DelayedCall(std::move(action), time));
}
