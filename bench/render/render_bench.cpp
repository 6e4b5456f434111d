// Times the drawing of a level with ten zeros in play: the 3D pass and the interface over it, at
// 720 x 1280, frame after frame as the game runs. Needs a display; on a machine without one:
//
//     LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 720x1280x24" build/release/bench/thaw_render_bench
//
// `--level N` draws the shipped level N (1 for the first) instead, its zeros waiting to be chosen, as
// tools/bench-web.sh measures the same level in a page.
//
// LP_NUM_THREADS bounds the software renderer's drawing threads; without it llvmpipe takes one per core,
// and the frame is some two to three times shorter on a machine of many cores.
//
// Prints the median, the 90th percentile and the mean time of a frame's drawing (up to the GPU having
// finished it), the frames a second of the whole frame (the game's frame and its drawing) and the process's
// peak memory, for docs/performance.md.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "engine/assets/assets.h"
#include "engine/core/screen.h"
#include "engine/frontend/renderer.h"
#include "engine/frontend/window.h"
#include "scene/scenario.h"
#include "scene/simulator.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// Five rows of two zeros each, over floor, heaters, arrows, safe and checkpoint tiles; the zeros do not
// melt, so the level stays in play for as long as the benchmark runs. After the start, one step a frame.
std::string TenZeroScenario(int frames) {
    std::string steps = R"({"until": "TitleState", "timeout": 3}, {"press": "Title.Play"},
        {"until": "ZeroSelectionState", "timeout": 5}, {"wait": 0.5}, {"tap": "Zero01"})";
    for (int i = 0; i < frames; ++i) steps += R"(, {"wait": 0.0166})";
    return R"({"titleData": {"heatRange": [0, 0]},
        "stage": ["|S.SH.E", "|S.S+.E", "|S.SO.E", "|S.SC.E", "|S.S>.E"], "steps": [)" +
           steps + "]}";
}

// The shipped level `number` from the title, its door passed; then one step a frame.
std::string LevelScenario(int number, int frames) {
    std::string steps = R"({"until": "TitleState", "timeout": 3}, {"press": "Title.Play"}, {"wait": 2.5})";
    for (int i = 0; i < frames; ++i) steps += R"(, {"wait": 0.0166})";
    return R"({"level": )" + std::to_string(number - 1) + R"(, "steps": [)" + steps + "]}";
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    int level = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--frames" && value > 0) {
            frames = value;
        } else if (option == "--level" && value > 0) {
            level = value;
        } else {
            std::cerr << "usage: thaw_render_bench [--frames N] [--level N]\n";
            return 2;
        }
    }
    if (argc % 2 == 0) {
        std::cerr << "usage: thaw_render_bench [--frames N] [--level N]\n";
        return 2;
    }
    constexpr std::size_t kFirstFrameStep = 5;

    engine::frontend::WindowSettings settings;
    settings.title = "thaw-render-bench";
    settings.width = kWidth;
    settings.height = kHeight;
    settings.hidden = true;
    settings.resizable = false;
    settings.vsync = false;
    std::string error;
    const auto window = engine::frontend::Window::Open(settings, error);
    if (!window) {
        std::cerr << "thaw_render_bench: no display (" << error << "); run it under xvfb-run\n";
        return 1;
    }
    engine::Screen::Set({kWidth, kHeight, 160.0f});
    engine::frontend::RendererSettings rendererSettings;
    rendererSettings.texturesFolder = engine::Assets::Root() / "Textures";
    engine::frontend::Renderer renderer(rendererSettings);

    const ScenarioParse parse =
        ParseScenario(level > 0 ? LevelScenario(level, frames) : TenZeroScenario(frames));
    if (!parse.scenario) {
        std::cerr << "thaw_render_bench: " << parse.error << "\n";
        return 1;
    }
    std::vector<double> milliseconds;
    milliseconds.reserve(static_cast<std::size_t>(frames));
    SimulatorOptions options;
    const std::size_t firstFrameStep = level > 0 ? 3 : kFirstFrameStep;
    std::chrono::steady_clock::time_point firstFrame;
    std::chrono::steady_clock::time_point lastFrame;
    options.afterStep = [&](const engine::Scene& scene, std::size_t step) {
        if (step < firstFrameStep) return;
        const auto start = std::chrono::steady_clock::now();
        if (step == firstFrameStep) firstFrame = start;
        renderer.DrawFrame(scene, {kWidth, kHeight});
        renderer.Finish();
        lastFrame = std::chrono::steady_clock::now();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(lastFrame - start).count());
    };
    std::ostringstream lines;
    std::ostringstream messages;
    if (RunScenario(*parse.scenario, options, lines, messages) != 0) {
        std::cerr << "thaw_render_bench: " << messages.str();
        return 1;
    }
    std::vector<double> sorted = milliseconds;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double p90 = sorted[sorted.size() * 9 / 10];
    const double mean =
        std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    const std::string what = level > 0 ? "level " + std::to_string(level) : "ten zeros in play";
    std::printf("frames %zu at %d x %d, %s\n", sorted.size(), kWidth, kHeight, what.c_str());
    std::printf("median %.2f ms (%.0f frames a second), 90th percentile %.2f ms, mean %.2f ms\n", median,
                1000.0 / median, p90, mean);
    // The game's frames between the drawings too (the simulator's own report of each step included).
    const double seconds = std::chrono::duration<double>(lastFrame - firstFrame).count();
    if (sorted.size() > 1 && seconds > 0.0)
        std::printf("whole frames, playing and drawing: %.0f a second\n",
                    static_cast<double>(sorted.size() - 1) / seconds);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
