#pragma once

#include <string>

#include "engine/events/event.h"

// What a zero asks of the sound-effect layer: play a clip from its start, or pause the player that holds it.
struct ZeroSoundRequest {
    enum class Action { Play, Pause };
    Action action = Action::Play;
    std::string clipName;

    bool operator==(const ZeroSoundRequest&) const = default;
};

// The one way the zeros reach the audio system: every sound of a zero, its movement and its effects, is
// raised here by clip name ("Whip", "IceCrack", ...), and whoever plays the game's sound effects listens.
// With nobody listening a request plays nothing.
class ZeroSounds {
public:
    ZeroSounds() = delete;

    static inline engine::Event<ZeroSounds, const ZeroSoundRequest&> RequestEvent;

    static void Play(const std::string& clipName);
    static void Pause(const std::string& clipName);
};
