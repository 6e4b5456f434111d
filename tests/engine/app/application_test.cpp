#include "engine/app/application.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/random.h"
#include "engine/core/data_directory.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

class DeviceIdentifierTest : public ::testing::Test {
protected:
    DeviceIdentifierTest() { SetDataDirectoryOverride(directory); }
    ~DeviceIdentifierTest() override {
        SetDataDirectoryOverride({});
        std::filesystem::remove_all(directory.parent_path());
    }

    // A new folder for every test: the identifier is remembered per folder for the run.
    static inline int count = 0;
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() /
        ("thaw-app-" + std::to_string(::getpid()) + "-" + std::to_string(++count)) / "data";
};

TEST_F(DeviceIdentifierTest, IsMadeOnceAndKeptInTheDataDirectory) {
    const std::string id = Application::DeviceUniqueIdentifier();
    EXPECT_TRUE(IsUuid(id)) << id;
    EXPECT_EQ(id[14], '4');  // A random identifier.
    EXPECT_EQ(ReadFile(directory / "device_id"), id);
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);

    // Another data directory, another device; back to the first, the stored one again.
    const std::filesystem::path other = directory.parent_path() / "other";
    SetDataDirectoryOverride(other);
    EXPECT_NE(Application::DeviceUniqueIdentifier(), id);
    std::ofstream(other / "device_id") << id << "\n";
    SetDataDirectoryOverride(directory);
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);
}

// Whatever stood where the identifier belongs, found under the name it was moved aside to.
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.path().filename().string().rfind("device_id.", 0) == 0) kept.push_back(entry.path());
    return kept;
}

TEST_F(DeviceIdentifierTest, AnIdentifierThatCannotBeUsedIsKeptAsideAndRecoveredOrReplacedAsLogged) {
    const std::string earlier = "0b0f5f84-7d26-4e0c-9a47-3f6c1a2b9d10";
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        const char* fault;
    } cases[] = {
        {"deleted", [](const std::filesystem::path&) {}, "it is missing"},
        {"empty", [](const std::filesystem::path& file) { std::ofstream{file}; }, "it is empty"},
        {"a folder",
         [](const std::filesystem::path& file) { std::filesystem::create_directories(file / "x"); },
         "it is a folder"},
        {"not an identifier",
         [](const std::filesystem::path& file) { std::ofstream{file} << "'; DROP TABLE accounts; --"; },
         "it holds no identifier"},
    };
    for (const bool recoverable : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (recoverable ? ", recoverable" : ""));
            const std::filesystem::path folder =
                directory / (std::string(c.name) + std::to_string(recoverable));
            std::filesystem::create_directories(folder);
            SetDataDirectoryOverride(folder);
            const std::filesystem::path file = folder / "device_id";
            c.damage(file);
            Application::SetDeviceIdentifierRecovery([&]() -> std::optional<std::string> {
                return recoverable ? std::optional(earlier) : std::nullopt;
            });
            LogCapture log;
            const std::string id = Application::DeviceUniqueIdentifier();
            Application::SetDeviceIdentifierRecovery(nullptr);

            EXPECT_TRUE(IsUuid(id)) << id;
            EXPECT_EQ(recoverable, id == earlier);
            EXPECT_EQ(ReadFile(file), id);
            const std::vector<std::filesystem::path> kept = KeptAside(folder);
            EXPECT_EQ(kept.size(), std::string(c.fault) == "it is missing" ? 0u : 1u);
            // A first start (nothing there, nothing to recover) is information; anything else is a fault.
            const bool firstStart = kept.empty() && !recoverable;
            const std::vector<std::string> errors =
                log.Messages(firstStart ? LogLevel::Info : LogLevel::Error);
            ASSERT_EQ(errors.size(), 1u);
            const std::string expected =
                "The device identifier in " + file.string() + " cannot be used: " + c.fault +
                (kept.empty() ? "" : " (it is kept as " + kept[0].string() + ")") +
                (recoverable ? "; the identifier of the account last played on this device "
                               "is recovered: "
                             : "; no earlier account is known on this device, so a new "
                               "identifier starts a new account: ") +
                id + ".";
            EXPECT_EQ(errors[0], expected);
        }
    }
}

TEST_F(DeviceIdentifierTest, AnIdentifierThatCannotBeStoredLastsTheRun) {
    std::filesystem::create_directories(directory.parent_path());
    std::ofstream(directory) << "a file where the folder should be";
    LogCapture log;
    const std::string id = Application::DeviceUniqueIdentifier();
    EXPECT_TRUE(IsUuid(id));
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

TEST(UuidTest, TellsIdentifiersFromOtherText) {
    EXPECT_TRUE(IsUuid("0f8fad5b-d9cb-469f-a165-70867728950e"));
    EXPECT_FALSE(IsUuid("0f8fad5b-d9cb-469f-a165-70867728950"));
    EXPECT_FALSE(IsUuid("0f8fad5bd-9cb-469f-a165-70867728950e"));
    EXPECT_FALSE(IsUuid("0f8fad5b-d9cb-469f-a165-70867728950g"));
    EXPECT_NE(NewUuid(), NewUuid());
}

TEST(OpenUrlTest, OnlyWebAddressesAreHandedOnAsTheyStand) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    LogCapture log;
    EXPECT_TRUE(Application::OpenURL("https://play.example.com/store?id=thaw&x=$(reboot)"));
    EXPECT_TRUE(Application::OpenURL("HTTP://example.com"));
    for (const char* refused : {"", "https://", "file:///etc/passwd", "--help", "javascript:alert(1)",
                                "https://example.com/a b", "https://example.com/\n--x"})
        EXPECT_FALSE(Application::OpenURL(refused)) << refused;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://play.example.com/store?id=thaw&x=$(reboot)",
                                                "HTTP://example.com"}));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "The address \"file:///etc/passwd\" is not opened: only http and https addresses are."));
    Application::SetUrlOpener(nullptr);
}

TEST(OpenUrlTest, TheDesktopOpenerGetsTheAddressAsItsOneArgument) {
    // A stand-in opener on the path writes down the arguments it was given.
    const std::filesystem::path bin =
        std::filesystem::temp_directory_path() / ("thaw-opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(bin);
    const std::filesystem::path written = bin / "arguments";
    {
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << written.string() << ".part\"\n"
               << "mv \"" << written.string() << ".part\" \"" << written.string() << "\"\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);

    const std::string url = "https://example.com/?q=a;touch%20x&b=$(id)";
    EXPECT_TRUE(Application::OpenURL(url));
    for (int i = 0; i < 200 && !std::filesystem::exists(written); ++i) ::usleep(10000);
    std::ifstream in(written);
    std::string count;
    std::string argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);

    ::setenv("PATH", path.c_str(), 1);
    std::filesystem::remove_all(bin);
}

TEST(ApplicationTest, NamesItselfAsBuiltAndRemembersAQuit) {
    EXPECT_EQ(Application::ProductName() + " v" + Application::Version(),
              std::string("Thaw v") + THAW_VERSION);
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(Application::ExitStatus(), 0) << "a plain quit is no failure";
    Application::Quit(3);
    Application::Quit(1);
    Application::Quit();
    EXPECT_EQ(Application::ExitStatus(), 3) << "the first failure is the one told";
}

TEST(RandomTest, TheSameSeedGivesTheSameNumbersWithinTheirRanges) {
    const auto draws = [](std::uint64_t seed) {
        Random::InitState(seed);
        std::vector<int> values(200);
        for (int& value : values) value = Random::Range(0, 3);
        return values;
    };
    const std::vector<int> first = draws(42);
    EXPECT_EQ(draws(42), first);
    EXPECT_NE(draws(43), first);
    for (int value : {0, 1, 2}) EXPECT_NE(std::count(first.begin(), first.end(), value), 0) << value;
    EXPECT_EQ(std::count_if(first.begin(), first.end(), [](int v) { return v < 0 || v > 2; }), 0);

    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 1), 5);
    for (int i = 0; i < 200; ++i) {
        const float value = Random::Range(1.5f, 2.5f);
        EXPECT_GE(value, 1.5f);
        EXPECT_LE(value, 2.5f);
    }
}

}  // namespace
}  // namespace engine
