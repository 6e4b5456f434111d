#include "services/publisher_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/json_record.h"

namespace {

const PublisherData kFullRecord{.storeURL = "https://play.example/store/thaw",
                                .sessionCountForRateUs = 3,
                                .playCountForLevelCompleteRateUs = 5,
                                .livesCountForGameOverRateUs = 1,
                                .playCountForNextLevelPanel = 4,
                                .heatRange = {0.1f, 0.35f},
                                .livesPerRewardedVideo = 3,
                                .levelCompleteEventIDs = {9, 19, 39},
                                .company = "Thaw Games",
                                .privacyPolicyURL = "https://thaw.example/privacy",
                                .hintCost = 15,
                                .freeHintLevels = 5};

TEST(PublisherDataTest, EveryFieldIsWrittenInOrderAndReadsBack) {
    const std::string text =
        R"({"storeURL":"https://play.example/store/thaw","sessionCountForRateUs":3,"playCountForLevelCompleteRateUs":5,)"
        R"("livesCountForGameOverRateUs":1,"playCountForNextLevelPanel":4,"heatRange":[0.1,0.35],)"
        R"("livesPerRewardedVideo":3,"levelCompleteEventIDs":[9,19,39],"company":"Thaw Games",)"
        R"("privacyPolicyURL":"https://thaw.example/privacy","hintCost":15,"freeHintLevels":5})";
    EXPECT_EQ(engine::WriteJson(kFullRecord), text);
    const auto read = engine::ReadJson<PublisherData>(text);
    ASSERT_TRUE(read.record);
    EXPECT_EQ(*read.record, kFullRecord);
}

TEST(PublisherDataTest, ExtraFieldsAreIgnoredAndMissingOnesAreNamedAndReadAsZeroOrEmpty) {
    const auto read = engine::ReadJson<PublisherData>(
        R"({"levelCompleteEventIDs":[],"heatRange":[1,3],"sessionCountForRateUs":2,"adsProvider":"none"})");
    ASSERT_TRUE(read.record);
    EXPECT_EQ(read.record->heatRange, (std::vector<float>{1.0f, 3.0f}));
    EXPECT_TRUE(read.record->levelCompleteEventIDs.empty());
    EXPECT_EQ(read.record->sessionCountForRateUs, 2);
    EXPECT_EQ(read.record->livesPerRewardedVideo, 0);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.missingFields,
              (std::vector<std::string>{"storeURL", "playCountForLevelCompleteRateUs",
                                        "livesCountForGameOverRateUs", "playCountForNextLevelPanel",
                                        "livesPerRewardedVideo", "company", "privacyPolicyURL", "hintCost",
                                        "freeHintLevels"}));
    EXPECT_EQ(read.record->hintCost, 10) << "a title from before hints were sold keeps the built-in price";
    EXPECT_EQ(read.record->freeHintLevels, 10);
}

}  // namespace
