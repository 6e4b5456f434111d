#include "engine/audio/deferred_clips.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/assets/assets.h"
#include "engine/core/log.h"

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace engine {

// One Ogg Vorbis sound being decoded; the decoder reads from `bytes`, which it keeps until it is done.
struct DeferredClips::Pending {
    std::vector<unsigned char> bytes;
    stb_vorbis* decoder = nullptr;
    AudioClip clip;         // The samples so far.
    std::size_t index = 0;  // In `clips_`.

    ~Pending() { Close(); }
    void Close() {
        if (decoder != nullptr) stb_vorbis_close(decoder);
        decoder = nullptr;
        bytes = {};
    }
    // Decodes up to `frames` frames; true when the sound is all there.
    bool Decode(std::size_t frames) {
        const auto channels = static_cast<std::size_t>(clip.channels);
        std::vector<short> slice(4096 * channels);
        while (decoder != nullptr && frames > 0) {
            const std::size_t wanted = std::min<std::size_t>(frames, 4096);
            const int got = stb_vorbis_get_samples_short_interleaved(decoder, clip.channels, slice.data(),
                                                                     static_cast<int>(wanted * channels));
            if (got <= 0) {
                Close();
                break;
            }
            const auto count = static_cast<std::size_t>(got) * channels;
            for (std::size_t i = 0; i < count; ++i)
                clip.samples.push_back(static_cast<float>(slice[i]) / 32768.0f);
            frames -= static_cast<std::size_t>(got);
        }
        return decoder == nullptr;
    }
};

DeferredClips::DeferredClips() = default;
DeferredClips::~DeferredClips() = default;
DeferredClips::DeferredClips(DeferredClips&&) noexcept = default;
DeferredClips& DeferredClips::operator=(DeferredClips&&) noexcept = default;

DeferredClips DeferredClips::Open(const std::filesystem::path& folder) {
    DeferredClips opened;
    std::vector<std::filesystem::path> paths = Assets::ListFolder(folder, ".ogg");
    for (auto& path : Assets::ListFolder(folder, ".wav")) paths.push_back(std::move(path));
    std::sort(paths.begin(), paths.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    for (const auto& path : paths) {
        const bool ogg = path.extension() == ".ogg";
        auto bytes = Assets::ReadBytes(path);
        std::shared_ptr<const AudioClip> clip;
        if (bytes && !ogg) {
            if (auto whole = ReadWavClip(path.stem().string(), *bytes))
                clip = std::make_shared<const AudioClip>(std::move(*whole));
        } else if (bytes && !bytes->empty() && bytes->size() <= static_cast<std::size_t>(INT_MAX)) {
            auto pending = std::make_unique<Pending>();
            pending->bytes = std::move(*bytes);
            int error = 0;
            pending->decoder = stb_vorbis_open_memory(
                pending->bytes.data(), static_cast<int>(pending->bytes.size()), &error, nullptr);
            const stb_vorbis_info info =
                pending->decoder != nullptr ? stb_vorbis_get_info(pending->decoder) : stb_vorbis_info{};
            const unsigned int frames =
                pending->decoder != nullptr ? stb_vorbis_stream_length_in_samples(pending->decoder) : 0;
            if (frames > 0 && info.channels > 0 && info.sample_rate > 0) {
                AudioClip header;
                header.name = path.stem().string();
                header.channels = info.channels;
                header.frequency = static_cast<int>(info.sample_rate);
                header.length = static_cast<float>(static_cast<double>(frames) / info.sample_rate);
                pending->clip = header;
                pending->clip.samples.reserve(static_cast<std::size_t>(frames) *
                                              static_cast<std::size_t>(info.channels));
                pending->index = opened.clips_.size();
                clip = std::make_shared<const AudioClip>(std::move(header));
                opened.pending_.push_back(std::move(pending));
            }
        }
        if (!clip) {
            Log::Error("The sound " + (Assets::Root() / path).string() + " is not " +
                       (ogg ? "an Ogg Vorbis" : "a WAV") + " file that can be read.");
            continue;
        }
        opened.headers_.push_back(clip);
        opened.clips_.push_back(std::move(clip));
    }
    return opened;
}

bool DeferredClips::DecodeSome(std::size_t frames) {
    while (!pending_.empty() && frames > 0) {
        Pending& first = *pending_.front();
        const std::size_t before = first.clip.samples.size();
        const bool done = first.Decode(frames);
        frames -= std::min(
            frames, (first.clip.samples.size() - before) / static_cast<std::size_t>(first.clip.channels));
        if (!done) break;
        clips_[first.index] = std::make_shared<const AudioClip>(std::move(first.clip));
        pending_.erase(pending_.begin());
    }
    return !pending_.empty();
}

std::ptrdiff_t DeferredClips::IndexOf(const std::shared_ptr<const AudioClip>& clip) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clip != nullptr && (clips_[i] == clip || headers_[i] == clip))
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

std::shared_ptr<const AudioClip> DeferredClips::Whole(const std::shared_ptr<const AudioClip>& clip) {
    const std::ptrdiff_t index = IndexOf(clip);
    if (index < 0) return clip;
    const auto pending = std::find_if(pending_.begin(), pending_.end(), [&](const auto& p) {
        return p->index == static_cast<std::size_t>(index);
    });
    if (pending != pending_.end()) {
        (*pending)->Decode(SIZE_MAX);
        clips_[(*pending)->index] = std::make_shared<const AudioClip>(std::move((*pending)->clip));
        pending_.erase(pending);
    }
    return clips_[static_cast<std::size_t>(index)];
}

std::shared_ptr<const AudioClip> DeferredClips::Latest(const std::shared_ptr<const AudioClip>& clip) const {
    const std::ptrdiff_t index = IndexOf(clip);
    return index < 0 ? clip : clips_[static_cast<std::size_t>(index)];
}

}  // namespace engine
