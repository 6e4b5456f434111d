#include "platform/games_service.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "engine/core/data_directory.h"
#include "engine/core/json_record.h"
#include "engine/core/log.h"
#include "platform/main_thread_queue.h"

namespace {

struct GamesServiceState {
    GamesServiceSettings settings = GamesServiceSettings::FromEnvironment();
    bool active = false;
    bool authenticated = false;
};

GamesServiceState& State() {
    static GamesServiceState state;
    return state;
}

void Answer(std::function<void(bool)> onDone, bool success) {
    if (!onDone) return;
    MainThreadQueue::Main().Post([onDone = std::move(onDone), success] { onDone(success); });
}

// The progress kept so far. A file that cannot be read as a JSON object is logged and started afresh:
// losing old progress is better than never recording new progress.
engine::Json ReadAchievements(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return engine::Json::object();
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string problem;
    std::optional<engine::Json> json = engine::ParseJson(text.str(), problem);
    if (json && !json->is_object()) problem = "expected a JSON object";
    if (!json || !json->is_object()) {
        engine::Log::Error("The achievements file " + file.string() + " cannot be read (" + problem +
                           "); it starts afresh.");
        return engine::Json::object();
    }
    return *json;
}

// Written beside the file and then renamed over it, so a crash mid-write leaves the old file whole.
bool WriteAchievements(const std::filesystem::path& file, const engine::Json& achievements) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << engine::WriteJson(achievements) << '\n';
        if (!out.flush()) {
            engine::Log::Error("Cannot write the achievements file " + partial.string() + ".");
            return false;
        }
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        engine::Log::Error("Cannot replace the achievements file " + file.string() + ": " + error.message() +
                           ".");
        return false;
    }
    return true;
}

}  // namespace

GamesServiceSettings GamesServiceSettings::FromEnvironment() {
    const char* value = std::getenv("THAW_GAMES_SERVICE");
    return GamesServiceSettings{.enabled = value == nullptr || std::string_view(value) != "off"};
}

void GamesService::Configure(GamesServiceSettings settings) {
    State() = GamesServiceState{.settings = settings, .active = false, .authenticated = false};
}

void GamesService::Activate() { State().active = true; }

void GamesService::Authenticate(std::function<void(bool success)> onDone) {
    GamesServiceState& state = State();
    state.authenticated = false;
    if (!state.settings.enabled) {
        engine::Log::Info(std::string(DisplayName) + " is turned off on this device; the sign-in fails.");
    } else if (!state.active) {
        engine::Log::Error(std::string(DisplayName) + " is not the active provider; the sign-in fails.");
    } else {
        std::error_code error;
        std::filesystem::create_directories(AchievementsFile().parent_path(), error);
        if (error)
            engine::Log::Error("Cannot create the data directory " +
                               AchievementsFile().parent_path().string() + ": " + error.message() + ".");
        else
            state.authenticated = true;
    }
    Answer(std::move(onDone), state.authenticated);
}

bool GamesService::IsAuthenticated() { return State().authenticated; }

void GamesService::ReportProgress(const std::string& achievementId, double progress,
                                  std::function<void(bool success)> onDone) {
    if (!State().authenticated) {
        engine::Log::Error("Achievement progress for " + achievementId +
                           " not reported: nobody is signed in to " + DisplayName + ".");
        Answer(std::move(onDone), false);
        return;
    }
    if (!std::isfinite(progress)) {
        engine::Log::Error("Achievement progress for " + achievementId + " refused: it is not a number.");
        Answer(std::move(onDone), false);
        return;
    }
    const std::filesystem::path file = AchievementsFile();
    engine::Json achievements = ReadAchievements(file);
    achievements[achievementId] = progress;
    Answer(std::move(onDone), WriteAchievements(file, achievements));
}

std::filesystem::path GamesService::AchievementsFile() {
    return engine::DataDirectory() / "achievements.json";
}
