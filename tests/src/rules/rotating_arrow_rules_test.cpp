#include "rules/rotating_arrow_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RotatingArrowRulesTest, EachStepGoesBackAndForthThroughTheList) {
    struct Case {
        const char* name;
        std::size_t count;
        ArrowTurn from;
        ArrowTurn to;
    };
    const Case cases[] = {
        {"two: first to second, heading back", 2, {0, 1}, {1, -1}},
        {"two: second back to first, heading on", 2, {1, -1}, {0, 1}},
        {"three: first to middle, heading on", 3, {0, 1}, {1, 1}},
        {"three: middle to last, heading back", 3, {1, 1}, {2, -1}},
        {"three: last to middle, heading back", 3, {2, -1}, {1, -1}},
        {"three: middle to first, heading on", 3, {1, -1}, {0, 1}},
        {"one direction: nowhere to turn", 1, {0, 1}, {0, 1}},
        {"no directions: nowhere to turn", 0, {0, 1}, {0, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(NextArrowTurn(c.from, c.count), c.to) << c.name;
}

TEST(RotatingArrowRulesTest, TheIndexAtAMomentCountsTheTurnsMadeByThen) {
    struct Case {
        const char* name;
        std::size_t count;
        float interval;
        double seconds;
        std::size_t index;
    };
    const Case cases[] = {
        {"two, at the start", 2, 2.0f, 0.0, 0},
        {"two, just before the first turn", 2, 2.0f, 1.999, 0},
        {"two, at the first turn", 2, 2.0f, 2.0, 1},
        {"two, at the second turn", 2, 2.0f, 4.0, 0},
        {"two, after the third turn", 2, 2.0f, 6.5, 1},
        {"three, first turn", 3, 1.5f, 1.5, 1},
        {"three, second turn: the last", 3, 1.5f, 3.0, 2},
        {"three, third turn: back to the middle", 3, 1.5f, 4.5, 1},
        {"three, fourth turn: the first again", 3, 1.5f, 6.0, 0},
        {"three, fifth turn: the middle again", 3, 1.5f, 7.5, 1},
        {"three, many cycles on", 3, 1.5f, 600.0 + 3.0, 2},
        {"an interval of 0 never turns", 3, 0.0f, 10.0, 0},
        {"a negative interval never turns", 2, -1.0f, 10.0, 0},
        {"one direction never turns", 1, 1.0f, 10.0, 0},
        {"a moment before the stage was shown", 2, 1.0f, -1.0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ArrowIndexAt(c.seconds, c.interval, c.count), c.index) << c.name;
}

TEST(RotatingArrowRulesTest, TheDirectionAtAMomentIsTheListsEntry) {
    const std::vector<Direction> directions{Direction::Up, Direction::Right, Direction::Down};
    EXPECT_EQ(ArrowDirectionAt(directions, 2.0f, 1.0), Direction::Up);
    EXPECT_EQ(ArrowDirectionAt(directions, 2.0f, 2.0), Direction::Right);
    EXPECT_EQ(ArrowDirectionAt(directions, 2.0f, 4.0), Direction::Down);
    EXPECT_EQ(ArrowDirectionAt(directions, 2.0f, 6.0), Direction::Right);
    EXPECT_EQ(ArrowDirectionAt({}, 2.0f, 6.0), Direction::None);
}

TEST(RotatingArrowRulesTest, AWholeCycleReturnsToTheFirstDirection) {
    EXPECT_FLOAT_EQ(ArrowCycleSeconds(2.0f, 2), 4.0f);
    EXPECT_FLOAT_EQ(ArrowCycleSeconds(1.5f, 3), 6.0f);
    EXPECT_FLOAT_EQ(ArrowCycleSeconds(0.0f, 3), 0.0f);
    EXPECT_FLOAT_EQ(ArrowCycleSeconds(2.0f, 1), 0.0f);
    for (const std::size_t count : {2u, 3u, 4u})
        for (double t = 0.0; t < 10.0; t += 0.25)
            EXPECT_EQ(ArrowIndexAt(t, 1.0f, count),
                      ArrowIndexAt(t + static_cast<double>(ArrowCycleSeconds(1.0f, count)), 1.0f, count))
                << count << " directions at " << t;
}

}  // namespace
