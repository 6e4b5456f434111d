// thaw-sim: runs the real game headless through a scenario and prints one JSON line per step
// (docs/simulator.md).
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "platform/server_url.h"
#include "scene/scenario.h"
#include "scene/simulator.h"

namespace {

constexpr const char* kUsage =
    "usage: thaw-sim [--dt SECONDS] [--data DIR] [--log FILE] [--server URL] SCENARIO.json\n";

std::optional<std::string> ReadAll(const std::string& path) {
    if (path == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    SimulatorOptions options;
    std::optional<std::string> scenarioPath;
    std::optional<std::string> serverAddress;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--dt" && hasValue) {
            char* end = nullptr;
            options.deltaTime = std::strtof(argv[++i], &end);
            if (*end != '\0' || !(options.deltaTime > 0.0f) || options.deltaTime > 1.0f) {
                std::cerr << "thaw-sim: --dt must be a number of seconds above 0 and at most 1\n";
                return 2;
            }
        } else if (argument == "--data" && hasValue) {
            options.dataDirectory = argv[++i];
        } else if (argument == "--server" && hasValue) {
            serverAddress = argv[++i];
        } else if (argument == "--log" && hasValue) {
            engine::Log::AddFileSink(argv[++i]);
        } else if (argument == "--help" || argument == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (!scenarioPath && (argument == "-" || !argument.starts_with("--"))) {
            scenarioPath = std::string(argument);
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (!scenarioPath) {
        std::cerr << kUsage;
        return 2;
    }
    const ServerUrlParse server = ChosenServer(serverAddress);
    if (!server.error.empty()) {
        std::cerr << "thaw-sim: " << server.error << "\n";
        return 2;
    }
    options.server = server.url;
    const std::optional<std::string> text = ReadAll(*scenarioPath);
    if (!text) {
        std::cerr << "thaw-sim: cannot read " << *scenarioPath << "\n";
        return 1;
    }
    const ScenarioParse parse = ParseScenario(*text);
    if (!parse.scenario) {
        std::cerr << "thaw-sim: " << *scenarioPath << ": " << parse.error << "\n";
        return 1;
    }
    std::ostringstream messages;
    const int status = RunScenario(*parse.scenario, options, std::cout, messages);
    if (!messages.str().empty()) std::cerr << "thaw-sim: " << *scenarioPath << ": " << messages.str();
    return status;
}
