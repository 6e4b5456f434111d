#include "data/config.h"

#include "services/publisher_data.h"

void Config::SetPublisherData(const PublisherData& publisherData) {
    sessionCountForRateUs = publisherData.sessionCountForRateUs;
    playCountForLevelCompleteRateUs = publisherData.playCountForLevelCompleteRateUs;
    livesCountForGameOverRateUs = publisherData.livesCountForGameOverRateUs;
    playCountForNextLevelPanel = publisherData.playCountForNextLevelPanel;
    heatRange = publisherData.heatRange;
    livesPerRewardedVideo = publisherData.livesPerRewardedVideo;
    levelCompleteEventIDs = publisherData.levelCompleteEventIDs;
    hintCost = publisherData.hintCost;
    freeHintLevels = publisherData.freeHintLevels;
}
