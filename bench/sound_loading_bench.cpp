// Reading and decoding the shipped sounds, as the game does once when it starts: the Ogg Vorbis files are
// decoded whole by stb_vorbis, so this is the start-up's price for sounds that download small.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/audio_clip.h"

namespace {

void BM_LoadShippedSounds(benchmark::State& state, const std::string& folder) {
    double seconds = 0.0;
    for (auto _ : state) {
        const auto clips = engine::LoadClips(folder);
        if (clips.empty()) {
            state.SkipWithError("no shipped sound reads");
            return;
        }
        seconds = 0.0;
        for (const auto& clip : clips) seconds += clip->length;
        benchmark::DoNotOptimize(clips.data());
    }
    state.counters["seconds of sound"] = seconds;
}
BENCHMARK_CAPTURE(BM_LoadShippedSounds, Effects, std::string("Sounds/SFX"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadShippedSounds, Music, std::string("Sounds/Music"))->Unit(benchmark::kMillisecond);

}  // namespace
