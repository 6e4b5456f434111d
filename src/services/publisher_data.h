#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/json_record.h"

// The remote tunables: one JSON text in the backend's title data, read with the login and taken over by
// the configuration. Fields a text lacks read as 0 or empty.
struct PublisherData {
    // The store page the rate-us button opens.
    std::string storeURL;
    // A rate-us panel is offered only from this session on.
    int sessionCountForRateUs = 0;
    // The level-complete rate-us panel needs at least this many level starts in the run.
    int playCountForLevelCompleteRateUs = 0;
    // The game-over rate-us panel needs a lives balance no greater than this.
    int livesCountForGameOverRateUs = 0;
    // A lost level offers the next one once it has been played at least this many times.
    int playCountForNextLevelPanel = 0;
    // [first level, last level] health lost per second.
    std::vector<float> heatRange;
    // Lives granted by the rate-us reward.
    int livesPerRewardedVideo = 0;
    // Level ids whose completion also sends a progression event.
    std::vector<int> levelCompleteEventIDs;
    // Read and kept; nothing uses them.
    std::string company;
    std::string privacyPolicyURL;
    // Coins a hint costs. A title that leaves it out keeps this price.
    int hintCost = 10;
    // In levels below this id, the first hint of each play is free, so that new players find the button.
    int freeHintLevels = 10;

    bool operator==(const PublisherData&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            engine::Field("storeURL", &PublisherData::storeURL),
            engine::Field("sessionCountForRateUs", &PublisherData::sessionCountForRateUs),
            engine::Field("playCountForLevelCompleteRateUs", &PublisherData::playCountForLevelCompleteRateUs),
            engine::Field("livesCountForGameOverRateUs", &PublisherData::livesCountForGameOverRateUs),
            engine::Field("playCountForNextLevelPanel", &PublisherData::playCountForNextLevelPanel),
            engine::Field("heatRange", &PublisherData::heatRange),
            engine::Field("livesPerRewardedVideo", &PublisherData::livesPerRewardedVideo),
            engine::Field("levelCompleteEventIDs", &PublisherData::levelCompleteEventIDs),
            engine::Field("company", &PublisherData::company),
            engine::Field("privacyPolicyURL", &PublisherData::privacyPolicyURL),
            engine::Field("hintCost", &PublisherData::hintCost),
            engine::Field("freeHintLevels", &PublisherData::freeHintLevels)};
    }
};
