#include "services/publisher_data_service.h"

#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/number_text.h"

#include "data/config.h"
#include "engine/core/json_record.h"
#include "engine/core/shown_text.h"
#include "platform/game_backend.h"

namespace {

// Nothing reads the first two; the hint's price and free levels have built-in values for a title written
// before hints were sold.
bool IsOptional(const std::string& field) {
    return field == "company" || field == "privacyPolicyURL" || field == "hintCost" ||
           field == "freeHintLevels";
}

std::string Joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += (text.empty() ? "" : "; ") + fault;
    return text;
}

std::string Shortest(float value) { return engine::ShortestText(value); }

}  // namespace

std::string PublisherDataService::PublisherDataKey() {
    return PUBLISHER_DATA_KEY + Config::publisherDataVersion;
}

PublisherData PublisherDataService::PublisherDataFromBackendTitleData(
    const engine::OrderedMap<std::string>& titleData) {
    const std::string key = PublisherDataKey();
    const std::string* text = titleData.Find(key);
    if (text == nullptr) throw std::runtime_error("The title data has no " + key + " entry.");

    engine::JsonReadResult<PublisherData> read = engine::ReadJson<PublisherData>(*text);
    if (!read.record)
        throw std::runtime_error("The title data " + key +
                                 " cannot be read: " + engine::ShownText(read.error) + ".");
    std::vector<std::string> faults = read.problems;
    for (const std::string& field : read.missingFields)
        if (!IsOptional(field)) faults.push_back(field + " is missing");
    // The heat rules read both ends of the range.
    if (faults.empty() && read.record->heatRange.size() != 2)
        faults.push_back("heatRange must hold 2 numbers, not " +
                         std::to_string(read.record->heatRange.size()));
    // A negative rate would warm a zero past full health. The levels grow harder to the last one: a range
    // that falls is a slip of the designer's (the ends swapped), and a heat curve run backwards.
    for (std::size_t i = 0; i < read.record->heatRange.size(); ++i)
        if (read.record->heatRange[i] < 0.0f)
            faults.push_back("heatRange[" + std::to_string(i) + "] is " +
                             Shortest(read.record->heatRange[i]) +
                             ", but a zero cannot melt backwards: it must be 0 or more");
    if (read.record->heatRange.size() == 2 && read.record->heatRange[1] >= 0.0f &&
        read.record->heatRange[1] < read.record->heatRange[0])
        faults.push_back("heatRange falls from " + Shortest(read.record->heatRange[0]) + " to " +
                         Shortest(read.record->heatRange[1]) +
                         ": the last level's rate must be at least the first's");
    // Counts of sessions, plays and lives are never below 0: a threshold below 0 would never, or always, be
    // met.
    const std::pair<const char*, int> counts[] = {
        {"sessionCountForRateUs", read.record->sessionCountForRateUs},
        {"playCountForLevelCompleteRateUs", read.record->playCountForLevelCompleteRateUs},
        {"livesCountForGameOverRateUs", read.record->livesCountForGameOverRateUs},
        {"playCountForNextLevelPanel", read.record->playCountForNextLevelPanel},
    };
    for (const auto& [field, count] : counts)
        if (count < 0)
            faults.push_back(std::string(field) + " is " + std::to_string(count) +
                             ", but the count it is met by is never below 0: it must be 0 or more");
    if (read.record->hintCost < 0)
        faults.push_back("hintCost is " + std::to_string(read.record->hintCost) +
                         ", but a hint cannot pay the player: it must be 0 or more");
    if (read.record->freeHintLevels < 0)
        faults.push_back("freeHintLevels is " + std::to_string(read.record->freeHintLevels) +
                         ", but it counts levels: it must be 0 or more");
    if (read.record->livesPerRewardedVideo < 0)
        faults.push_back("livesPerRewardedVideo is " + std::to_string(read.record->livesPerRewardedVideo) +
                         ", but a reward cannot take lives: it must be 0 or more");
    if (!faults.empty())
        throw std::runtime_error("The title data " + key +
                                 " cannot be used: " + engine::ShownText(Joined(faults)) + ".");
    return std::move(*read.record);
}

std::optional<std::string> PublisherDataService::TitleDataFault(const std::string& key,
                                                                const std::string& text) {
    if (key != PublisherDataKey()) {
        if (nlohmann::json::accept(text)) return std::nullopt;
        return "it is not JSON";
    }
    try {
        engine::OrderedMap<std::string> titleData;
        titleData.Set(key, text);
        (void)PublisherDataFromBackendTitleData(titleData);
        return std::nullopt;
    } catch (const std::runtime_error& refusal) {
        return refusal.what();
    }
}

Promise<PublisherData> PublisherDataService::GetPublisherData() {
    return GameBackend::Instance().GetTitleData({PublisherDataKey()}).Then(PublisherDataFromBackendTitleData);
}
