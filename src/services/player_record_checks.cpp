#include "services/player_record_checks.h"

#include <algorithm>

#include "data/config.h"
#include "engine/core/saturating_math.h"

namespace {

std::string Number(int value) { return std::to_string(value); }

bool IsLevelState(LevelState state) { return state >= LevelState::Locked && state <= LevelState::Complete; }

}  // namespace

std::vector<std::string> CorrectRecord(PlayerUserData& userData) {
    std::vector<std::string> faults;
    if (userData.sessionCount < 0) {
        faults.push_back("sessionCount: " + Number(userData.sessionCount) + " is below 0");
        userData.sessionCount = 0;
    }
    if (userData.playCount < 0) {
        faults.push_back("playCount: " + Number(userData.playCount) + " is below 0");
        userData.playCount = 0;
    }
    return faults;
}

std::vector<std::string> CorrectRecord(PlayerProgressionData& progressionData) {
    std::vector<std::string> faults;
    const int current = static_cast<int>(progressionData.currentLevelID);
    if (current < 0 || current >= kLevelIDCount) {
        faults.push_back("currentLevelID: " + Number(current) + " is not a level");
        progressionData.currentLevelID = LevelID::Level001;
    }
    std::vector<PlayerLevelData> kept;
    for (std::size_t i = 0; i < progressionData.levelsData.size(); ++i) {
        PlayerLevelData record = progressionData.levelsData[i];
        const std::string path = "levelsData[" + std::to_string(i) + "]";
        const int id = static_cast<int>(record.id);
        // The level after the last one is stored once the last is finished; nothing shows it.
        if (id < 0 || id > kLevelIDCount) {
            faults.push_back(path + ".id: " + Number(id) + " is not a level; the record is left out");
            continue;
        }
        if (!IsLevelState(record.state)) {
            faults.push_back(path + ".state: " + Number(static_cast<int>(record.state)) +
                             " is not a level state");
            record.state = LevelState::Locked;
        }
        if (record.collectableCount < 0 || record.collectableCount > Config::cherriesPerStage) {
            faults.push_back(path + ".collectableCount: " + Number(record.collectableCount) +
                             " is not 0 to " + Number(Config::cherriesPerStage));
            record.collectableCount = 0;
        }
        if (record.playCount < 0) {
            faults.push_back(path + ".playCount: " + Number(record.playCount) + " is below 0");
            record.playCount = 1;
        }
        const auto first = std::find_if(kept.begin(), kept.end(),
                                        [&](const PlayerLevelData& other) { return other.id == record.id; });
        if (first == kept.end()) {
            kept.push_back(record);
            continue;
        }
        faults.push_back(path + ".id: level " + Number(id) +
                         " has a record already; the best result of the two is kept");
        first->state = std::max(first->state, record.state);
        first->collectableCount = std::max(first->collectableCount, record.collectableCount);
        first->playCount = engine::SaturatingAdd(first->playCount, record.playCount);
    }
    progressionData.levelsData = std::move(kept);
    return faults;
}
