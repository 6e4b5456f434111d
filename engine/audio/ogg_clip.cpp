// The Ogg Vorbis reader: stb_vorbis, compiled here, so that every platform decodes its sounds the same way.
#include <climits>
#include <cstdlib>

#include "engine/audio/audio_clip.h"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace engine {

std::optional<AudioClip> ReadOggClip(const std::string& name, const std::vector<unsigned char>& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    int channels = 0;
    int frequency = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels,
                                                &frequency, &decoded);
    if (frames < 0 || decoded == nullptr || channels <= 0 || frequency <= 0) {
        std::free(decoded);
        return std::nullopt;
    }
    AudioClip clip;
    clip.name = name;
    clip.channels = channels;
    clip.frequency = frequency;
    clip.length = static_cast<float>(static_cast<double>(frames) / frequency);
    const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    clip.samples.reserve(count);
    for (std::size_t i = 0; i < count; ++i) clip.samples.push_back(static_cast<float>(decoded[i]) / 32768.0f);
    std::free(decoded);
    return clip;
}

}  // namespace engine
