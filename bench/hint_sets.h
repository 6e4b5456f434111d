#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "solver/solver.h"

// The positions hints are timed from, on every shipped level (bench/hints_bench.cpp, thaw-hint-times).
struct HintCase {
    const StageDefinition* stage = nullptr;
    PlayPosition position;
    float levelHeat = 0.0f;
    std::shared_ptr<const KnownPlay> lastPlay;
};

enum class HintSet {
    // The first hint of every level, from its start, searched from scratch.
    Start,
    // From every position along each level's best play with all the cherries, that play known.
    Along,
    // From every position one wrong stroke off that play (each other way the zero chosen can go).
    Off,
    // The same positions searched from scratch.
    OffFromScratch,
};

// The hints of the set; empty when the shipped levels do not load.
std::vector<HintCase> HintCases(HintSet set);

struct HintTimes {
    // Each hint's time in milliseconds, shortest first.
    std::vector<double> milliseconds;
    std::size_t mostStates = 0;
    std::string worstFile;

    double Median() const { return milliseconds.empty() ? 0.0 : milliseconds[milliseconds.size() / 2]; }
    double Worst() const { return milliseconds.empty() ? 0.0 : milliseconds.back(); }
};

// Asks every hint of `cases` once, each timed on its own in processor time where the platform keeps it
// (else the wall clock). With `each`, a line for every hint goes there: the level, the
// states kept, the hint's kind, the moves left and the cherries of its play, and the time, so that two
// builds can be told to answer alike.
HintTimes TimeHints(const std::vector<HintCase>& cases, std::FILE* each = nullptr);
