#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::uint32_t Read32(const unsigned char* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
std::uint16_t Read16(const unsigned char* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

float SampleAt(const unsigned char* at, int bits, bool isFloat) {
    if (isFloat) {
        const std::uint32_t raw = Read32(at);
        float value = 0.0f;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
    switch (bits) {
        case 8:
            return (static_cast<float>(at[0]) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<std::int16_t>(Read16(at))) / 32768.0f;
        case 24: {
            std::int32_t value = at[0] | at[1] << 8 | at[2] << 16;
            if (value & 0x800000) value -= 0x1000000;
            return static_cast<float>(value) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<std::int32_t>(Read32(at))) / 2147483648.0f;
    }
}

}  // namespace

std::optional<AudioClip> ReadWavClip(const std::string& name, const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    int format = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    // Chunks follow one another, each with its tag and size; odd sizes are padded to even.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        const std::size_t size = Read32(chunk + 4);
        const std::size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && size <= available) {
            format = Read16(chunk + 8);
            channels = Read16(chunk + 10);
            frequency = static_cast<int>(Read32(chunk + 12));
            bits = Read16(chunk + 22);
            if (format == 0xFFFE && size >= 40) format = Read16(chunk + 32);  // Extensible: the real format.
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min(size, available);  // A file cut short keeps what it has.
        }
        if (size > available) break;
        at += 8 + size + (size & 1u);
    }
    const bool isFloat = format == 3;
    const bool known =
        (format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) || (isFloat && bits == 32);
    if (!known || data == nullptr || channels <= 0 || frequency <= 0) return std::nullopt;

    const std::size_t sampleBytes = static_cast<std::size_t>(bits / 8);
    const std::size_t frames = dataSize / (sampleBytes * static_cast<std::size_t>(channels));
    AudioClip clip;
    clip.name = name;
    clip.channels = channels;
    clip.frequency = frequency;
    clip.length = static_cast<float>(static_cast<double>(frames) / frequency);
    clip.samples.reserve(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels); ++i)
        clip.samples.push_back(SampleAt(data + i * sampleBytes, bits, isFloat));
    return clip;
}

std::vector<std::shared_ptr<const AudioClip>> LoadClips(const std::filesystem::path& folder) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    std::vector<std::filesystem::path> paths = Assets::ListFolder(folder, ".ogg");
    for (auto& path : Assets::ListFolder(folder, ".wav")) paths.push_back(std::move(path));
    std::sort(paths.begin(), paths.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    for (const auto& path : paths) {
        const bool ogg = path.extension() == ".ogg";
        const auto bytes = Assets::ReadBytes(path);
        auto clip = !bytes ? std::nullopt
                    : ogg  ? ReadOggClip(path.stem().string(), *bytes)
                           : ReadWavClip(path.stem().string(), *bytes);
        if (!clip) {
            Log::Error("The sound " + (Assets::Root() / path).string() + " is not " +
                       (ogg ? "an Ogg Vorbis" : "a WAV") + " file that can be read.");
            continue;
        }
        clips.push_back(std::make_shared<const AudioClip>(std::move(*clip)));
    }
    return clips;
}

}  // namespace engine
