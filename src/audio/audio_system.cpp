#include "audio/audio_system.h"

#include <algorithm>

#include "engine/app/random.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace {

bool HoldsClipNamed(const engine::AudioPlayer& player, std::string_view name) {
    return player.Clip() && player.Clip()->name == name;
}

}  // namespace

const std::vector<std::string_view>& AudioSystem::SoundEffectNames() {
    static const std::vector<std::string_view> names = {
        "RopePull",     "WoodKnock",     "PopMouth",    "OSBatteryLow",   "DoorClose",
        "BellElevator", "ColaIntoGlass", "CanSodaOpen", "GameShowBuzzer", "Whip",
        "MotorMachine", "Bite",          "IceDrop",     "IceCrack",       "IceBreak",
    };
    return names;
}

void AudioSystem::LoadClips(const std::filesystem::path& soundsFolder) {
    music_ = engine::DeferredClips::Open(soundsFolder / "Music");
    musicClips = music_.Clips();
    (void)StartRoutine(DecodeMusicAhead());
    sfxClips = engine::LoadClips(soundsFolder / "SFX");
    if (musicClips.empty())
        engine::Log::Error("There is no music in " + (soundsFolder / "Music").string() + ".");
    for (std::string_view name : SoundEffectNames()) {
        if (!FindClip(name))
            engine::Log::Error("The sound \"" + std::string(name) + "\" is missing from " +
                               (soundsFolder / "SFX").string() + ".");
    }
}

void AudioSystem::Init(const PlayerSettingsData& playerSettingsData) {
    SetMusicActive(playerSettingsData.musicIsActive);
    SetSFXActive(playerSettingsData.sfxAreActive);
    if (playerSettingsData.musicIsActive) PlayRandomMusicClip();
}

AudioSystem::Clip AudioSystem::FindClip(std::string_view clipName) const {
    for (const auto* clips : {&sfxClips, &musicClips}) {
        const auto found = std::find_if(clips->begin(), clips->end(),
                                        [&](const Clip& clip) { return clip && clip->name == clipName; });
        if (found != clips->end()) return *found;
    }
    return nullptr;
}

std::vector<engine::AudioPlayer*>& AudioSystem::Sources(AudioLayerID audioLayerID) {
    return audioLayerID == AudioLayerID::Music ? musicSources : sfxSources;
}

engine::AudioPlayer& AudioSystem::FreeSource(AudioLayerID audioLayerID) {
    std::vector<engine::AudioPlayer*>& sources = Sources(audioLayerID);
    for (engine::AudioPlayer* source : sources)
        if (source && !source->IsPlaying()) return *source;

    const char* layerName = audioLayerID == AudioLayerID::Music ? "Music" : "SFX";
    engine::GameObject& holder =
        GetGameObject().CreateChild(std::string(layerName) + " Source " + std::to_string(sources.size() + 1));
    auto& source = holder.AddComponent<engine::AudioPlayer>();
    const auto model = std::find_if(sources.begin(), sources.end(), [](auto* player) { return player; });
    if (model != sources.end()) source.settings = (*model)->settings;
    sources.push_back(&source);
    return source;
}

void AudioSystem::Play(std::string_view clipName, AudioLayerID audioLayerID) {
    const Clip clip = FindClip(clipName);
    if (!clip) return;
    Play(clip, FreeSource(audioLayerID));
}

void AudioSystem::Play(const Clip& audioClip, AudioLayerID audioLayerID) {
    if (audioClip) Play(audioClip->name, audioLayerID);
}

void AudioSystem::Play(const Clip& audioClip, engine::AudioPlayer& audioSource) {
    const Clip whole = music_.Whole(audioClip);
    if (whole != audioClip) TakeDecodedMusic();
    audioSource.SetClip(whole);
    audioSource.Play();
}

void AudioSystem::Pause(std::string_view audioClipID, AudioLayerID audioLayerID) {
    for (engine::AudioPlayer* source : Sources(audioLayerID)) {
        if (source && HoldsClipNamed(*source, audioClipID)) {
            source->Pause();
            return;
        }
    }
}

void AudioSystem::PlayRandomMusicClip() {
    const auto playing = [](const engine::AudioPlayer* source) { return source && source->IsPlaying(); };
    if (std::any_of(musicSources.begin(), musicSources.end(), playing)) return;
    if (musicClips.empty()) return;
    engine::AudioPlayer& source = FreeSource(AudioLayerID::Music);

    const auto unheardClips = [this] {
        std::vector<Clip> unheard;
        for (const Clip& clip : musicClips)
            if (clip && std::find(playedClips.begin(), playedClips.end(), clip->name) == playedClips.end())
                unheard.push_back(clip);
        return unheard;
    };
    if (playedClips.size() >= musicClips.size()) playedClips.clear();
    std::vector<Clip> unheard = unheardClips();
    // Two clips of one name count as one: once both are heard, the round is over even with names to spare.
    if (unheard.empty()) {
        playedClips.clear();
        unheard = unheardClips();
        if (unheard.empty()) return;
    }
    const Clip& chosen =
        unheard[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(unheard.size())))];
    playedClips.push_back(chosen->name);

    if (!source.IsPlaying()) Play(chosen, source);
    (void)StartRoutine(WaitForMusicToFinish(source));
}

engine::Routine AudioSystem::WaitForMusicToFinish(engine::AudioPlayer& audioSource) {
    // Checked from the next frame on: a clip that cannot play would otherwise start the next one at once,
    // again and again, within this call.
    while (true) {
        co_await engine::WaitFrame{};
        if (!audioSource.IsPlaying() || !audioSource.IsEnabled()) {
            PlayRandomMusicClip();
            co_return;
        }
    }
}

engine::Routine AudioSystem::DecodeMusicAhead() {
    // Two seconds of sound a frame: about a millisecond's work, so the three minutes of music are ready
    // a couple of seconds after the start.
    constexpr std::size_t kFramesAFrame = 44100;
    co_await engine::WaitFrame{};  // From the first frame on: loading decodes nothing.
    while (music_.DecodeSome(kFramesAFrame)) {
        TakeDecodedMusic();
        co_await engine::WaitFrame{};
    }
    TakeDecodedMusic();
}

void AudioSystem::TakeDecodedMusic() {
    for (Clip& clip : musicClips) clip = music_.Latest(clip);
}

void AudioSystem::SetMusicActive(bool state) {
    for (engine::AudioPlayer* source : musicSources)
        if (source) source->settings.mute = !state;
}

void AudioSystem::SetSFXActive(bool state) {
    for (engine::AudioPlayer* source : sfxSources)
        if (source) source->settings.mute = !state;
}
