#include "platform/main_thread_queue_pump.h"

#include "platform/game_backend.h"
#include "platform/main_thread_queue.h"

MainThreadQueuePump::MainThreadQueuePump(engine::Scene& scene) : scene_(scene) {
    // After this frame's input, before its Update hooks: a reply is in place when the states look.
    scene_.AddSystem(engine::FramePhase::Replies, *this);
}

MainThreadQueuePump::~MainThreadQueuePump() { scene_.RemoveSystem(*this); }

void MainThreadQueuePump::Step(engine::Scene& scene) {
    MainThreadQueue::Main().Drain();
    GameBackend::Instance().OnFrame(scene.Clock().deltaTime);
}
