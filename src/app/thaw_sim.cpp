// thaw-sim: runs the real game headless through a scenario and prints one JSON line per step
// (docs/simulator.md); with --render it also draws the scene after every step into a PNG.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#ifdef THAW_SIM_RENDERS
#include "engine/frontend/renderer.h"
#include "engine/frontend/window.h"
#endif
#include "platform/server_url.h"
#include "scene/scenario.h"
#include "scene/simulator.h"
#include "size_option.h"

namespace {

constexpr const char* kUsage =
    "usage: thaw-sim [--dt SECONDS] [--data DIR] [--log FILE] [--server URL] [--render DIR [--size WxH]]\n"
    "                SCENARIO.json\n"
    "  SCENARIO.json  the scenario to play (docs/simulator.md); - reads it from standard input\n"
    "  --dt SECONDS   game seconds per frame, above 0 and at most 1; 1/60 unless given\n"
    "  --data DIR     the player's data folder, kept after the run; a fresh one removed afterwards\n"
    "                 unless given\n"
    "  --log FILE     also write every log line of the game to FILE\n"
    "  --server URL   play on the game server at URL instead of the embedded backend (also THAW_SERVER)\n"
    "  --render DIR   after every step, write the picture of the game to DIR/step-NNN.png (needs a display,\n"
    "                 or xvfb-run); --size is the picture's size in pixels, 720x1280 unless given\n"
    "Prints one JSON line after every step; exits 0 when every step ran, 1 when one failed or the\n"
    "scenario cannot be run, 2 for a bad command line.\n";

#ifdef THAW_SIM_RENDERS
// The picture of a step: "step-007.png".
std::string StepFileName(std::size_t step) {
    char name[32];
    std::snprintf(name, sizeof name, "step-%03zu.png", step);
    return name;
}
#endif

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
    std::optional<std::filesystem::path> renderFolder;
    glm::ivec2 renderSize{720, 1280};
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
        } else if (argument == "--render" && hasValue) {
            renderFolder = argv[++i];
        } else if (argument == "--size" && hasValue) {
            if (!ReadPixelSize(argv[++i], 8192, renderSize)) {
                std::cerr
                    << "thaw-sim: --size must be WIDTHxHEIGHT in pixels, each 64 to 8192, such as 720x1280\n";
                return 2;
            }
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
    bool written = true;
#ifdef THAW_SIM_RENDERS
    // The window and the renderer outlive the run; the scene is made and ended inside it.
    std::unique_ptr<engine::frontend::Window> window;
    std::unique_ptr<engine::frontend::Renderer> renderer;
    if (renderFolder) {
        std::error_code error;
        std::filesystem::create_directories(*renderFolder, error);
        if (error) {
            std::cerr << "thaw-sim: cannot make " << renderFolder->string() << ": " << error.message()
                      << "\n";
            return 1;
        }
        engine::frontend::WindowSettings settings;
        settings.title = "thaw-sim";
        settings.width = renderSize.x;
        settings.height = renderSize.y;
        settings.hidden = true;
        settings.resizable = false;
        settings.vsync = false;
        std::string reason;
        window = engine::frontend::Window::Open(settings, reason);
        if (!window) {
            std::cerr << "thaw-sim: --render needs a display (" << reason
                      << "); without one: xvfb-run -a -s \"-screen 0 720x1280x24\" thaw-sim --render ...\n";
            return 1;
        }
        const glm::ivec2 size = window->DrawableSize();
        engine::Screen::Set({size.x, size.y, engine::Screen::Dpi()});
        engine::frontend::RendererSettings rendererSettings;
        rendererSettings.texturesFolder = engine::Assets::Root() / "Textures";
        renderer = std::make_unique<engine::frontend::Renderer>(rendererSettings);
        options.afterStep = [&](const engine::Scene& scene, std::size_t step) {
            const glm::ivec2 drawable = window->DrawableSize();
            renderer->DrawFrame(scene, drawable);
            const std::filesystem::path file = *renderFolder / StepFileName(step);
            if (!engine::frontend::WritePng(file, renderer->ReadFrame(drawable))) {
                if (written) std::cerr << "thaw-sim: cannot write " << file.string() << "\n";
                written = false;
            }
        };
    }
#else
    // The build for node has no window to draw in.
    if (renderFolder) {
        std::cerr << "thaw-sim: this build cannot --render; the native thaw-sim can\n";
        return 2;
    }
#endif
    std::ostringstream messages;
    const int status = RunScenario(*parse.scenario, options, std::cout, messages);
    if (!messages.str().empty()) std::cerr << "thaw-sim: " << *scenarioPath << ": " << messages.str();
    return status != 0 ? status : (written ? 0 : 1);
}
