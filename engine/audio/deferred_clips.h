#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// The Ogg Vorbis clips of an asset folder, known at once by their headers and decoded a slice at a time,
// so that minutes of music cost the start of the game nothing. A header is a clip with the name, length,
// rate and channels of the sound and no samples; it stands for the sound until the sound is decoded, and
// one asked for before its turn is decoded on the spot. WAV files are read whole at once.
class DeferredClips {
public:
    DeferredClips();
    ~DeferredClips();
    DeferredClips(DeferredClips&&) noexcept;
    DeferredClips& operator=(DeferredClips&&) noexcept;

    // Every ".ogg" and ".wav" file of the folder, in file-name order. Files that cannot be read are
    // logged with their path and left out.
    static DeferredClips Open(const std::filesystem::path& folder);

    // The clips in file-name order: decoded ones whole, the others by their headers.
    const std::vector<std::shared_ptr<const AudioClip>>& Clips() const { return clips_; }
    // Decodes up to `frames` more frames, the first clip first; true while anything is left to decode.
    bool DecodeSome(std::size_t frames);
    // The whole clip for one of `Clips()` or its header, decoding what is left of it now; any other clip
    // as it is.
    std::shared_ptr<const AudioClip> Whole(const std::shared_ptr<const AudioClip>& clip);
    // The clip as far as it is known: the whole one for the header of a clip decoded by now; any other
    // clip as it is.
    std::shared_ptr<const AudioClip> Latest(const std::shared_ptr<const AudioClip>& clip) const;

private:
    struct Pending;
    // Index of the clip for a header or a clip of `clips_`; none for any other clip.
    std::ptrdiff_t IndexOf(const std::shared_ptr<const AudioClip>& clip) const;

    std::vector<std::shared_ptr<const AudioClip>> clips_;
    std::vector<std::shared_ptr<const AudioClip>> headers_;  // As first opened, in the order of `clips_`.
    std::vector<std::unique_ptr<Pending>> pending_;          // In the order of `clips_`.
};

}  // namespace engine
