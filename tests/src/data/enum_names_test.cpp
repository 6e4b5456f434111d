/*
 * Checks the two directions between enum members and their names: ToString gives the text and
 * FromString gives an optional member, empty when the text is not an exact name. A shared template
 * runs a range of values through both, so a name that one side lacks or spells differently fails.
 */
#include "data/enum_names.h"

#include <gtest/gtest.h>

namespace {

TEST(EnumNamesTest, NumberedSeriesCountFromOne) {
    EXPECT_EQ(ToString(ZeroID::Zero01), "Zero01");
    EXPECT_EQ(ToString(ZeroID::Zero10), "Zero10");
    EXPECT_EQ(ToString(ZeroID::None), "None");
    // Level names are one ahead of their values and padded to three digits: value 0 is Level001
    // and value 79 is Level080. Zero names are padded to two.
    EXPECT_EQ(ToString(LevelID::Level001), "Level001");
    EXPECT_EQ(ToString(LevelID::Level012), "Level012");
    EXPECT_EQ(ToString(LevelID::Level080), "Level080");
    EXPECT_EQ(ToString(CollectableID::Collectable001), "Collectable001");
    EXPECT_EQ(ToString(CollectableID::Collectable010), "Collectable010");
    // The count is no member's value, and such a value gives empty text.
    EXPECT_EQ(ToString(static_cast<LevelID>(kLevelIDCount)), "");
}

// Both bounds are inclusive. The ASSERT keeps an empty optional from being dereferenced; it leaves
// only this helper, so the caller goes on to the next enum.
template <typename E>
void ExpectEveryNameReadsBack(int first, int last) {
    for (int value = first; value <= last; ++value) {
        const auto member = static_cast<E>(value);
        const auto read = FromString<E>(ToString(member));
        ASSERT_TRUE(read.has_value()) << ToString(member);
        EXPECT_EQ(*read, member) << ToString(member);
    }
}

TEST(EnumNamesTest, EveryMemberReadsBackFromItsName) {
    // The ranges are written by hand, so a member added past an upper bound goes untested until
    // that bound is raised. ZeroID spans eleven values, None and ten zeros, and LayerID starts at
    // 8.
    ExpectEveryNameReadsBack<Direction>(0, 4);
    ExpectEveryNameReadsBack<TileType>(0, 10);
    ExpectEveryNameReadsBack<TileBehaviourType>(0, 4);
    ExpectEveryNameReadsBack<TileUsesType>(0, 1);
    ExpectEveryNameReadsBack<TranslationMode>(0, 1);
    ExpectEveryNameReadsBack<ZeroID>(0, 10);
    ExpectEveryNameReadsBack<StatID>(0, 1);
    ExpectEveryNameReadsBack<HazardType>(0, 1);
    ExpectEveryNameReadsBack<CollectableID>(0, 9);
    ExpectEveryNameReadsBack<CollectableType>(0, 1);
    ExpectEveryNameReadsBack<LevelID>(0, 79);
    ExpectEveryNameReadsBack<LayerID>(8, 11);
    ExpectEveryNameReadsBack<Ease>(0, static_cast<int>(Ease::InOutFlash));
}

TEST(EnumNamesTest, OnlyExactNamesRead) {
    // Each text misses by one detail: a number outside 1 to 10, a lower-case letter, missing or
    // extra padding, or nothing at all.
    for (const char* name : {"Zero00", "Zero11", "zero01", "Zero1", "Zero010", ""})
        EXPECT_FALSE(FromString<ZeroID>(name).has_value()) << name;
    for (const char* name : {"Level000", "Level081", "Level1", "level001"})
        EXPECT_FALSE(FromString<LevelID>(name).has_value()) << name;
    EXPECT_FALSE(FromString<TileType>("regular").has_value());
    EXPECT_FALSE(FromString<Direction>("Up ").has_value());
}

}  // namespace
