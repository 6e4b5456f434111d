#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "audio/audio_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

// The scene's audio system with one sound-effect player and the named clips, for tests that look at
// which effects the game starts.
class CountedSoundEffects {
public:
    CountedSoundEffects(engine::Scene& scene, std::initializer_list<std::string> clipNames)
        : audio(scene.CreateObject("Audio").AddComponent<AudioSystem>()) {
        audio.sfxSources.push_back(
            &scene.CreateObject("SFX", &audio.GetGameObject()).AddComponent<engine::AudioPlayer>());
        for (const std::string& name : clipNames) {
            auto clip = std::make_shared<engine::AudioClip>();
            clip->name = name;
            clip->length = 0.5f;
            audio.sfxClips.push_back(clip);
        }
    }

    // How often the clip has started, on any sound-effect player.
    std::uint64_t Plays(const std::string& clipName) const {
        std::uint64_t count = 0;
        for (const engine::AudioPlayer* player : audio.sfxSources)
            if (player->Clip() && player->Clip()->name == clipName) count += player->PlayCount();
        return count;
    }

    AudioSystem& audio;
};
