#pragma once

#include <string>

#include "engine/events/event.h"

// The sounds of the board, asked for by clip name for the sound-effect layer. The audio system listens
// to SFXEvent and plays the clip; with nobody listening, a request is simply not heard.
class BoardSounds {
public:
    BoardSounds() = delete;

    static inline engine::Event<BoardSounds, std::string> SFXEvent;

    static void PlaySFX(const std::string& clipName) { SFXEvent.Raise(clipName); }
};
