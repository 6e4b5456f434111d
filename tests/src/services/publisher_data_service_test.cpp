#include "services/publisher_data_service.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "backend_service_test.h"
#include "data/config.h"
#include "engine/assets/assets.h"
#include "engine/core/json_record.h"

namespace {

const std::string kUsable =
    R"({"storeURL":"https://store.example/thaw","sessionCountForRateUs":3,"playCountForLevelCompleteRateUs":5,)"
    R"("livesCountForGameOverRateUs":5,"playCountForNextLevelPanel":3,"heatRange":[2,6],"livesPerRewardedVideo":3,)"
    R"("levelCompleteEventIDs":[],"adsProvider":"none"})";

// The failure message of the conversion, or "" when it succeeds.
std::string Refusal(const engine::OrderedMap<std::string>& titleData) {
    try {
        PublisherDataService::PublisherDataFromBackendTitleData(titleData);
        return "";
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
}

TEST(PublisherDataServiceTest, AnEntryWithEveryUsedFieldIsReadAndExtraOrUnusedOnesDoNotMatter) {
    const PublisherData read =
        PublisherDataService::PublisherDataFromBackendTitleData({{"PublisherDataV2", kUsable}});
    EXPECT_EQ(read.storeURL, "https://store.example/thaw");
    EXPECT_EQ(read.heatRange, (std::vector<float>{2.0f, 6.0f}));
    EXPECT_TRUE(read.levelCompleteEventIDs.empty());
    EXPECT_TRUE(read.company.empty());
}

TEST(PublisherDataServiceTest, AnEntryTheGameCannotPlayWithIsRefusedNamingWhatIsWrong) {
    struct Case {
        engine::OrderedMap<std::string> titleData;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{{"Motd", "{}"}}, "The title data has no PublisherDataV2 entry."},
        {{{"PublisherDataV2", "[1]"}},
         "The title data PublisherDataV2 cannot be read: expected a JSON object, found an array."},
        {{{"PublisherDataV2", R"({"storeURL":"https://store.example/thaw","heatRange":"hot"})"}},
         "The title data PublisherDataV2 cannot be used: heatRange: expected an array, found a text; "
         "sessionCountForRateUs is missing; playCountForLevelCompleteRateUs is missing; "
         "livesCountForGameOverRateUs is missing; playCountForNextLevelPanel is missing; "
         "livesPerRewardedVideo is missing; levelCompleteEventIDs is missing."},
        {{{"PublisherDataV2",
           R"({"storeURL":"x","sessionCountForRateUs":3,"playCountForLevelCompleteRateUs":5,)"
           R"("livesCountForGameOverRateUs":5,"playCountForNextLevelPanel":3,"heatRange":[2],)"
           R"("livesPerRewardedVideo":3,"levelCompleteEventIDs":[9]})"}},
         "The title data PublisherDataV2 cannot be used: heatRange must hold 2 numbers, not 1."},
    };
    for (const Case& c : cases) EXPECT_EQ(Refusal(c.titleData), c.message);
}

// The usable entry with one piece of its text replaced.
engine::OrderedMap<std::string> UsableWith(const std::string& piece, const std::string& replacement) {
    std::string text = kUsable;
    text.replace(text.find(piece), piece.size(), replacement);
    return {{"PublisherDataV2", text}};
}

TEST(PublisherDataServiceTest, ValuesNoDesignerCouldMeanAreRefusedWithTheFieldNamed) {
    const std::string prefix = "The title data PublisherDataV2 cannot be used: ";
    const struct {
        std::string piece;
        std::string replacement;
        std::string message;  // "" when the entry is usable
    } cases[] = {
        {"[2,6]", "[-1,6]",
         prefix + "heatRange[0] is -1, but a zero cannot melt backwards: it must be 0 or more."},
        {"[2,6]", "[2,-0.5]",
         prefix + "heatRange[1] is -0.5, but a zero cannot melt backwards: it must be 0 or more."},
        {"\"livesPerRewardedVideo\":3", "\"livesPerRewardedVideo\":-3",
         prefix + "livesPerRewardedVideo is -3, but a reward cannot take lives: it must be 0 or more."},
        {"[2,6]", "[2,1e39]", prefix + "heatRange[1]: 1e+39 is out of range."},
        {"[2,6]", "[2,1e309]",
         "The title data PublisherDataV2 cannot be read: heatRange[1]: the number 1e309 is out of range."},
        {"[2,6]", "[6,2]",
         prefix + "heatRange falls from 6 to 2: the last level's rate must be at least the first's."},
        {"[2,6]", "[2,1.5]",
         prefix + "heatRange falls from 2 to 1.5: the last level's rate must be at least the first's."},
        {"\"sessionCountForRateUs\":3", "\"sessionCountForRateUs\":-3",
         prefix + "sessionCountForRateUs is -3, but the count it is met by is never below 0: it must be 0 or "
                  "more."},
        {"\"livesCountForGameOverRateUs\":5", "\"livesCountForGameOverRateUs\":-1",
         prefix + "livesCountForGameOverRateUs is -1, but the count it is met by is never below 0: it must "
                  "be 0 or "
                  "more."},
        {"\"playCountForNextLevelPanel\":3", "\"playCountForNextLevelPanel\":-3",
         prefix +
             "playCountForNextLevelPanel is -3, but the count it is met by is never below 0: it must be 0 or "
             "more."},
        {"\"levelCompleteEventIDs\":[]", "\"levelCompleteEventIDs\":[],\"hintCost\":-5",
         prefix + "hintCost is -5, but a hint cannot pay the player: it must be 0 or more."},
        {"\"levelCompleteEventIDs\":[]", "\"levelCompleteEventIDs\":[],\"freeHintLevels\":-1",
         prefix + "freeHintLevels is -1, but it counts levels: it must be 0 or more."},
        {"\"levelCompleteEventIDs\":[]", "\"levelCompleteEventIDs\":[],\"hintCost\":0,\"freeHintLevels\":0",
         ""},
        {"[2,6]", "[3,3]", ""},
        {"[2,6]", "[0,0]", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(UsableWith(c.piece, c.replacement)), c.message) << c.replacement;
}

TEST(PublisherDataServiceTest, TheKeyFollowsTheConfiguredVersion) {
    Config::publisherDataVersion = "V3";
    EXPECT_EQ(PublisherDataService::PublisherDataKey(), "PublisherDataV3");
    EXPECT_EQ(Refusal({{"PublisherDataV2", kUsable}}), "The title data has no PublisherDataV3 entry.");
    EXPECT_EQ(Refusal({{"PublisherDataV2", "{}"}, {"PublisherDataV3", kUsable}}), "");
    Config::publisherDataVersion = "V2";
}

class PublisherDataServiceBackendTest : public BackendServiceTest {};

TEST_F(PublisherDataServiceBackendTest, TheGamesOwnTitleGivesEveryTunable) {
    const auto read = Wait(PublisherDataService::GetPublisherData());
    ASSERT_TRUE(read.Resolved()) << read.Error().value_or("");
    const auto file =
        engine::ReadJson<PublisherData>(*engine::Assets::ReadText("Backend/TitleData/PublisherDataV2.json"));
    ASSERT_TRUE(file.record);
    EXPECT_TRUE(file.missingFields.empty()) << "the seed gives every field, the unused ones too";
    EXPECT_EQ(*read.Value(), *file.record);

    backend->SetReachable(false);
    EXPECT_EQ(Wait(PublisherDataService::GetPublisherData()).Error(),
              EmbeddedGameBackend::UnreachableMessage);
}

}  // namespace
