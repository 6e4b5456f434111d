/*
 * Checks loading a title's currencies and data entries from a folder and seeding them into a
 * store. LoadTitleSeed only reads and validates the files, while SeedTitleFromFolder also adds to
 * the store what it lacks and reports what was added and what was kept. The tests pin down two
 * rules: seeding never overwrites what is stored, and a fault in one file keeps the whole folder
 * from being seeded. Folders with changed or faulty files are built in a TempFolder with
 * WriteFile.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "backend/backend_fixture.h"
#include "backend/title_seed_files.h"

namespace backend::testing {
namespace {

// The build supplies THAW_TEST_DATA_DIR, so the tests do not depend on the folder they are started
// from.
const std::filesystem::path kTitleFolder = std::filesystem::path(THAW_TEST_DATA_DIR) / "backend" / "title";

// Creates missing folders first, as a stream does not. Binary mode keeps line ends as given, and
// the temporary stream is closed at the end of its statement, so the text is on disk before the
// caller reads it.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Currencies keep the order of their list in the file. A title entry is named after its file
// without the extension, and its value is the JSON text exactly as written, with spaces, line ends
// and the quotes around a plain string.
TEST(LoadTitleSeed, ReadsTheCurrenciesAndOneTitleEntryPerJsonFile) {
    auto seed = LoadTitleSeed(kTitleFolder);
    ASSERT_TRUE(seed) << seed.GetError().message;
    EXPECT_EQ(seed.Value().currencies, (std::vector<CurrencyDefinition>{Lives(), Coins()}));
    EXPECT_EQ(seed.Value().titleData,
              (TitleDataMap{{"Motd", "\"Welcome back\""},
                            {"Tunables", "{\n  \"heatRange\": [0.5, 1.5],\n  \"levels\": [9, 19]\n}"}}));
}

class SeedTest : public BackendTest {
protected:
    // A core on an empty store: the fixture's own seeding is not wanted here.
    void SetUp() override { core_ = OpenCore(); }
};

TEST_F(SeedTest, SeedingAgainKeepsWhatTheOperatorChanged) {
    auto first = SeedTitleFromFolder(*core_, kTitleFolder);
    ASSERT_TRUE(first) << first.GetError().message;
    // On the empty store everything is new. The currency names come in file order, LV before CO.
    EXPECT_EQ(first.Value().addedCurrencies, (std::vector<std::string>{"LV", "CO"}));
    EXPECT_EQ(first.Value().addedTitleKeys, (std::vector<std::string>{"Motd", "Tunables"}));

    // The operator has since given lives a start of 3 and changed the greeting; the files still say 5.
    TempFolder edited;
    // Against the stored values this file changes the start of LV from 5 to 3, repeats CO and adds
    // GM, so one seeding meets a changed, an equal and a new currency.
    WriteFile(edited.Path() / "currencies.json",
              R"({"currencies": [{"code": "LV", "initialBalance": 3}, {"code": "CO", "initialBalance": 0},
                                 {"code": "GM", "initialBalance": 2}]})");
    WriteFile(edited.Path() / "TitleData" / "Motd.json", "\"Hello\"");
    // Must be made before the second seeding, so that this account is older than GM.
    const std::string earlyPlayer = PlayerOf(*core_, "early");
    auto second = SeedTitleFromFolder(*core_, edited.Path());
    ASSERT_TRUE(second) << second.GetError().message;
    // Only the code decides: LV counts as kept although its initial balance differs. Tunables has
    // no file in this folder, so it appears in neither list of title keys.
    EXPECT_EQ(second.Value().addedCurrencies, (std::vector<std::string>{"GM"}));
    EXPECT_EQ(second.Value().keptCurrencies, (std::vector<std::string>{"LV", "CO"}));
    EXPECT_EQ(second.Value().keptTitleKeys, (std::vector<std::string>{"Motd"}));

    auto login = core_->LoginWithCustomId("late", true);
    ASSERT_TRUE(login);
    // Made after the second seeding, this account still starts with the 5 lives of the first and
    // also gets the new GM.
    EXPECT_EQ(login.Value().inventory.balances,
              (std::map<std::string, std::int64_t>{{"CO", 0}, {"GM", 2}, {"LV", 5}}));
    EXPECT_EQ(login.Value().titleData.at("Motd"), "\"Welcome back\"");
    // A currency added after an account was made reaches that account too.
    EXPECT_EQ(Balance(*core_, earlyPlayer, "GM"), 2);
}

// Each case has one fault, and the message must lead an operator to it: the path of the file, then
// the place inside it, such as currencies[0] or heatRange[1].
TEST_F(SeedTest, FaultyFilesAreNamedAndSeedNothing) {
    struct Case {
        const char* name;
        std::string currencies;  // empty: no currencies.json at all
        std::string titleFile;   // written as TitleData/Broken.json when not empty
        std::string expected;    // part of the message, after the folder
    };
    // A valid currencies file for the last cases, so the title entry is their only fault.
    const std::string ok = R"({"currencies": [{"code": "CO", "initialBalance": 0}]})";
    // The number cases differ in kind. 18446744073709551615 is 2 to the 64th minus 1, which would
    // become -1 if forced into a signed 64-bit integer. 1e309 is beyond the largest double, about
    // 1.8e308, and is refused in title data too, where no field has a fixed type.
    const std::vector<Case> cases = {
        {"no currencies file", "", "", "currencies.json: cannot be read"},
        {"not JSON", "{\"currencies\": [", "", "currencies.json: is not valid JSON: "},
        {"not an object", "[]", "", "currencies.json: must hold one object"},
        {"no list", "{}", "", "currencies.json: currencies must be an array"},
        {"misspelt field", R"({"currencies": [{"code": "CO", "intialBalance": 0}]})", "",
         "currencies.json: currencies[0]: unknown field \"intialBalance\""},
        {"missing balance", R"({"currencies": [{"code": "CO"}]})", "",
         "currencies.json: currencies[0]: initialBalance is missing"},
        {"fractional balance", R"({"currencies": [{"code": "CO", "initialBalance": 1.5}]})", "",
         "currencies.json: currencies[0]: initialBalance must be a whole number"},
        {"huge balance", R"({"currencies": [{"code": "CO", "initialBalance": 18446744073709551615}]})", "",
         "currencies[0]: initialBalance must be a whole number"},
        {"balance beyond a double", R"({"currencies": [{"code": "CO", "initialBalance": 1e309}]})", "",
         "currencies.json: currencies[0].initialBalance: the number 1e309 is out of range"},
        {"code not a text", R"({"currencies": [{"code": 7, "initialBalance": 0}]})", "",
         "currencies.json: currencies[0]: code must be a text"},
        {"recharge field misspelt",
         R"({"currencies": [{"code": "LV", "initialBalance": 5, "recharge": {"interval": 60, "max": 5}}]})",
         "", "currencies[0].recharge: unknown field \"interval\""},
        {"bad code", R"({"currencies": [{"code": "lives", "initialBalance": 0}]})", "",
         "currency \"lives\": the code must be two upper-case letters or digits"},
        {"negative balance", R"({"currencies": [{"code": "CO", "initialBalance": -1}]})", "",
         "currency \"CO\": the initial balance must be between 0 and 2147483647"},
        {"no interval",
         R"({"currencies": [{"code": "LV", "initialBalance": 5, "recharge": {"intervalSeconds": 0, "max": 5}}]})",
         "", "currency \"LV\": the recharge interval must be at least one second"},
        {"defined twice",
         R"({"currencies": [{"code": "CO", "initialBalance": 0}, {"code": "CO", "initialBalance": 1}]})", "",
         "currency \"CO\": defined twice"},
        {"title entry not JSON", ok, "{\"storeURL\": ", "TitleData/Broken.json: is not valid JSON: "},
        {"title entry beyond a double", ok, R"({"heatRange": [2, 1e309]})",
         "TitleData/Broken.json: heatRange[1]: the number 1e309 is out of range"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so no file of an earlier case remains. The store is shared,
        // since no case may add anything to it.
        TempFolder folder;
        if (!c.currencies.empty()) WriteFile(folder.Path() / "currencies.json", c.currencies);
        // This entry is valid in every case, so finding it in the store afterwards would mean that
        // part of a faulty folder had been seeded.
        WriteFile(folder.Path() / "TitleData" / "Good.json", "{}");
        if (!c.titleFile.empty()) WriteFile(folder.Path() / "TitleData" / "Broken.json", c.titleFile);

        auto report = SeedTitleFromFolder(*core_, folder.Path());
        ASSERT_FALSE(report) << c.name;
        EXPECT_EQ(report.GetError().code, ErrorCode::InvalidTitleSeed) << c.name;
        const std::string& message = report.GetError().message;
        // rfind with position 0 looks only at the start of the message, so this demands that it
        // begin with the folder's path.
        EXPECT_EQ(message.rfind(folder.Path().string(), 0), 0u) << c.name << ": " << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.name << ": " << message;
        EXPECT_TRUE(core_->GetTitleData({}).Value().empty()) << c.name;
    }
    Error missing = LoadTitleSeed("/nonexistent/thaw/title").GetError();
    EXPECT_EQ(missing.message, "/nonexistent/thaw/title: is not a folder");
}

}  // namespace
}  // namespace backend::testing
