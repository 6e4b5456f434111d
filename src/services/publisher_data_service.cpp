#include "services/publisher_data_service.h"

#include <stdexcept>
#include <vector>

#include "engine/core/json_record.h"
#include "platform/game_backend.h"
#include "rules/config.h"

namespace {

// Nothing reads these two; a title may leave them out.
bool IsOptional(const std::string& field) { return field == "company" || field == "privacyPolicyURL"; }

std::string Joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += (text.empty() ? "" : "; ") + fault;
    return text;
}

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
        throw std::runtime_error("The title data " + key + " cannot be read: " + read.error + ".");
    std::vector<std::string> faults = read.problems;
    for (const std::string& field : read.missingFields)
        if (!IsOptional(field)) faults.push_back(field + " is missing");
    // The heat rules read both ends of the range.
    if (faults.empty() && read.record->heatRange.size() != 2)
        faults.push_back("heatRange must hold 2 numbers, not " +
                         std::to_string(read.record->heatRange.size()));
    if (!faults.empty())
        throw std::runtime_error("The title data " + key + " cannot be used: " + Joined(faults) + ".");
    return std::move(*read.record);
}

Promise<PublisherData> PublisherDataService::GetPublisherData() {
    return GameBackend::Instance().GetTitleData({PublisherDataKey()}).Then(PublisherDataFromBackendTitleData);
}
