// Thaw's executable. Until the desktop front end lands it runs the game core headless for a few seconds:
// a scene, a frame loop at 60 frames a second and a state machine that thaws a block of ice.
#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "flow/base_behaviour_state_machine.h"

namespace {

class IceBlock : public BaseBehaviourStateMachine {};

class Melted : public BaseBehaviourStateController {
public:
    void Enter() override {
        engine::Log::Info("The ice has melted after " + std::to_string(Time().time) + " s.");
    }
};

class Melting : public BaseBehaviourStateController {
public:
    void Enter() override {
        engine::Log::Info("The ice starts to melt.");
        WithDelay([this] { GetGameObject().GetComponent<IceBlock>()->To<Melted>(); }, 2.0f);
    }
};

}  // namespace

int main() {
    engine::Scene scene;
    auto& block = scene.CreateObject("IceBlock").AddComponent<IceBlock>();
    block.To<Melting>();
    for (int frame = 0; frame < 180; ++frame) scene.AdvanceFrame(1.0f / 60.0f);
    return 0;
}
