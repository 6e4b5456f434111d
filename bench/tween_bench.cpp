// One frame of tweens at the pool sizes the game reserves: 500 single tweens and 50 sequences running.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Long enough that nothing ends, however many frames the benchmark runs.
constexpr float kForever = 1e7f;

// A board's worth of motion: slides, turns, pops, jumps and interface fades, all looping, plus two-step
// platform moves in sequences.
struct TweenLoad {
    engine::Scene scene;
    engine::Tweens& tweens = scene.Service<engine::Tweens>();
    std::vector<float> fills = std::vector<float>(50, 0.0f);

    TweenLoad() {
        tweens.Reserve(500, 50);
        for (int i = 0; i < 200; ++i) {
            engine::Transform& t = scene.CreateObject("slider").GetTransform();
            tweens.Move(t, {5.0f, 0.0f, static_cast<float>(i)}, 0.5f)
                .SetEase(engine::Ease::OutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
        for (int i = 0; i < 100; ++i) {
            engine::Transform& t = scene.CreateObject("turner").GetTransform();
            tweens.Rotate(t, {0.0f, 90.0f, 0.0f}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
        }
        for (int i = 0; i < 100; ++i) {
            engine::Transform& t = scene.CreateObject("popper").GetTransform();
            tweens.Scale(t, {1.2f, 1.2f, 1.2f}, 0.3f)
                .SetEase(engine::Ease::OutBack)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
        for (int i = 0; i < 50; ++i) {
            engine::GameObject& zero = scene.CreateObject("zero");
            engine::Transform& body = zero.CreateChild("body").GetTransform();
            tweens.PunchPosition(body, {0.0f, 0.3f, 0.0f}, 0.4f).SetLoops(-1);
        }
        for (float& fill : fills) {
            tweens
                .To(
                    &fill, [&fill] { return fill; }, [&fill](float v) { fill = v; }, 1.0f, 0.8f)
                .SetEase(engine::Ease::InOutQuad)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
        for (int i = 0; i < 50; ++i) {
            engine::Transform& t = scene.CreateObject("platform").GetTransform();
            engine::TweenHandle sequence = tweens.CreateSequence();
            sequence.Append(tweens.Move(t, {2.0f, 0.0f, 0.0f}, kForever))
                .Append(tweens.Move(t, {2.0f, 1.0f, 0.0f}, 0.5f));
        }
        // Every tween under way before the measured frames.
        scene.AdvanceFrame(kFrame);
    }
};

void BM_TweenUpdate_500Tweens50Sequences(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    TweenLoad load;
    for (auto _ : state) load.tweens.Update(kFrame);
    if (load.tweens.Count() != 550) state.SkipWithError("a tween ended during the benchmark");
}
BENCHMARK(BM_TweenUpdate_500Tweens50Sequences);

// The same load through a whole frame of its scene (600 objects, no components), for scale.
void BM_SceneFrame_500Tweens50Sequences(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    TweenLoad load;
    for (auto _ : state) load.scene.AdvanceFrame(kFrame);
}
BENCHMARK(BM_SceneFrame_500Tweens50Sequences);

}  // namespace
