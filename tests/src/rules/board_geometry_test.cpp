#include "rules/board_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/enum_names.h"
#include "src/vector_printing.h"

namespace {

std::string Show(const glm::vec3& v) { return testing::PrintToString(v); }

TEST(ToDirectionTest, ReadsTheNearestAxisWithin30Degrees) {
    // 1.7320508 is the square root of 3: (sqrt 3, 0, 1) lies exactly 30 degrees off +x, its z a clean 0.5.
    const struct {
        glm::vec3 vector;
        Direction expected;
    } cases[] = {
        {{-1, 0, 0}, Direction::Up},
        {{1, 0, 0}, Direction::Down},
        {{0, 0, 1}, Direction::Right},
        {{0, 0, -1}, Direction::Left},
        {{-0.9f, 0, 0.3f}, Direction::Up},
        {{7, 0, -2}, Direction::Down},
        {{1.7320508f, 0, 1}, Direction::Down},
        {{-1, 0, -1.7320508f}, Direction::Left},
        {{0.7f, 0, 0.7f}, Direction::None},
        {{1, 0, 1.2f}, Direction::None},
        {{0, 5, 0}, Direction::None},
        {{0, 0, 0}, Direction::None},
        // y only normalises: a steep vector has a short flat part.
        {{0, 3, 1}, Direction::None},
        {{0, 1, 3}, Direction::Right},
        {{NAN, 0, 0}, Direction::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToString(ToDirection(c.vector)), ToString(c.expected)) << Show(c.vector);
}

TEST(ToVector3Test, GivesTheWorldAxisOfEachDirection) {
    EXPECT_EQ(ToVector3(Direction::Up), glm::vec3(-1, 0, 0));
    EXPECT_EQ(ToVector3(Direction::Down), glm::vec3(1, 0, 0));
    EXPECT_EQ(ToVector3(Direction::Right), glm::vec3(0, 0, 1));
    EXPECT_EQ(ToVector3(Direction::Left), glm::vec3(0, 0, -1));
    EXPECT_EQ(ToVector3(Direction::None), glm::vec3(0, 0, 0));
    EXPECT_EQ(ToVector3(static_cast<Direction>(7)), glm::vec3(0, 0, 0));
}

TEST(ToVector3Test, ReadsBackAsTheSameDirection) {
    for (Direction direction :
         {Direction::Up, Direction::Down, Direction::Right, Direction::Left, Direction::None})
        EXPECT_EQ(ToDirection(ToVector3(direction)), direction) << ToString(direction);
}

// Turns +x by a yaw with the engine's convention: +90 takes +x to -z.
glm::vec3 TurnPlusX(int degrees) {
    const float radians = static_cast<float>(degrees) * 3.14159265f / 180.0f;
    return {std::cos(radians), 0.0f, -std::sin(radians)};
}

TEST(ToYAnglesTest, TurnsLocalPlusXOntoTheDirection) {
    const struct {
        Direction direction;
        int degrees;
    } cases[] = {{Direction::Up, 180}, {Direction::Down, 0}, {Direction::Right, -90}, {Direction::Left, 90}};
    for (const auto& c : cases) {
        EXPECT_EQ(ToYAngles(c.direction), c.degrees) << ToString(c.direction);
        EXPECT_EQ(ToDirection(TurnPlusX(c.degrees)), c.direction) << ToString(c.direction);
    }
    EXPECT_EQ(ToYAngles(Direction::None), 360);
    EXPECT_EQ(ToYAngles(static_cast<Direction>(-1)), 360);
}

TEST(SnapTest, RoundsHalvesToEven) {
    const struct {
        glm::vec3 vector;
        float gridSize;
        glm::vec3 expected;
    } cases[] = {
        {{2.5f, 0, -1.5f}, 1, {2, 0, -2}},
        {{3.5f, 0.5f, -2.5f}, 1, {4, 0, -2}},
        {{0.49f, 0.51f, -0.51f}, 1, {0, 1, -1}},
        {{4, 0, 5}, 1, {4, 0, 5}},
        {{3, 0, 5}, 2, {4, 0, 4}},
        {{1.3f, 0, 0.2f}, 0.5f, {1.5f, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Snap(c.vector, c.gridSize), c.expected) << Show(c.vector) << " on a grid of " << c.gridSize;
}

TEST(MapTest, IsLinearWithoutClamping) {
    // The camera's rule: aspect 0.4 -> size 13, 0.7 -> 8, and beyond on either side.
    const struct {
        float value, from1, to1, from2, to2, expected;
    } cases[] = {
        {0.4f, 0.4f, 0.7f, 13, 8, 13}, {0.7f, 0.4f, 0.7f, 13, 8, 8},  {0.55f, 0.4f, 0.7f, 13, 8, 10.5f},
        {1.0f, 0.4f, 0.7f, 13, 8, 3},  {0.1f, 0.4f, 0.7f, 13, 8, 18}, {5, 10, 0, 0, 1, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Map(c.value, c.from1, c.to1, c.from2, c.to2), c.expected) << c.value;
}

}  // namespace
