#include "engine/core/device_id.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/core/data_directory.h"
#include "engine/core/log.h"

namespace {

class DeviceIdTest : public ::testing::Test {
protected:
    DeviceIdTest() { UseFolder("a"); }
    ~DeviceIdTest() override {
        engine::SetDataDirectoryOverride({});
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::filesystem::path UseFolder(const std::string& name) {
        const std::filesystem::path folder = root / name;
        engine::SetDataDirectoryOverride(folder);
        return folder;
    }

    static std::string Stored(const std::filesystem::path& folder) {
        std::ifstream in(folder / "device_id");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("thaw-device-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(DeviceIdTest, MadeOnceAsARandomUuidAndKeptInTheDataDirectory) {
    const std::string id = engine::DeviceId();
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(engine::DeviceId(), id);
    EXPECT_EQ(Stored(root / "a"), id + "\n");

    UseFolder("b");
    const std::string otherId = engine::DeviceId();
    EXPECT_NE(otherId, id) << "another device, another identifier";
    UseFolder("a");
    EXPECT_EQ(engine::DeviceId(), id);
}

TEST_F(DeviceIdTest, AStoredIdentifierIsReadBackAndABrokenOneReplaced) {
    const std::filesystem::path kept = UseFolder("kept");
    std::filesystem::create_directories(kept);
    std::ofstream(kept / "device_id") << "0f8fad5b-d9cb-469f-a165-70867728950e\n";
    EXPECT_EQ(engine::DeviceId(), "0f8fad5b-d9cb-469f-a165-70867728950e");

    const std::filesystem::path broken = UseFolder("broken");
    std::filesystem::create_directories(broken);
    std::ofstream(broken / "device_id") << "not an id";
    engine::LogCapture log;
    const std::string id = engine::DeviceId();
    EXPECT_NE(id, "not an id");
    EXPECT_EQ(Stored(broken), id + "\n");
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
}

}  // namespace
