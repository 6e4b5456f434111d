#pragma once

#include <optional>
#include <string>

#include "engine/core/ordered_map.h"
#include "platform/promise.h"
#include "services/publisher_data.h"

// Reads the remote tunables from the backend's title data.
//
// The title must give every tunable the game uses: an entry that is not a JSON object, lacks one of them,
// holds one of the wrong kind, or whose heatRange is not two numbers is refused (std::runtime_error naming
// the key and the fields), so a mis-set title fails the login instead of leaving the heat rules without a
// range. company and privacyPolicyURL may be left out.
namespace PublisherDataService {

inline constexpr const char* PUBLISHER_DATA_KEY = "PublisherData";

// PUBLISHER_DATA_KEY followed by Config::publisherDataVersion ("PublisherDataV2"), as it is now.
std::string PublisherDataKey();

// The record under PublisherDataKey(); a map without that key is refused as well.
PublisherData PublisherDataFromBackendTitleData(const engine::OrderedMap<std::string>& titleData);

// Why the title-data text of `key` cannot be used: the refusal of the publisher data, or for any
// other key that it is not JSON; none when it can be used.
std::optional<std::string> TitleDataFault(const std::string& key, const std::string& text);

// Reads the one entry again from the backend; the login brings it along at start-up.
Promise<PublisherData> GetPublisherData();

}  // namespace PublisherDataService
