#include "engine/audio/audio_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace engine {

void AudioPlayer::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioPlayer::Play() {
    if (!clip_) return;
    if (!IsEnabled()) {
        Log::Error("The sound \"" + clip_->name + "\" cannot play on \"" + GetGameObject().Name() +
                   "\": the object is inactive.");
        return;
    }
    state_ = PlaybackState::Playing;
    startedAt_ = Time().time;
    playedBefore_ = 0.0f;
    ++playCount_;
}

void AudioPlayer::Pause() {
    if (State() != PlaybackState::Playing) return;
    playedBefore_ = Elapsed();
    state_ = PlaybackState::Paused;
}

void AudioPlayer::UnPause() {
    if (state_ != PlaybackState::Paused || !IsEnabled()) return;
    startedAt_ = Time().time;
    state_ = PlaybackState::Playing;
}

void AudioPlayer::Stop() {
    state_ = PlaybackState::Stopped;
    playedBefore_ = 0.0f;
}

float AudioPlayer::Elapsed() const {
    if (state_ != PlaybackState::Playing) return playedBefore_;
    return playedBefore_ + (Time().time - startedAt_);
}

PlaybackState AudioPlayer::State() const {
    if (state_ == PlaybackState::Playing && !settings.loop && (!clip_ || Elapsed() >= clip_->length))
        return PlaybackState::Stopped;
    return state_;
}

bool AudioPlayer::IsPlaying() const { return State() == PlaybackState::Playing; }

float AudioPlayer::PlaybackTime() const {
    if (!clip_ || State() == PlaybackState::Stopped) return 0.0f;
    const float elapsed = Elapsed();
    if (settings.loop && clip_->length > 0.0f) return std::fmod(elapsed, clip_->length);
    return std::min(elapsed, clip_->length);
}

}  // namespace engine
