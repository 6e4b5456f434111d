#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

// What a player sounds like; copied as a whole when one player is made like another.
struct AudioPlayerSettings {
    float volume = 1.0f;  // 0…1.
    bool mute = false;    // A muted player goes on playing, silently.
    bool loop = false;
};

enum class PlaybackState { Stopped, Playing, Paused };

// A sound source on an object: it holds one clip and plays it. Its playing time runs with the game clock,
// so a clip ends (IsPlaying turns false) when its length has passed in game time, headless as well; the
// front end plays the sound itself from this state. Switching the object off stops the player.
class AudioPlayer : public Component {
public:
    AudioPlayerSettings settings;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // Gives the player a clip; it stops what it was playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    // Plays the clip from its start.
    void Play();
    void Pause();
    // Goes on from where it was paused.
    void UnPause();
    void Stop();

    // Playing, and (unless looping) not yet at the clip's end.
    bool IsPlaying() const;
    PlaybackState State() const;
    // Seconds into the clip.
    float PlaybackTime() const;
    // Counts every Play, so the front end can tell a restart from a clip that goes on.
    std::uint64_t PlayCount() const { return playCount_; }

protected:
    void OnDisable() override { Stop(); }

private:
    // Game seconds played since the last Play, through pauses.
    float Elapsed() const;

    std::shared_ptr<const AudioClip> clip_;
    PlaybackState state_ = PlaybackState::Stopped;
    float startedAt_ = 0.0f;     // Game time when the playing stretch began.
    float playedBefore_ = 0.0f;  // Seconds played before the playing stretch began.
    std::uint64_t playCount_ = 0;
};

}  // namespace engine
