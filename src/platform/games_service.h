#pragma once

#include <filesystem>
#include <functional>
#include <string>

// How the games service behaves on this device.
struct GamesServiceSettings {
    // Off: authentication always fails, as when the player cancels the sign-in, so the game's opt-out
    // path can be seen and tested.
    bool enabled = true;

    // The environment variable THAW_GAMES_SERVICE set to "off" turns the service off; anything else,
    // or nothing, leaves it on.
    static GamesServiceSettings FromEnvironment();
};

// The platform games service: the game signs its player in and reports achievement progress. Ours keeps
// each achievement's latest progress in achievements.json in the player's data directory. Results reach
// the callbacks through the main-thread queue, never inside the call.
namespace GamesService {

inline constexpr const char* DisplayName = "Games Services";

// Replaces the settings (first taken from the environment) and signs the player out.
void Configure(GamesServiceSettings settings);

// Makes this service the platform's active games provider; authentication goes through it only then.
void Activate();
// Signs the local player in. Fails when the service is off, not active, or cannot keep its file.
void Authenticate(std::function<void(bool success)> onDone);
bool IsAuthenticated();

// Records `progress` (a percentage) for the achievement. Fails, and records nothing, unless the player
// is signed in; a progress that is not a finite number is refused.
void ReportProgress(const std::string& achievementId, double progress,
                    std::function<void(bool success)> onDone = {});

std::filesystem::path AchievementsFile();

}  // namespace GamesService
