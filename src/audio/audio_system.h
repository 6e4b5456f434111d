#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/audio_layer_id.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/deferred_clips.h"
#include "services/player_settings_data.h"
#include "ui/singleton_base_behaviour.h"

// Every sound of the game. Callers name a clip and a layer; the clip plays on a free player of that layer,
// and a layer whose players are all busy gets one more. The music layer plays the music clips one after
// another in random order, every clip once before any is heard again, for as long as the game runs.
// Muting a layer silences its players without stopping them.
class AudioSystem : public SingletonBaseBehaviour<AudioSystem> {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // The players of each layer, at least one each; the lists only grow.
    std::vector<engine::AudioPlayer*> musicSources;
    std::vector<engine::AudioPlayer*> sfxSources;
    std::vector<Clip> musicClips;
    std::vector<Clip> sfxClips;
    // The music clips already heard in the current round of the shuffle.
    std::vector<std::string> playedClips;

    // The sound effects the game plays by name; each one is expected among the clips.
    static const std::vector<std::string_view>& SoundEffectNames();

    // Reads the music from `soundsFolder`/Music and the sound effects from `soundsFolder`/SFX of the assets.
    // Every expected sound effect that is not there is logged by name; the game plays on without it. The
    // music is decoded over the frames that follow, a few seconds of it a frame, so that minutes of it
    // do not hold up the start; a piece played before its turn is decoded when it is played.
    void LoadClips(const std::filesystem::path& soundsFolder);

    using SingletonBaseBehaviour<AudioSystem>::Init;
    // The switches of both layers from the settings, then the music if it is on.
    void Init(const PlayerSettingsData& playerSettingsData);

    // The named clip, looked up among the sound effects and then the music whatever the layer, on a free
    // player of the layer. A name that matches no clip plays nothing.
    void Play(std::string_view clipName, AudioLayerID audioLayerID);
    void Play(const Clip& audioClip, AudioLayerID audioLayerID);
    // Gives the player the clip and plays it from the start.
    void Play(const Clip& audioClip, engine::AudioPlayer& audioSource);
    // Pauses the first player of the layer that holds a clip of that name. A paused player is not resumed:
    // it is free for the next sound.
    void Pause(std::string_view audioClipID, AudioLayerID audioLayerID);

    // Starts a music clip not yet heard in this round, unless music is already playing.
    void PlayRandomMusicClip();

    void SetMusicActive(bool state);
    void SetSFXActive(bool state);

private:
    Clip FindClip(std::string_view clipName) const;
    std::vector<engine::AudioPlayer*>& Sources(AudioLayerID audioLayerID);
    // The first player of the layer that is not playing (a paused one counts as free), or a new one made
    // like the layer's first player, mute state included.
    engine::AudioPlayer& FreeSource(AudioLayerID audioLayerID);
    // Checks the player once a frame and starts the next clip once this one is over.
    engine::Routine WaitForMusicToFinish(engine::AudioPlayer& audioSource);
    engine::Routine DecodeMusicAhead();
    // Puts the music decoded so far in the place of its headers in `musicClips`.
    void TakeDecodedMusic();

    engine::DeferredClips music_;
};
