#include "engine/core/ordered_map.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, int>> EntriesOf(const engine::OrderedMap<int>& map) {
    return {map.begin(), map.end()};
}

TEST(OrderedMapTest, KeepsFirstInsertionOrderAndReplacesValuesWhereTheyStand) {
    engine::OrderedMap<int> map{{"UserData", 1}, {"ProgressionData", 2}, {"UserData", 3}};
    map.Set("SettingsData", 4);
    map.Set("ProgressionData", 5);
    EXPECT_EQ(EntriesOf(map), (std::vector<std::pair<std::string, int>>{
                                  {"UserData", 3}, {"ProgressionData", 5}, {"SettingsData", 4}}));
    ASSERT_NE(map.Find("SettingsData"), nullptr);
    EXPECT_EQ(*map.Find("SettingsData"), 4);
    EXPECT_EQ(map.Find("settingsdata"), nullptr);
}

TEST(OrderedMapTest, EraseTakesOutOneKeyAndKeepsTheOthersInOrder) {
    engine::OrderedMap<int> map{{"A", 1}, {"B", 2}, {"C", 3}};
    EXPECT_TRUE(map.Erase("B"));
    EXPECT_FALSE(map.Erase("B"));
    EXPECT_EQ(EntriesOf(map), (std::vector<std::pair<std::string, int>>{{"A", 1}, {"C", 3}}));
}

}  // namespace
