#include "services/player_record_checks.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

LevelID Level(int value) { return static_cast<LevelID>(value); }

PlayerLevelData Record(int id, int state, int cherries, int plays) {
    PlayerLevelData record(Level(id), static_cast<LevelState>(state));
    record.collectableCount = cherries;
    record.playCount = plays;
    return record;
}

TEST(PlayerRecordChecksTest, CountersBelowZeroReadAsZeroAndTheLimitIsKept) {
    PlayerUserData userData{.sessionCount = -3, .playCount = INT_MIN};
    EXPECT_EQ(CorrectRecord(userData),
              (std::vector<std::string>{"sessionCount: -3 is below 0", "playCount: -2147483648 is below 0"}));
    EXPECT_EQ(userData.sessionCount, 0);
    EXPECT_EQ(userData.playCount, 0);

    PlayerUserData atTheLimit{.sessionCount = INT_MAX, .playCount = INT_MAX};
    EXPECT_TRUE(CorrectRecord(atTheLimit).empty());
    EXPECT_EQ(atTheLimit.sessionCount, INT_MAX);
}

TEST(PlayerRecordChecksTest, EveryFieldOfAProgressionOutOfRangeReadsAsItsDefaultAndDuplicatesKeepTheBest) {
    struct Case {
        const char* name;
        PlayerProgressionData stored;
        PlayerProgressionData expected;
        std::vector<std::string> faults;
    };
    const std::vector<Case> cases = {
        {"a sound record stays as it is",
         {Level(2), {Record(0, 4, 3, 2), Record(1, 3, 1, 1), Record(80, 1, 0, 1)}},
         {Level(2), {Record(0, 4, 3, 2), Record(1, 3, 1, 1), Record(80, 1, 0, 1)}},
         {}},
        {"a current level the game does not have",
         {Level(99), {}},
         {Level(0), {}},
         {"currentLevelID: 99 is not a level"}},
        {"a negative current level", {Level(-1), {}}, {Level(0), {}}, {"currentLevelID: -1 is not a level"}},
        {"records of no level are left out",
         {Level(0), {Record(99, 3, 0, 1), Record(0, 2, 0, 1), Record(-5, 3, 0, 1)}},
         {Level(0), {Record(0, 2, 0, 1)}},
         {"levelsData[0].id: 99 is not a level; the record is left out",
          "levelsData[2].id: -5 is not a level; the record is left out"}},
        {"a state that is no level state",
         {Level(0), {Record(0, 99, 1, 1)}},
         {Level(0), {Record(0, 0, 1, 1)}},
         {"levelsData[0].state: 99 is not a level state"}},
        {"cherries out of range",
         {Level(0), {Record(0, 3, -1, 1), Record(1, 3, 4, 1)}},
         {Level(0), {Record(0, 3, 0, 1), Record(1, 3, 0, 1)}},
         {"levelsData[0].collectableCount: -1 is not 0 to 3",
          "levelsData[1].collectableCount: 4 is not 0 to 3"}},
        {"a negative play count",
         {Level(0), {Record(0, 2, 0, -7)}},
         {Level(0), {Record(0, 2, 0, 1)}},
         {"levelsData[0].playCount: -7 is below 0"}},
        {"a duplicate merges into the first, keeping the best result",
         {Level(0), {Record(3, 4, 1, 2), Record(4, 1, 0, 1), Record(3, 2, 3, INT_MAX)}},
         {Level(0), {Record(3, 4, 3, INT_MAX), Record(4, 1, 0, 1)}},
         {"levelsData[2].id: level 3 has a record already; the best result of the two is kept"}},
    };
    for (const Case& c : cases) {
        PlayerProgressionData progression = c.stored;
        EXPECT_EQ(CorrectRecord(progression), c.faults) << c.name;
        EXPECT_EQ(progression, c.expected) << c.name;
    }
}

}  // namespace
