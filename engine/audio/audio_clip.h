#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A sound, known by its asset name. The samples are kept when the clip was read from a file (interleaved,
// −1…1); a clip made in code may have only a name and a length.
struct AudioClip {
    std::string name;
    float length = 0.0f;  // Seconds.
    int frequency = 44100;
    int channels = 1;
    std::vector<float> samples;
};

// A clip from a PCM WAV file (8, 16, 24 or 32 bits, or 32-bit floats), named after the file without its
// extension; none when the file cannot be read or is no such WAV file.
std::optional<AudioClip> ReadWavClip(const std::string& name, const std::vector<unsigned char>& bytes);

// A clip from an Ogg Vorbis file, decoded whole by stb_vorbis; none when the bytes are no such file.
std::optional<AudioClip> ReadOggClip(const std::string& name, const std::vector<unsigned char>& bytes);

// Every ".ogg" and ".wav" clip of an asset folder, in file-name order. Files that cannot be read are
// logged with their path and left out.
std::vector<std::shared_ptr<const AudioClip>> LoadClips(const std::filesystem::path& folder);

}  // namespace engine
