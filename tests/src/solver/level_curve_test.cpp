// The course rises across each group of levels, with a rest where a new tile comes in; one named pair of
// levels may play alike.
#include "solver/level_curve.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The first `figures.size()` levels, each showing the kinds given for it (none unless listed).
std::vector<CurvePoint> Points(const std::vector<double>& figures,
                               const std::vector<std::pair<int, std::string>>& kinds = {}) {
    std::vector<CurvePoint> points;
    for (std::size_t index = 0; index < figures.size(); ++index) {
        char name[32];
        // Levels are numbered from 1 and padded to three digits: index 0 becomes Level001, index
        // 10 Level011.
        std::snprintf(name, sizeof name, "Level%03zu", index + 1);
        CurvePoint point{name, std::string("Stages/") + name + ".stage", {}, figures[index]};
        // The levels in `kinds` count from 1 as well. A level may be listed more than once to show
        // several kinds, and one beyond the last figure is ignored.
        for (const auto& [level, kind] : kinds)
            if (level == static_cast<int>(index) + 1) point.kinds.push_back(kind);
        points.push_back(point);
    }
    return points;
}

// Used only to explain a failed comparison, since the cases compare file names and leave the
// messages out.
std::string Files(const std::vector<LoadError>& faults) {
    std::string files;
    for (const LoadError& fault : faults) files += fault.file + ": " + fault.message + "\n";
    return files;
}

// A fall within a group counts from about a tenth: after 5, a figure of 4.9 is a fault and 4.96 is
// not. A missing rest is reported at the level that brings the tile in, as with 10, 11, 12 from
// level 10 on, which faults level 11. If level 12 falls to 9 instead, that is the late rest and no
// fault.
TEST(LevelCurveTest, TheFigureRisesAcrossAGroupAndRestsAfterANewTile) {
    // Levels 1-10 are one group, 11-14 the next; level 11 brings in intersections.
    const std::vector<double> rising = {2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 4, 6, 7, 8};
    const struct {
        const char* name;
        std::vector<double> figures;
        std::vector<std::pair<int, std::string>> kinds;
        // Files of the levels at fault, in the order CheckCurve returns them.
        std::vector<std::string> faulty;
    } cases[] = {
        {"a rising course with a rest", rising, {{11, "intersection"}}, {}},
        {"a level easier than the one before it in its group",
         {2, 3, 4, 5, 4.9, 6, 7, 8, 9, 10},
         {},
         {"Stages/Level005.stage"}},
        {"alike to a tenth is not easier", {2, 3, 4, 5, 4.96, 6, 7, 8, 9, 10}, {}, {}},
        {"a drop between groups is no fault", {2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 3}, {}, {}},
        {"a new tile with no rest",
         {2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 11, 12},
         {{11, "intersection"}},
         {"Stages/Level011.stage"}},
        {"the rest may come a level late",
         {2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 11, 9},
         {{11, "intersection"}},
         {}},
        {"within the rest the figure may fall",
         {2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 11, 9, 10, 11},
         {{11, "intersection"}},
         {}},
        {"a kind met before brings no rest",
         {2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 4, 6, 5},
         {{11, "intersection"}, {13, "intersection"}},
         {"Stages/Level013.stage"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole course goes in at once, because a level is judged by its neighbours and by the
        // kinds met before it.
        const auto faults = CheckCurve(Points(c.figures, c.kinds));
        std::vector<std::string> files;
        for (const LoadError& fault : faults) files.push_back(fault.file);
        EXPECT_EQ(files, c.faulty) << Files(faults);
    }
}

// The order of the arguments matters: the pair is known with level 11 first and level 1 second,
// and the same two levels the other way round are refused.
TEST(LevelCurveTest, OnlyTheNamedPairMayShareABestPlay) {
    EXPECT_TRUE(KnownSamePlay("Level011", "Level001"));
    EXPECT_FALSE(KnownSamePlay("Level001", "Level011"));
    EXPECT_FALSE(KnownSamePlay("Level044", "Level042"));
}

}  // namespace
