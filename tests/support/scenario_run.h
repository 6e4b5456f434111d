#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "scene/scenario.h"
#include "scene/simulator.h"

// A scenario played by the simulator, as the tests read it: the lines of its steps, its exit status and
// its messages.
struct ScenarioRun {
    int status = -1;
    std::vector<nlohmann::json> lines;
    std::string messages;
    // What the run's `look` saw in the scene after each step.
    std::vector<nlohmann::json> looks;

    const nlohmann::json& Line(std::size_t step) const { return lines.at(step); }
    const nlohmann::json& Last() const { return lines.back(); }
};

// Plays `scenarioText` in a fresh data folder (or in `dataDirectory`). Each run is a process of its own, as
// it is for thaw-sim: a run starts from the game's pristine statics (its configuration, its caches, a quit
// asked for by an earlier run) whatever the tests before it did. A scenario that does not parse fails the
// test.
// With `server`, the game plays on that game server instead of the embedded backend. `look`, when given,
// is asked after every step what the scene shows, in the run's own process. `afterStep` runs there too
// (SimulatorOptions::afterStep): what it finds has to reach the test some other way, a file say.
inline ScenarioRun PlayScenario(const std::string& scenarioText,
                                const std::filesystem::path& dataDirectory = {},
                                const std::optional<ServerUrl>& server = std::nullopt,
                                const std::function<nlohmann::json(const engine::Scene&)>& look = {},
                                const std::function<void(engine::Scene&, std::size_t)>& afterStep = {}) {
    ScenarioRun run;
    const ScenarioParse parse = ParseScenario(scenarioText);
    EXPECT_EQ(parse.error, "");
    if (!parse.scenario) return run;

    int channel[2];
    if (pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe for the simulator";
        return run;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // The tests play on an English device; a scenario that wants another language stores it.
        setenv("LANGUAGE", "en", 1);
        SimulatorOptions options;
        options.dataDirectory = dataDirectory;
        options.server = server;
        nlohmann::json looks = nlohmann::json::array();
        options.afterStep = [&](engine::Scene& scene, std::size_t step) {
            if (look) looks.push_back(look(scene));
            if (afterStep) afterStep(scene, step);
        };
        std::ostringstream lines;
        std::ostringstream messages;
        const int status = RunScenario(*parse.scenario, options, lines, messages);
        const std::string report = nlohmann::json{
            {"status", status},
            {"lines", lines.str()},
            {"messages", messages.str()},
            {"looks", looks}}.dump();
        for (std::size_t written = 0; written < report.size();) {
            const ssize_t n = write(channel[1], report.data() + written, report.size() - written);
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        close(channel[1]);
        _exit(0);
    }
    close(channel[1]);
    std::string report;
    char buffer[65536];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    int waitStatus = 0;
    waitpid(child, &waitStatus, 0);
    if (report.empty()) {
        ADD_FAILURE() << "the simulator ended without a report (wait status " << waitStatus << ")";
        return run;
    }
    const nlohmann::json parsed = nlohmann::json::parse(report);
    run.status = parsed["status"].get<int>();
    run.messages = parsed["messages"].get<std::string>();
    for (const nlohmann::json& seen : parsed["looks"]) run.looks.push_back(seen);
    std::istringstream reader(parsed["lines"].get<std::string>());
    for (std::string line; std::getline(reader, line);) run.lines.push_back(nlohmann::json::parse(line));
    return run;
}

// The stored progression of a line, read back as JSON; null when none is stored.
inline nlohmann::json StoredProgression(const nlohmann::json& line) {
    const nlohmann::json& stored = line["player"]["stored"]["ProgressionData"];
    return stored.is_string() ? nlohmann::json::parse(stored.get<std::string>()) : nlohmann::json();
}

inline nlohmann::json StoredUserData(const nlohmann::json& line) {
    const nlohmann::json& stored = line["player"]["stored"]["UserData"];
    return stored.is_string() ? nlohmann::json::parse(stored.get<std::string>()) : nlohmann::json();
}

// Whether an object of that name is shown: it and every object above it switched on.
inline bool IsShown(const engine::GameObject& object, const std::string& name) {
    if (!object.ActiveSelf()) return false;
    if (object.Name() == name) return true;
    for (const auto& child : object.Children())
        if (IsShown(*child, name)) return true;
    return false;
}

inline bool IsShown(const engine::Scene& scene, const std::string& name) {
    for (const auto& root : scene.Roots())
        if (IsShown(*root, name)) return true;
    return false;
}
