#include "engine/frontend/player_voices.h"

#include <algorithm>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine::frontend {

void PlayerVoices::Sync(const Scene& scene, AudioMixer& mixer) {
    for (auto& [player, tracked] : players_) tracked.seen = false;

    std::vector<AudioPlayer*> found;
    for (const auto& root : scene.Roots()) root->GetComponentsInChildren(found);
    for (const AudioPlayer* player : found) {
        auto entry = players_.find(player);
        if (entry != players_.end() && entry->second.alive.expired()) {
            // Another player now lives where a gone one did: the old voice is not its own.
            mixer.Stop(entry->second.voice);
            players_.erase(entry);
            entry = players_.end();
        }
        if (entry == players_.end()) {
            Tracked fresh;
            fresh.alive = player->AliveToken();
            fresh.voice = nextVoice_++;
            entry = players_.emplace(player, fresh).first;
        }
        entry->second.seen = true;
        SyncPlayer(*player, entry->second, mixer);
    }

    for (auto it = players_.begin(); it != players_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        mixer.Stop(it->second.voice);
        it = players_.erase(it);
    }
}

void PlayerVoices::SyncPlayer(const AudioPlayer& player, Tracked& tracked, AudioMixer& mixer) {
    const PlaybackState state = player.IsEnabled() ? player.State() : PlaybackState::Stopped;
    const bool restarted = player.PlayCount() != tracked.playCount;
    tracked.playCount = player.PlayCount();
    if (restarted) tracked.heard = false;

    if (state == PlaybackState::Stopped) {
        mixer.Stop(tracked.voice);
        // A clip the game clock has already run out is not started late; the next play starts it.
        tracked.heard = true;
        return;
    }
    const VoiceSettings settings{player.settings.mute ? 0.0f : std::clamp(player.settings.volume, 0.0f, 1.0f),
                                 player.settings.loop};
    if (!tracked.heard) {
        mixer.Start(tracked.voice, player.Clip(), player.PlaybackTime(), settings);
        tracked.heard = true;
    } else {
        // Once started, the voice runs on the device's clock; a voice that has ended by itself stays ended.
        mixer.Set(tracked.voice, settings);
    }
    mixer.SetPaused(tracked.voice, state == PlaybackState::Paused);
}

}  // namespace engine::frontend
