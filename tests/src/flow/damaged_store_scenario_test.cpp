// A store on this device that cannot be used, as the whole game meets it at its start.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "engine/assets/assets.h"
#include "src/platform/temporary_data_directory.h"
#include "support/scenario_run.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(DamagedStoreScenarioTest, ADamagedStoreIsKeptAsideAndTheGameStartsOnAFreshOneSayingWhereItWent) {
    const TemporaryDataDirectory data;
    std::filesystem::create_directories(data.Path());
    const std::string damaged = "These bytes were a saved game once." + std::string(3000, '\x7f');
    std::ofstream(data.Path() / "backend.sqlite3", std::ios::binary) << damaged;

    const ScenarioRun run =
        PlayScenario(R"({"steps": [{"until": "TitleState", "timeout": 3}]})", data.Path());
    ASSERT_EQ(run.status, 0) << run.messages;
    std::filesystem::path kept;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
        if (entry.path().filename().string().rfind("backend.2", 0) == 0) kept = entry.path();
    ASSERT_FALSE(kept.empty()) << "the damaged store is kept";
    EXPECT_EQ(ReadAll(kept), damaged) << "untouched";
    EXPECT_EQ(run.Last()["notification"],
              (nlohmann::json{{"title", "Fresh Start"},
                              {"content", "Your saved game could not be read. It is kept as " +
                                              kept.string() + ", and the game starts on a fresh one."}}));
    EXPECT_EQ(StoredUserData(run.Last())["sessionCount"], 1) << "the fresh store holds the new start";
}

TEST(DamagedStoreScenarioTest, AnEmptyStoreStartsFreshAndTheFreshStartNoticeSaysItWasEmpty) {
    const TemporaryDataDirectory data;
    std::filesystem::create_directories(data.Path());
    std::ofstream(data.Path() / "backend.sqlite3", std::ios::binary).flush();

    const ScenarioRun run =
        PlayScenario(R"({"steps": [{"until": "TitleState", "timeout": 3}]})", data.Path());
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.Last()["notification"],
              (nlohmann::json{
                  {"title", "Fresh Start"},
                  {"content", "Your saved game was empty: " + (data.Path() / "backend.sqlite3").string() +
                                  " had nothing in it, and the game starts on a fresh one."}}));
    EXPECT_EQ(StoredUserData(run.Last())["sessionCount"], 1);
}

// The title's tunables in the store are the game's own files' again when they cannot be used: the start goes
// on to the title with the player's records, instead of "No Connection".
TEST(DamagedStoreScenarioTest, TitleDataTheGameCannotUseIsPutBackFromItsFilesAndThePlayerStartsAsBefore) {
    const TemporaryDataDirectory data;
    const std::string scenario = R"({"steps": [{"until": "TitleState", "timeout": 3}]})";
    ASSERT_EQ(PlayScenario(scenario, data.Path()).status, 0);
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open((data.Path() / "backend.sqlite3").c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database, "UPDATE title_data SET value = '{\"heatRange\": [2, -1]}'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(database);

    const ScenarioRun run = PlayScenario(scenario, data.Path());
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.Last()["gameState"], "TitleState");
    EXPECT_EQ(StoredUserData(run.Last())["sessionCount"], 2) << "the player's records stayed";
}

// Bytes on the device that are not UTF-8, in a stored text and in the outbox, never stop a run.
TEST(DamagedStoreScenarioTest, StoredBytesThatAreNotUtf8AreReportedNotAStopOfTheRun) {
    const TemporaryDataDirectory data;
    const std::string scenario = R"({"steps": [{"until": "TitleState", "timeout": 3}]})";
    ASSERT_EQ(PlayScenario(scenario, data.Path()).status, 0);
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open((data.Path() / "backend.sqlite3").c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database,
                           "INSERT INTO player_data SELECT id, 'ProgressionData', CAST(X'FFFE7B' AS TEXT), "
                           "1, 0 FROM accounts",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(database);
    std::ofstream(data.Path() / "outbox.json", std::ios::binary)
        << "{\"entries\":[{\"playerId\":\"p\",\"data\":{\"UserData\":\"\xc3(\"}}]}";

    const ScenarioRun run = PlayScenario(scenario, data.Path());
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(run.Last()["gameState"], "TitleState");
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "outbox.json.damaged"));
    const std::string errors = run.Last()["errors"].dump();
    EXPECT_NE(errors.find("outbox.json"), std::string::npos) << errors;
    EXPECT_EQ(errors.find('\xc3'), std::string::npos) << "the log escapes what is not text: " << errors;
}

// Plays to the start's first notification in `data`, as a player who may not write there, and exits 0 when
// it is the one that names the folder.
[[noreturn]] void StartInReadOnlyFolder(const std::filesystem::path& data) {
    // Root may write anywhere: the game runs as a plain user here.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(2);
    const ScenarioParse parse = ParseScenario(R"({"steps": [{"until": "NoConnectionState", "timeout": 3}]})");
    SimulatorOptions options;
    options.dataDirectory = data;
    std::ostringstream lines;
    std::ostringstream messages;
    int status = 3;
    try {
        status = RunScenario(*parse.scenario, options, lines, messages);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
    }
    if (status != 0) {
        std::fprintf(stderr, "%s\n", messages.str().c_str());
        std::_Exit(3);
    }
    std::string last;
    std::istringstream reader(lines.str());
    for (std::string line; std::getline(reader, line);) last = line;
    const nlohmann::json expected = {
        {"title", "Cannot Save"},
        {"content", "The game cannot save its progress: the folder " + data.string() +
                        " is read-only. Make it writable and try again."}};
    const nlohmann::json shown = nlohmann::json::parse(last)["notification"];
    if (shown != expected) std::fprintf(stderr, "%s\n", shown.dump().c_str());
    std::_Exit(shown == expected ? 0 : 1);
}

// The assets as a plain user may read them wherever the checkout is (under /root, only root can): a copy
// in the temporary folder, everyone's to read, that the assets root points at while it lives.
class AssetsEveryoneMayRead {
public:
    AssetsEveryoneMayRead()
        : previous_(engine::Assets::Root()),
          copy_(std::filesystem::temp_directory_path() /
                ("thaw-readable-assets-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(copy_);
        std::filesystem::copy(previous_, copy_, std::filesystem::copy_options::recursive);
        using std::filesystem::perms;
        const perms readable = perms::owner_all | perms::group_read | perms::others_read;
        std::filesystem::permissions(copy_, readable | perms::group_exec | perms::others_exec);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(copy_))
            std::filesystem::permissions(entry.path(), entry.is_directory()
                                                           ? readable | perms::group_exec | perms::others_exec
                                                           : readable);
        engine::Assets::SetRoot(copy_);
    }
    ~AssetsEveryoneMayRead() {
        engine::Assets::SetRoot(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(copy_, ignored);
    }
    AssetsEveryoneMayRead(const AssetsEveryoneMayRead&) = delete;
    AssetsEveryoneMayRead& operator=(const AssetsEveryoneMayRead&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path copy_;
};

TEST(DamagedStoreScenarioTest, AReadOnlyDataFolderIsNamedInsteadOfNoConnection) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Root writes anywhere, so the game runs as a plain user, who may not be able to read the checkout.
    std::optional<AssetsEveryoneMayRead> assets;
    if (geteuid() == 0) assets.emplace();
    const TemporaryDataDirectory data;
    std::filesystem::create_directories(data.Path());
    std::filesystem::permissions(
        data.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                         std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                         std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    EXPECT_EXIT(StartInReadOnlyFolder(data.Path()), testing::ExitedWithCode(0), "");
    std::filesystem::permissions(data.Path(), std::filesystem::perms::owner_all);
}

}  // namespace
