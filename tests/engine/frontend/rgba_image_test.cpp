#include "engine/frontend/rgba_image.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine::frontend {
namespace {

TEST(RgbaImageTest, APngWrittenReadsBackTheSame) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("thaw-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    RgbaImage image;
    image.width = 3;
    image.height = 2;
    image.pixels = {255, 0,  0,  255, 0,  255, 0,  128, 0,  0,   255, 0,
                    10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};
    ASSERT_TRUE(WritePng(folder / "picture.png", image));
    std::string error;
    const auto back = ReadPng(folder / "picture.png", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels, image.pixels);
    EXPECT_EQ(back->At(0, 1)[0], 10) << "the top row first";

    std::ofstream(folder / "not.png") << "not a picture";
    EXPECT_FALSE(ReadPng(folder / "not.png", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(WritePng(folder / "empty.png", RgbaImage{}));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::frontend
