#include "input/billboard_behaviour.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

void BillboardBehaviour::Awake() {
    if (!target) target = engine::FindMainCamera(GetScene());
}

void BillboardBehaviour::Update() {
    if (const engine::Camera* camera = target.Get())
        GetTransform().LookAt(camera->GetTransform().Position() + offset, {0.0f, 1.0f, 0.0f});
}
