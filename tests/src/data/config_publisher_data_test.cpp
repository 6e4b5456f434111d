/*
 * Copies a filled PublisherData into the static Config and reads seven values back, then copies a
 * default record over it to show that nothing is merged. Config outlives the test, so the second
 * copy also decides what later code in the same process finds there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config.h"
#include "services/publisher_data.h"

namespace {

TEST(ConfigTest, TheRemoteTunablesReplaceTheirSevenFields) {
    const PublisherData remote{.storeURL = "https://store.example/thaw",
                               .sessionCountForRateUs = 3,
                               .playCountForLevelCompleteRateUs = 5,
                               .livesCountForGameOverRateUs = 4,
                               .playCountForNextLevelPanel = 2,
                               .heatRange = {2.0f, 6.0f},
                               .livesPerRewardedVideo = 3,
                               .levelCompleteEventIDs = {9, 19},
                               .company = "Thaw Games",
                               .privacyPolicyURL = ""};
    // The three texts of the record, two addresses and a company name, are not among the values
    // read back.
    Config::SetPublisherData(remote);
    EXPECT_EQ(Config::sessionCountForRateUs, 3);
    EXPECT_EQ(Config::playCountForLevelCompleteRateUs, 5);
    EXPECT_EQ(Config::livesCountForGameOverRateUs, 4);
    EXPECT_EQ(Config::playCountForNextLevelPanel, 2);
    EXPECT_EQ(Config::heatRange, (std::vector<float>{2.0f, 6.0f}));
    EXPECT_EQ(Config::livesPerRewardedVideo, 3);
    EXPECT_EQ(Config::levelCompleteEventIDs, (std::vector<int>{9, 19}));

    // A default record overwrites as fully as a filled one: heatRange goes from {2, 6} to empty
    // and the session count from 3 to 0. A caller with a partial record has to fill in the values
    // it wants to keep.
    Config::SetPublisherData(PublisherData{});
    EXPECT_TRUE(Config::heatRange.empty()) << "a field the record lacks is copied as it is";
    EXPECT_EQ(Config::sessionCountForRateUs, 0);
}

}  // namespace
