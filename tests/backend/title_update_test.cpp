#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/backend_fixture.h"

namespace backend::testing {
namespace {

using Keys = std::vector<std::string>;

class TitleUpdateTest : public BackendTest {
protected:
    // A core on an empty store: the fixture's own seeding is not wanted here.
    void SetUp() override {
        if (TestingOnPostgres()) database_ = std::make_unique<PostgresTestDatabase>();
        core_ = OpenCore();
    }

    TitleDataMap Title() { return core_->GetTitleData({}).Value(); }
};

TEST_F(TitleUpdateTest, ANewSeedReplacesSeededTextsAndKeepsTheOperators) {
    auto first = core_->UpdateTitle(
        TitleSeed{{Lives(), Coins()}, {{"Motd", "\"Hi\""}, {"Tunables", "{\"a\":1}"}, {"Rules", "[]"}}});
    ASSERT_TRUE(first) << first.GetError().message;
    EXPECT_EQ(first.Value().addedCurrencies, (Keys{"LV", "CO"}));
    EXPECT_EQ(first.Value().addedTitleKeys, (Keys{"Motd", "Rules", "Tunables"}));

    ASSERT_TRUE(core_->SetTitleData("Motd", "\"Happy holidays\""));
    const TitleSeed second{
        {Lives(), Coins()},
        {{"Motd", "\"Hello\""}, {"Tunables", "{\"a\":2}"}, {"Rules", "[]"}, {"Events", "[9]"}}};
    auto update = core_->UpdateTitle(second);
    ASSERT_TRUE(update) << update.GetError().message;
    EXPECT_EQ(update.Value().keptCurrencies, (Keys{"LV", "CO"}));
    EXPECT_EQ(update.Value().addedTitleKeys, Keys{"Events"});
    EXPECT_EQ(update.Value().updatedTitleKeys, Keys{"Tunables"});
    EXPECT_EQ(update.Value().keptTitleKeys, Keys{"Motd"});
    EXPECT_EQ(update.Value().unchangedTitleKeys, Keys{"Rules"});
    EXPECT_EQ(
        Title(),
        (TitleDataMap{
            {"Events", "[9]"}, {"Motd", "\"Happy holidays\""}, {"Rules", "[]"}, {"Tunables", "{\"a\":2}"}}));

    // The operator's text stays through every later seed, until the operator puts the seed's back.
    auto again = core_->UpdateTitle(second);
    ASSERT_TRUE(again);
    EXPECT_EQ(again.Value().keptTitleKeys, Keys{"Motd"});
    ASSERT_TRUE(core_->SetTitleData("Motd", "\"Hello\""));
    auto third = core_->UpdateTitle(TitleSeed{{}, {{"Motd", "\"Welcome\""}}});
    ASSERT_TRUE(third);
    EXPECT_EQ(third.Value().updatedTitleKeys, Keys{"Motd"});
    EXPECT_EQ(Title().at("Motd"), "\"Welcome\"");
}

TEST_F(TitleUpdateTest, TextsSeededTheOldWayAreKnownAsSeeded) {
    ASSERT_TRUE(core_->SeedTitle(TitleSeed{{Coins()}, {{"Motd", "\"Hi\""}}}));
    auto update = core_->UpdateTitle(TitleSeed{{Coins()}, {{"Motd", "\"Hello\""}}});
    ASSERT_TRUE(update) << update.GetError().message;
    EXPECT_EQ(update.Value().updatedTitleKeys, Keys{"Motd"});
}

TEST_F(TitleUpdateTest, ARefusedSeedChangesNothing) {
    ASSERT_TRUE(core_->UpdateTitle(TitleSeed{{Coins()}, {{"Motd", "\"Hi\""}}}));
    auto refused =
        core_->UpdateTitle(TitleSeed{{CurrencyDefinition{"lv", 1, std::nullopt}}, {{"Motd", "\"Hello\""}}});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.GetError().code, ErrorCode::InvalidTitleSeed);
    EXPECT_EQ(Title(), (TitleDataMap{{"Motd", "\"Hi\""}}));

    auto badKey = core_->SetTitleData("", "1");
    ASSERT_FALSE(badKey);
    EXPECT_EQ(badKey.GetError().code, ErrorCode::InvalidKey);
}

}  // namespace
}  // namespace backend::testing
