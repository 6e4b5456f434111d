// The thaw executable as a player runs it: a screenshot at a time of game clock, and what it says without
// a display.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/frontend/rgba_image.h"

namespace {

struct Outcome {
    int status = -1;
    std::string output;
};

Outcome RunCommand(const std::string& command) {
    Outcome outcome;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return outcome;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) outcome.output += buffer.data();
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

class ThawCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("thaw-command-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    const std::string thaw = THAW_EXECUTABLE;
};

TEST_F(ThawCommandTest, AScreenshotIsThePictureOfTheGameAtThatTimeOfTheWindowsSize) {
    const std::filesystem::path picture = folder / "title.png";
    const Outcome run = RunCommand(thaw + " --window 360x640 --data " + (folder / "data").string() +
                                   " --screenshot " + picture.string() + " --after 1.5");
    ASSERT_EQ(run.status, 0) << run.output;
    std::string error;
    const auto image = engine::frontend::ReadPng(picture, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 360);
    EXPECT_EQ(image->height, 640);
    // The title's sky at the top and its orange play button low down: a picture of the game, not of nothing.
    const std::uint8_t* sky = image->At(10, 10);
    EXPECT_GT(sky[2], sky[0]) << "blue sky";
    int orange = 0;
    for (int y = image->height / 2; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            if (image->At(x, y)[0] > 200 && image->At(x, y)[2] < 120) ++orange;
    EXPECT_GT(orange, 500);
}

TEST_F(ThawCommandTest, WithoutADisplayItSaysSoAndHowToPlayHeadless) {
    const Outcome run =
        RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + thaw + " --data " + (folder / "data").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("thaw: no display to open the game's window on"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("thaw --headless"), std::string::npos) << run.output;
}

TEST_F(ThawCommandTest, HelpListsEveryOption) {
    const Outcome run = RunCommand(thaw + " --help");
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--server URL", "--data DIR", "--window WxH", "--fullscreen", "--mute",
                               "--headless", "--screenshot FILE", "--after SECONDS"})
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

}  // namespace
