#include "platform/main_thread_queue_pump.h"

#include "platform/game_backend.h"
#include "platform/main_thread_queue.h"

MainThreadQueuePump::MainThreadQueuePump(engine::Scene& scene) : scene_(scene) {
    // In the input phase, so a reply is in place before this frame's Update hooks run.
    scene_.AddSystem(engine::FramePhase::Input, *this);
}

MainThreadQueuePump::~MainThreadQueuePump() { scene_.RemoveSystem(*this); }

void MainThreadQueuePump::Step(engine::Scene& scene) {
    MainThreadQueue::Main().Drain();
    GameBackend::Instance().OnFrame(scene.Clock().deltaTime);
}
