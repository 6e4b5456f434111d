#pragma once

#include <cstdint>

// The two layers of sound, each with its own players and its own switch in the settings.
enum class AudioLayerID : std::int32_t {
    Music = 0,
    SFX = 1,
};
