#pragma once

#include <string>
#include <vector>

#include "data/load_error.h"

// The course the levels make, as docs/levels.md tells it: groups of levels that each teach one thing and
// grow harder across the group, with a rest where a new tile comes in.

struct CurveGroup {
    int first = 0;  // 1-based, as the page counts them
    int last = 0;
    const char* lesson = "";
};

// The groups of docs/levels.md's table "The curve", in order.
const std::vector<CurveGroup>& CurveGroups();

// Two levels that play alike on purpose: the first levels of plain floor and of intersections open with
// the same two strokes, as drawn by hand from the start. Only this pair may share a best play.
bool KnownSamePlay(const std::string& level, const std::string& earlier);

// What the curve check needs of one level: its name, the tile kinds it shows and its difficulty figure.
struct CurvePoint {
    std::string name;
    std::string file;
    std::vector<std::string> kinds;
    double difficulty = 0.0;
};

// Faults of the curve: a level easier than the one before it in its group (but for the rest after a new
// tile), and a new tile with no rest: neither the level that brings it in nor the next is easier than the
// level before them. `points` holds every level in order, the first level first.
std::vector<LoadError> CheckCurve(const std::vector<CurvePoint>& points);
