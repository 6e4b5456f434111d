#include "play/camera_bounds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(CameraBoundsTest, CornersMustStandTheRightWayRoundAndOverlapTheCameraPlacesThatFrameTheBoard) {
    // The scene's resting place; a board of 4 rows and 5 columns is framed from x 16 to 19, z -11 to -7.
    const glm::vec3 resting{16.0f, 23.0f, -11.0f};
    const struct {
        const char* name;
        std::vector<glm::vec3> corners;
        std::optional<std::string> fault;
    } cases[] = {
        {"no corners: the camera rests", {}, std::nullopt},
        {"one corner: the camera rests", {{500, 0, 500}}, std::nullopt},
        {"around the board", {{15, 0, -12}, {20, 0, -6}}, std::nullopt},
        {"a single place within it", {{17, 0, -9}, {17, 0, -9}}, std::nullopt},
        {"touching its last cell", {{19, 0, -7}, {40, 0, 40}}, std::nullopt},
        {"far off on x",
         {{100, 0, -11}, {110, 0, -7}},
         "cameraBounds x 100 to 110, z -11 to -7 do not hold the board: the camera frames its cells from x "
         "16 to 19, "
         "z -11 to -7"},
        {"just short on z",
         {{16, 0, -20}, {19, 0, -11.5f}},
         "cameraBounds x 16 to 19, z -20 to -11.5 do not hold the board: the camera frames its cells from x "
         "16 to "
         "19, z -11 to -7"},
        {"the wrong way round",
         {{20, 0, -6}, {15, 0, -12}},
         "the lowest corner of cameraBounds must not lie above the highest on x or z"},
    };
    for (const auto& c : cases) {
        LevelData levelData;
        levelData.cameraBounds = c.corners;
        EXPECT_EQ(CameraBoundsFault(levelData, 4, 5, resting), c.fault) << c.name;
    }
}

}  // namespace
