#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

#include "engine/scene/scene.h"
#include "platform/server_url.h"
#include "scene/scenario.h"

struct SimulatorOptions {
    // Game seconds per frame.
    float deltaTime = 1.0f / 60.0f;
    // The player's data folder, with the embedded backend's store. Empty: a fresh temporary folder,
    // removed after the run.
    std::filesystem::path dataDirectory;
    // Called after every step with the scene as the step left it (thaw-sim --render draws it; a benchmark
    // runs frames of it).
    std::function<void(engine::Scene& scene, std::size_t step)> afterStep;
    // A game server to play on instead of the embedded backend; the simulator reads the store through it.
    std::optional<ServerUrl> server;
};

// Runs the real game, headless, through a scenario: writes one JSON line per step to `lines` and what went
// wrong to `messages`. Returns the exit status: 0 when every step ran, 1 on a time-out or a scenario the
// game cannot run (the message names the step).
int RunScenario(const Scenario& scenario, const SimulatorOptions& options, std::ostream& lines,
                std::ostream& messages);
