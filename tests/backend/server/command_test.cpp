/*
 * Checks how the backend turns a command line and environment variables into settings, and what
 * its commands print and return. The settings tests call the parser directly, with the environment
 * supplied from a map. The other tests run the command itself and judge it by exit status and
 * output. The title data test is a chain over one data folder or database: each run builds on what
 * earlier runs stored, so its steps cannot be reordered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "backend/backend_fixture.h"
#include "backend/server/backend_process.h"
#include "backend/server/server_settings.h"

namespace backend::testing {
namespace {

using server::CommandKind;
using server::ParseCommand;

// Missing parent folders are created first, because an ofstream does not create them and would
// fail to open without throwing. Binary mode keeps "\n" a single byte on every platform. An
// existing file is replaced, which the seed test relies on, and the temporary stream is closed at
// the end of the statement, before the next command runs.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A name missing from env gives nullopt, not an empty string, so an unset variable stays distinct
// from one set to nothing. The last argument handed to the parser is the folder that comes back as
// assetsFolder when no option or variable names another.
server::Command Parse(const std::vector<std::string>& arguments,
                      const std::map<std::string, std::string>& env = {}) {
    return ParseCommand(
        arguments,
        [&](const char* name) -> std::optional<std::string> {
            const auto found = env.find(name);
            if (found == env.end()) return std::nullopt;
            return found->second;
        },
        "/opt/thaw/assets");
}

TEST(ServerSettings, OptionsWinOverTheEnvironmentWhichWinsOverDefaults) {
    const server::Command defaults = Parse({"serve"});
    EXPECT_EQ(defaults.kind, CommandKind::Serve);
    EXPECT_EQ(defaults.settings.host, "127.0.0.1");
    EXPECT_EQ(defaults.settings.port, 8080);
    EXPECT_EQ(defaults.settings.assetsFolder, "/opt/thaw/assets");
    EXPECT_EQ(defaults.settings.store, server::StoreKind::Sqlite);
    // One serving thread a core, 4 to 16.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // On 2 cores this gives 4, on 8 it gives 8 and on 64 it gives 16. hardware_concurrency() may
    // return 0 when the count is unknown, and the lower bound turns that into 4 as well.
    EXPECT_EQ(defaults.settings.threads, std::max(4, std::min(16, cores)));
    // The 4 to 16 range limits only the default: an explicit 3 lies below it and is still taken as
    // given.
    EXPECT_EQ(Parse({"serve"}, {{"THAW_BACKEND_THREADS", "3"}}).settings.threads, 3);
    // The serving threads no longer set the connections to PostgreSQL: every server on one database
    // counts its connections against the database's limit.
    EXPECT_EQ(defaults.settings.postgresConnections, 8);
    EXPECT_EQ(
        Parse({"serve", "--threads", "100", "--postgres-connections", "20"}).settings.postgresConnections,
        20);

    // Port is the one setting given twice, so 9000 against 7000 shows which source wins; host and
    // store come from the environment alone. The two options also cover both spellings, the value
    // as the next argument and the value after "=".
    const server::Command mixed = Parse({"serve", "--port", "9000", "--data=/srv/thaw"},
                                        {{"THAW_BACKEND_PORT", "7000"},
                                         {"THAW_BACKEND_HOST", "0.0.0.0"},
                                         {"THAW_BACKEND_STORE", "postgres"},
                                         {"THAW_BACKEND_POSTGRES", "host=db dbname=thaw"}});
    EXPECT_EQ(mixed.settings.port, 9000);
    EXPECT_EQ(mixed.settings.host, "0.0.0.0");
    EXPECT_EQ(mixed.settings.dataFolder, "/srv/thaw");
    EXPECT_EQ(mixed.settings.store, server::StoreKind::Postgres);
    EXPECT_EQ(mixed.settings.postgresConnection, "host=db dbname=thaw");

    // The site and its origins; --allow-origin is the one option given more than once.
    const server::Command web =
        Parse({"serve", "--web", "site", "--allow-origin", "https://a.example",
               "--allow-origin=http://b.example:8000", "--request-timeout", "5", "--idle-timeout", "30",
               "--max-connections", "500", "--max-connections-per-address", "20"},
              {{"THAW_BACKEND_ALLOW_ORIGIN", "https://ignored.example"}});
    EXPECT_EQ(web.settings.webFolder, std::filesystem::path("site"));
    // The variable's origin is absent: options replace the environment's list instead of adding to
    // it. The options' own order is kept.
    EXPECT_EQ(web.settings.allowedOrigins,
              (std::vector<std::string>{"https://a.example", "http://b.example:8000"}));
    EXPECT_EQ(web.settings.requestTimeout, std::chrono::seconds{5});
    EXPECT_EQ(web.settings.idleTimeout, std::chrono::seconds{30});
    EXPECT_EQ(web.settings.maxConnections, 500);
    EXPECT_EQ(web.settings.maxConnectionsPerAddress, 20);
    // One variable carries several origins separated by spaces. The leading space and the doubled
    // one in the middle must not produce empty entries.
    EXPECT_EQ(Parse({"serve"}, {{"THAW_BACKEND_ALLOW_ORIGIN", " https://a.example  https://b.example "}})
                  .settings.allowedOrigins,
              (std::vector<std::string>{"https://a.example", "https://b.example"}));
    // Without --web the folder is an absent optional, not an empty path.
    EXPECT_FALSE(defaults.settings.webFolder.has_value());
    EXPECT_TRUE(defaults.settings.allowedOrigins.empty());

    const server::Command set = Parse({"title-data", "set", "Motd", "motd.json"});
    EXPECT_EQ(set.kind, CommandKind::TitleDataSet);
    EXPECT_EQ(set.key, "Motd");
    EXPECT_EQ(set.file, std::filesystem::path("motd.json"));
    EXPECT_EQ(Parse({"--help"}).kind, CommandKind::Help);
}

TEST(ServerSettings, MistakesAreRefusedNamingTheOptionOrVariable) {
    struct Case {
        std::vector<std::string> arguments;
        std::map<std::string, std::string> env;
        // A part of the expected message, not the whole of it, so the rest of the wording may
        // change freely.
        std::string named;
    };
    // A bad value is reported under the name it came from: the option when typed, the variable
    // when set in the environment. 65536 is one above the highest TCP port, and the zeros sit just
    // below the smallest accepted count or time. The case of --store postgres without --postgres
    // breaks a rule between two options, each acceptable by itself.
    const std::vector<Case> cases{
        {{"serve", "--prot", "1"}, {}, "unknown option --prot"},
        {{"serve", "--port", "65536"}, {}, "--port: \"65536\""},
        {{"serve", "--port"}, {}, "--port needs a value"},
        {{"serve"}, {{"THAW_BACKEND_PORT", "eighty"}}, "THAW_BACKEND_PORT: \"eighty\""},
        {{"serve", "--store", "mysql"}, {}, "--store: \"mysql\" is neither sqlite nor postgres"},
        {{"serve", "--store", "postgres"}, {}, "--store postgres needs --postgres"},
        {{"serve", "--ticket-lifetime", "0"}, {}, "--ticket-lifetime"},
        {{"serve"}, {{"THAW_BACKEND_POSTGRES_CONNECTIONS", "0"}}, "THAW_BACKEND_POSTGRES_CONNECTIONS: \"0\""},
        {{"serve", "--request-timeout", "0"}, {}, "--request-timeout: \"0\""},
        {{"serve"}, {{"THAW_BACKEND_IDLE_TIMEOUT", "-1"}}, "THAW_BACKEND_IDLE_TIMEOUT: \"-1\""},
        {{"serve", "--max-connections", "0"}, {}, "--max-connections: \"0\""},
        {{"serve", "--max-connections-per-address", "many"}, {}, "--max-connections-per-address: \"many\""},
        {{"serve", "--web", ""}, {}, "--web needs a folder"},
        {{"title-data", "get"}, {}, "unknown command \"title-data get\""},
        {{"migrate"}, {}, "unknown command \"migrate\""},
    };
    for (const Case& c : cases) {
        try {
            // The next line is reached only when the parser accepts the mistake. ADD_FAILURE
            // records that and lets the loop go on to the remaining cases; an exception of another
            // type is not caught here and fails the test.
            Parse(c.arguments, c.env);
            ADD_FAILURE() << "accepted: " << c.named;
        } catch (const std::invalid_argument& failure) {
            EXPECT_NE(std::string(failure.what()).find(c.named), std::string::npos) << failure.what();
        }
    }
}

TEST(ServerHelp, ListsEveryOptionWithItsVariable) {
    const CommandRun help = RunBackendCommand({"--help"});
    EXPECT_EQ(help.status, 0);
    // Each text is searched for separately, so the order of the help is free, but wording such as
    // "default one a core, 4 to 16" has to match to the letter.
    for (const char* name : {"serve",
                             "title-data get KEY",
                             "title-data set KEY [FILE]",
                             "--host",
                             "THAW_BACKEND_HOST",
                             "--port",
                             "THAW_BACKEND_PORT",
                             "--data",
                             "THAW_BACKEND_DATA",
                             "--store",
                             "THAW_BACKEND_STORE",
                             "--postgres",
                             "THAW_BACKEND_POSTGRES",
                             "--assets",
                             "THAW_BACKEND_ASSETS",
                             "--threads",
                             "THAW_BACKEND_THREADS",
                             "default one a core, 4 to 16",
                             "--postgres-connections VALUE",
                             "THAW_BACKEND_POSTGRES_CONNECTIONS",
                             "--web",
                             "THAW_BACKEND_WEB",
                             "--allow-origin",
                             "THAW_BACKEND_ALLOW_ORIGIN",
                             "--request-timeout",
                             "--idle-timeout",
                             "--max-connections",
                             "--max-connections-per-address",
                             "THAW_BACKEND_SECRET"}) {
        EXPECT_NE(help.output.find(name), std::string::npos) << name;
    }
}

// A site or an origin the server cannot serve stops it at start, named, rather than at the first call.
TEST(ServerCommands, ASiteOrOriginThatCannotBeServedStopsTheStart) {
    TempFolder folder;
    const std::string data = (folder.Path() / "data").string();
    struct Case {
        std::vector<std::string> arguments;
        std::string named;
    };
    // Port 0 lets the system pick a free port, so no case can fail merely because a port is taken.
    // The folder no-site is never created, the origin is wrong by its path, and names under
    // .invalid are reserved and never resolve.
    const std::vector<Case> cases{
        {{"serve", "--port", "0", "--data", data, "--web", (folder.Path() / "no-site").string()},
         "--web " + (folder.Path() / "no-site").string() + ": not a folder that can be read"},
        {{"serve", "--port", "0", "--data", data, "--allow-origin", "https://a.example/game"},
         "--allow-origin: \"https://a.example/game\" is not an origin"},
        {{"serve", "--port", "0", "--data", data, "--host", "no-such-host.invalid"},
         "cannot listen on no-such-host.invalid"},
    };
    for (const Case& c : cases) {
        const CommandRun run = RunBackendCommand(c.arguments);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
    }
}

// The operator's title data: set and read from the command line, kept through a later seed that
// changes the same key, while the seed's other changes arrive.
TEST(ServerCommands, TitleDataSetByTheOperatorSurvivesTheNextSeed) {
    TempFolder folder;
    // Stays null when the tests run on SQLite. It is held at test scope because every run below
    // must reach the same database.
    std::unique_ptr<PostgresTestDatabase> database;
    if (TestingOnPostgres()) database = std::make_unique<PostgresTestDatabase>();
    const auto assets = folder.Path() / "assets";
    // The seed's input. A title data file's name without its extension becomes the key, as the
    // first seed's "Motd, Tunables" shows.
    WriteFile(assets / "Backend" / "currencies.json",
              R"({"currencies": [{"code": "CO", "initialBalance": 0}]})");
    WriteFile(assets / "Backend" / "TitleData" / "Motd.json", "\"Hi\"");
    WriteFile(assets / "Backend" / "TitleData" / "Tunables.json", "{\"a\":1}");
    std::vector<std::string> store{"--data", (folder.Path() / "data").string(), "--assets", assets.string()};
    if (database) store.insert(store.end(), {"--store", "postgres", "--postgres", database->Connection()});
    // Takes the arguments by value because it appends the shared store options to them, after the
    // command's own words. The input becomes the command's standard input.
    const auto run = [&](std::vector<std::string> arguments, const std::string& input = "") {
        arguments.insert(arguments.end(), store.begin(), store.end());
        return RunBackendCommand(arguments, input);
    };

    CommandRun seeded = run({"seed"});
    // ASSERT rather than EXPECT, since the later steps mean nothing without a seeded store.
    ASSERT_EQ(seeded.status, 0) << seeded.output;
    EXPECT_NE(seeded.output.find("title data added: Motd, Tunables"), std::string::npos) << seeded.output;

    WriteFile(folder.Path() / "motd.json", "\"Happy holidays\"\n");
    CommandRun set = run({"title-data", "set", "Motd", (folder.Path() / "motd.json").string()});
    ASSERT_EQ(set.status, 0) << set.output;
    // With no file argument the value is read from standard input, and the error names that
    // source. The final get of Motd also shows that this refused value did not replace the stored
    // one.
    CommandRun refused = run({"title-data", "set", "Motd"}, "{not json");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("standard input: is not valid JSON"), std::string::npos) << refused.output;
    // The value 1 is valid JSON, so only the key, with its spaces, can be the reason for the
    // refusal.
    CommandRun badKey = run({"title-data", "set", "Motd of the day"}, "1");
    EXPECT_EQ(badKey.status, 1);
    EXPECT_NE(badKey.output.find("\"Motd of the day\" is not valid"), std::string::npos) << badKey.output;

    // Both seed files change, but only Motd was set by the operator in between. The next seed must
    // therefore move Tunables from 1 to 2 and leave Motd alone.
    WriteFile(assets / "Backend" / "TitleData" / "Motd.json", "\"Hello\"");
    WriteFile(assets / "Backend" / "TitleData" / "Tunables.json", "{\"a\":2}");
    CommandRun reseeded = run({"seed"});
    ASSERT_EQ(reseeded.status, 0) << reseeded.output;
    EXPECT_NE(reseeded.output.find("title data updated from the seed: Tunables"), std::string::npos)
        << reseeded.output;
    EXPECT_NE(reseeded.output.find("title data kept as the operator changed it: Motd"), std::string::npos)
        << reseeded.output;

    // Compared as a whole, so the command may print nothing besides the value and one newline.
    EXPECT_EQ(run({"title-data", "get", "Motd"}).output, "\"Happy holidays\"\n");
    EXPECT_EQ(run({"title-data", "get", "Tunables"}).output, "{\"a\":2}\n");
    // An unknown key is an error with status 1, not an empty answer that a script could take for a
    // value.
    CommandRun missing = run({"title-data", "get", "Nothing"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("no data under the key \"Nothing\""), std::string::npos) << missing.output;
}

}  // namespace
}  // namespace backend::testing
