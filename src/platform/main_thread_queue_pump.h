#pragma once

#include "engine/scene/scene.h"

// Drains the main-thread queue in every frame's input phase, so replies that arrived since the last frame
// are seen by this frame's hooks. The game controller must ask its scene for it at creation
// (`scene.Service<MainThreadQueuePump>()`); a test that drives a scene does the same. It also tells the
// game backend how much game time has passed (GameBackend::OnFrame), for the retries of unsent saves.
class MainThreadQueuePump : public engine::SceneService, public engine::FrameSystem {
public:
    explicit MainThreadQueuePump(engine::Scene& scene);
    ~MainThreadQueuePump() override;
    MainThreadQueuePump(const MainThreadQueuePump&) = delete;
    MainThreadQueuePump& operator=(const MainThreadQueuePump&) = delete;

    void Step(engine::Scene& scene) override;

private:
    engine::Scene& scene_;
};
