/*
 * Checks how the backend core stores, versions and reads back player and title data, calling it
 * directly with no HTTP in between. Players come from PlayerOf, writes go through
 * UpdatePlayerData, and GetPlayerData reads them back, an empty key list asking for everything
 * stored. Time comes from clock_, which the tests advance by hand, so stored stamps can be
 * compared exactly with kStart plus an offset. Refused calls are judged by their error code and,
 * where it matters, by the full message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/backend_fixture.h"

namespace backend::testing {
namespace {

using PlayerDataTest = BackendTest;

// Two numbers are told apart here: an update answers with the player's total of key writes, while
// each record carries the version of its own key. UserData is written three times and SettingsData
// once, so the records end at 3 and 1 and the last answer is 3 + 1 = 4.
TEST_F(PlayerDataTest, EveryWriteRaisesTheKeyVersionAndStampsItsTime) {
    const std::string playerId = PlayerOf(*core_);
    // Each update answers with the count of key writes so far: two keys, then one each time.
    const auto first = core_->UpdatePlayerData(playerId, {{"UserData", "a"}, {"SettingsData", "s"}});
    ASSERT_TRUE(first) << first.GetError().message;
    EXPECT_EQ(first.Value(), 2);
    clock_->Advance(std::chrono::seconds{30});
    // The same text again still counts as a write.
    const auto second = core_->UpdatePlayerData(playerId, {{"UserData", "a"}});
    ASSERT_TRUE(second);
    EXPECT_EQ(second.Value(), 3);
    clock_->Advance(std::chrono::seconds{30});
    const auto third = core_->UpdatePlayerData(playerId, {{"UserData", "b"}});
    ASSERT_TRUE(third);
    EXPECT_EQ(third.Value(), 4);

    auto data = core_->GetPlayerData(playerId, {});
    ASSERT_TRUE(data) << data.GetError().message;
    // SettingsData keeps version 1 and the time kStart because the later updates did not list it.
    // UserData carries the time of its third write, after two advances of 30 s.
    EXPECT_EQ(data.Value(), (PlayerDataMap{{"SettingsData", {"s", 1, kStart}},
                                           {"UserData", {"b", 3, kStart + std::chrono::seconds{60}}}}));
}

TEST_F(PlayerDataTest, AWriteLeavesUnlistedKeysAlone) {
    const std::string playerId = PlayerOf(*core_);
    const std::string otherPlayer = PlayerOf(*core_, "device-2");
    ASSERT_TRUE(core_->UpdatePlayerData(
        playerId, {{"UserData", "u"}, {"ProgressionData", "p"}, {"SettingsData", "s"}}));
    // If writes were counted over all players, this one would lift the answer below from 3 + 1 = 4
    // to 5.
    ASSERT_TRUE(core_->UpdatePlayerData(otherPlayer, {{"SettingsData", "other"}}));
    // The other player's writes count for that player alone.
    const auto written = core_->UpdatePlayerData(playerId, {{"SettingsData", "s2"}});
    ASSERT_TRUE(written);
    EXPECT_EQ(written.Value(), 4);

    auto data = core_->GetPlayerData(playerId, {});
    ASSERT_TRUE(data);
    EXPECT_EQ(data.Value().at("UserData"), (PlayerDataRecord{"u", 1, kStart}));
    EXPECT_EQ(data.Value().at("ProgressionData"), (PlayerDataRecord{"p", 1, kStart}));
    // The version is 2 although the time is still kStart: the clock does not move in this test, so
    // the version alone shows that the key was written again.
    EXPECT_EQ(data.Value().at("SettingsData"), (PlayerDataRecord{"s2", 2, kStart}));
    EXPECT_EQ(core_->GetPlayerData(otherPlayer, {}).Value().at("SettingsData").value, "other");
}

TEST_F(PlayerDataTest, ReadsReturnTheListedKeysThatExist) {
    const std::string playerId = PlayerOf(*core_);
    ASSERT_TRUE(core_->UpdatePlayerData(playerId, {{"UserData", "u"}, {"ProgressionData", "p"}}));

    // Covers the ways a key list and the store can differ: ProgressionData is listed and stored,
    // SettingsData is listed but was never written, and UserData is stored but not listed. A
    // missing key is left out of the reply and is no error.
    auto data = core_->GetPlayerData(playerId, {"ProgressionData", "SettingsData"});
    ASSERT_TRUE(data);
    EXPECT_EQ(data.Value(), (PlayerDataMap{{"ProgressionData", {"p", 1, kStart}}}));
}

// Keys, values and custom ids reach SQL only as bound parameters: text that looks like SQL is data.
TEST_F(PlayerDataTest, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
    // Pasted into a quoted SQL text, this id would close the quote and drop the accounts table.
    // The login at the end of the test needs that table to be whole.
    const std::string customId = "x'); DROP TABLE accounts; --";
    const std::string playerId = PlayerOf(*core_, customId);
    const std::vector<std::string> texts = {
        "O'Brien",
        "\"double\" and 'single'",
        "k'); DROP TABLE player_data; --",
        "' OR '1'='1",
        "%_*?[]",
        "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87",  // a word in Cyrillic
        "back\\slash ; semicolon",
    };
    std::map<std::string, std::string> written;
    for (const std::string& text : texts) {
        written[text] = "value of " + text;
        // The explicit length of 6 takes the bytes up to and including "nul" with the zero byte
        // among them; without it, append would stop at that zero byte. Each value thus also shows
        // that text is not cut at an embedded zero.
        written[text].append(" \0 nul ", 6).append(text);
    }
    ASSERT_TRUE(core_->UpdatePlayerData(playerId, written));

    // Here the odd texts serve as the keys of a read, so they pass through the lookup by key as
    // well as through the insert.
    auto data = core_->GetPlayerData(playerId, texts);
    ASSERT_TRUE(data) << data.GetError().message;
    ASSERT_EQ(data.Value().size(), texts.size());
    for (const auto& [key, value] : written) EXPECT_EQ(data.Value().at(key).value, value) << key;

    ASSERT_TRUE(core_->SeedTitle(TitleSeed{{}, {{"it's", "'; DELETE FROM title_data; --"}}}));
    EXPECT_EQ(core_->GetTitleData({"it's"}).Value().at("it's"), "'; DELETE FROM title_data; --");
    // One entry was there before the line above added the second. Had the DELETE in the value been
    // run, the count would be lower.
    EXPECT_EQ(core_->GetTitleData({}).Value().size(), 2u);

    // With false no account may be made, so this succeeds only if the stored custom id matches the
    // odd text exactly.
    auto again = core_->LoginWithCustomId(customId, false);
    ASSERT_TRUE(again) << again.GetError().message;
    EXPECT_EQ(again.Value().playerId, playerId);
}

// An update is all or nothing. Each case pairs a good UserData entry with a bad one, and the map's
// key order puts the bad one first in some cases (the empty key, SettingsData) and after UserData
// in others (the tab key, the run of k), so a write that stopped midway would leave UserData
// behind.
TEST_F(PlayerDataTest, AnUpdateWithOneBadEntryWritesNothing) {
    const std::string playerId = PlayerOf(*core_);
    struct Case {
        std::map<std::string, std::string> data;
        ErrorCode code;
        // Left empty when only the code is compared.
        std::string message;
    };
    // The lengths lie one past each limit: a key of 129 bytes against 128, and a value of 65537
    // bytes against 65536. A control character appears as ? in the message, so the tab does not
    // reach the error text.
    const std::vector<Case> cases = {
        {{{"UserData", "u"}, {"", "empty key"}},
         ErrorCode::InvalidKey,
         "The key \"\" is not valid: it must be 1 to 128 bytes long, without control characters."},
        {{{"UserData", "u"}, {"tab\tkey", "v"}},
         ErrorCode::InvalidKey,
         "The key \"tab?key\" is not valid: it must be 1 to 128 bytes long, without control characters."},
        {{{"UserData", "u"}, {std::string(129, 'k'), "v"}}, ErrorCode::InvalidKey, ""},
        {{{"UserData", "u"}, {"SettingsData", std::string(64 * 1024 + 1, 'v')}},
         ErrorCode::ValueTooLarge,
         "The value of key \"SettingsData\" is 65537 bytes long; the largest allowed is 65536 bytes."},
    };
    for (const Case& c : cases) {
        auto update = core_->UpdatePlayerData(playerId, c.data);
        ASSERT_FALSE(update);
        EXPECT_EQ(update.GetError().code, c.code);
        if (!c.message.empty()) {
            EXPECT_EQ(update.GetError().message, c.message);
        }
    }
    // Every case above used this same player, so one read at the end covers them all.
    EXPECT_TRUE(core_->GetPlayerData(playerId, {}).Value().empty());
    // A value of exactly 65536 bytes is still accepted, which fixes the limit as inclusive.
    EXPECT_TRUE(
        core_->UpdatePlayerData(playerId, {{"SettingsData", std::string(std::size_t{64} * 1024, 'v')}}));
}

// Reads and changes alike must answer with the same code and the same message, which quotes the id
// that was asked for.
TEST_F(PlayerDataTest, UnknownPlayersAreReportedByEveryPlayerCall) {
    const std::string unknown = "0123456789ABCDEF";
    const std::string expected = "No player has the id \"0123456789ABCDEF\".";
    const std::vector<Error> errors = {
        core_->GetPlayerData(unknown, {}).GetError(),
        core_->UpdatePlayerData(unknown, {{"UserData", "u"}}).GetError(),
        core_->GetInventory(unknown).GetError(),
        core_->AddCurrency(unknown, "CO", 1).GetError(),
        core_->SubtractCurrency(unknown, "CO", 1).GetError(),
    };
    for (const Error& error : errors) {
        EXPECT_EQ(error.code, ErrorCode::PlayerNotFound);
        EXPECT_EQ(error.message, expected);
    }
}

TEST_F(PlayerDataTest, TitleDataReadsTheListedKeysThatExist) {
    ASSERT_TRUE(core_->SeedTitle(TitleSeed{{}, {{"PublisherDataV2", "{}"}}}));
    EXPECT_EQ(core_->GetTitleData({"PublisherDataV2", "PublisherDataV3"}).Value(),
              (TitleDataMap{{"PublisherDataV2", "{}"}}));
    EXPECT_EQ(core_->GetTitleData({}).Value().size(), 2u);
    // An empty list means every entry, but a list holding an empty key is refused.
    EXPECT_EQ(core_->GetTitleData({""}).GetError().code, ErrorCode::InvalidKey);
}

}  // namespace
}  // namespace backend::testing
