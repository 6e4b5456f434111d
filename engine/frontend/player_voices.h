#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/audio/audio_player.h"
#include "engine/frontend/audio_mixer.h"

namespace engine {
class Scene;
}

namespace engine::frontend {

// Keeps one mixer voice for every audio player of a scene in step with what the player says: a player
// that plays is heard from its playing time, a rise of its play count starts the clip over, a pause holds
// the voice, a stop (or the player's object switched off) ends it; loop, volume and mute follow the
// player's settings. A muted player goes on, silently, so that unmuting picks it up where it has got to.
class PlayerVoices {
public:
    // Call once a frame, after the frame has run, with the mixer's lock held.
    void Sync(const Scene& scene, AudioMixer& mixer);

private:
    struct Tracked {
        std::weak_ptr<Component*> alive;  // Tells a player that is gone from one made at its address.
        AudioMixer::VoiceId voice = 0;
        std::uint64_t playCount = 0;
        bool heard = false;  // A voice was started for this play count.
        bool seen = false;   // Still in the scene at this sync.
    };

    void SyncPlayer(const AudioPlayer& player, Tracked& tracked, AudioMixer& mixer);

    std::unordered_map<const AudioPlayer*, Tracked> players_;
    AudioMixer::VoiceId nextVoice_ = 1;
};

}  // namespace engine::frontend
