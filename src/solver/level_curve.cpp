/*
 * Checks that difficulty rises within each group of levels and drops when a new tile kind appears.
 * CheckCurve makes two passes over the points: the first finds the new kinds, demands a rest for
 * each and marks the resting levels, and the second compares neighbours inside each group,
 * skipping the marked ones. Both passes judge by Easier, so the faults agree with the printed
 * figures.
 */
#include "solver/level_curve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace {

std::string Figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A rest after a new tile lasts the level that brings it in and the next.
constexpr std::size_t kRestLevels = 2;

// Figures are compared as the table prints them, to a tenth: a level no easier on the page is no easier.
bool Easier(double figure, double than) { return std::lround(figure * 10.0) < std::lround(than * 10.0); }

}  // namespace

// The ranges adjoin without gaps or overlaps from 1 to 80. A group of one level, such as 45, is
// never compared with a neighbour by CheckCurve.
const std::vector<CurveGroup>& CurveGroups() {
    static const std::vector<CurveGroup> groups = {
        {1, 10, "one zero, plain floor"},
        {11, 14, "intersections"},
        {15, 18, "arrows"},
        {19, 22, "safe zones and checkpoints"},
        {23, 25, "heaters"},
        {26, 28, "trapdoors"},
        {29, 31, "vanishing floor"},
        {32, 35, "hazards and delayed hazards"},
        {36, 38, "blinking tiles"},
        {39, 41, "teleports"},
        {42, 44, "shuttles"},
        {45, 45, "Constant shuttles"},
        {46, 46, "portable platforms"},
        {47, 47, "rotating arrows"},
        {48, 54, "two zeros"},
        {55, 60, "three zeros"},
        {61, 64, "four zeros"},
        {65, 68, "five zeros"},
        {69, 80, "everything combined"},
    };
    return groups;
}

// The order of the arguments matters: the same pair swapped returns false.
bool KnownSamePlay(const std::string& level, const std::string& earlier) {
    return level == "Level011" && earlier == "Level001";
}

std::vector<LoadError> CheckCurve(const std::vector<CurvePoint>& points) {
    std::vector<LoadError> faults;
    // Where each rest begins and ends: the levels that bring in a tile kind no level before them shows.
    std::vector<bool> resting(points.size(), false);
    // Kinds met so far across the whole course, so a kind counts as new only at its first level.
    std::set<std::string> seen;
    for (std::size_t index = 0; index < points.size(); ++index) {
        std::vector<std::string> fresh;
        for (const std::string& kind : points[index].kinds)
            if (seen.insert(kind).second) fresh.push_back(kind);
        // At the first level each kind is new, but there is no earlier level to rest from.
        if (fresh.empty() || index == 0) continue;
        // A new kind at index 10 marks 10 and 11; the min keeps a kind brought in by the last
        // level within the vector.
        for (std::size_t rest = index; rest < std::min(points.size(), index + kRestLevels); ++rest)
            resting[rest] = true;
        const CurvePoint& before = points[index - 1];
        // Both levels are measured against the one before the new tile, not against each other:
        // after 5.0, figures of 5.3 and 4.8 pass because 4.8 is easier.
        const bool rests = std::any_of(
            points.begin() + static_cast<std::ptrdiff_t>(index),
            points.begin() + static_cast<std::ptrdiff_t>(std::min(points.size(), index + kRestLevels)),
            [&](const CurvePoint& point) { return Easier(point.difficulty, before.difficulty); });
        if (!rests)
            faults.push_back({points[index].file, 0,
                              "brings in the " + fresh.front() + " tiles with no rest: neither it (" +
                                  Figure(points[index].difficulty) + ") nor the next level is easier than " +
                                  before.name + " (" + Figure(before.difficulty) + ")"});
    }
    for (const CurveGroup& group : CurveGroups()) {
        // Starting at the second level lets difficulty drop freely from one group to the next, and
        // keeps index - 1 from going below 0.
        for (int level = group.first + 1; level <= group.last; ++level) {
            const auto index = static_cast<std::size_t>(level - 1);
            // A course shorter than the table is accepted; the bounds test must come first, as it
            // guards the read of resting.
            if (index >= points.size() || resting[index]) continue;
            const CurvePoint& point = points[index];
            const CurvePoint& before = points[index - 1];
            // Equal figures pass: 5.96 after 6.0 rounds to the same tenth, while 5.94 is a fault.
            if (Easier(point.difficulty, before.difficulty))
                faults.push_back({point.file, 0,
                                  "difficulty " + Figure(point.difficulty) + ", below " + before.name +
                                      "'s " + Figure(before.difficulty) + ": the levels " +
                                      std::to_string(group.first) + "-" + std::to_string(group.last) + " (" +
                                      group.lesson + ") grow harder"});
        }
    }
    return faults;
}
