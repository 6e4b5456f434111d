#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

#include "board/stage_definition.h"
#include "rules/board_model.h"
#include "rules/direction.h"
#include "rules/play_types.h"

// The clock of a stage as the solver keeps it. Blinking tiles, rotating arrows and Constant shuttles start
// their rhythm when the stage is shown, so one clock, counted in ticks from that moment, tells where every
// one of them stands. The player cannot see that moment, only the tiles: a play is timed from a turn of one
// of them (the sync), which the player, and a scenario, can wait for.

// The solver's grain of time: waits and strokes fall on whole ticks (three frames at 60 per second).
inline constexpr double kTickSeconds = 0.05;
// How far off the moment of a stroke may be, in seconds, and the play still go as planned: a stroke is
// only played when the clocked tiles it meets do the same over that much earlier or later.
inline constexpr double kTimingMarginSeconds = 0.15;

int TicksOf(double seconds);  // rounded up
double SecondsOf(int ticks);

// The moment a play is timed from: the tile at (row, column) turns to `direction` (a rotating arrow) or
// `type` (a blinking tile), or the Constant shuttle laid out there stops at its far end (atRow, atColumn).
struct ClockSync {
    int row = 0;
    int column = 0;
    bool arrow = false;
    Direction direction = Direction::None;
    TileType type = TileType::Regular;
    // A turn happens at firstTick and every periodTicks after.
    int firstTick = 0;
    int periodTicks = 0;
    bool shuttle = false;
    int atRow = 0;
    int atColumn = 0;

    bool operator==(const ClockSync&) const = default;
};

class StageClock {
public:
    // Tile i of `stage` is tile i of the board built from it (BoardOfStage).
    explicit StageClock(const StageDefinition& stage);

    // Some tile of the stage turns, blinks or shuttles on its own.
    bool Runs() const { return periodTicks_ > 0; }
    // Ticks after which every clocked tile is where it was; 0 when nothing runs.
    int PeriodTicks() const { return periodTicks_; }
    // The tick a search starts from: a turn of the sync tile once every tile keeps its rhythm.
    int StartTick() const { return startTick_; }
    // The tick folded into one period, for telling states apart: two moments a period apart are one.
    int KeyTick(int tick) const;
    const std::optional<ClockSync>& Sync() const { return sync_; }
    // Why the tiles cannot be timed from one turn of one of them (their periods do not fit into the
    // longest, or the longest repeats no turn of its own); empty when they can.
    const std::string& SyncProblem() const { return syncProblem_; }

    bool IsRotatingArrow(TileIndex tile) const { return arrows_.count(tile) != 0; }
    bool IsBlinking(TileIndex tile) const { return blinking_.count(tile) != 0; }
    // Where the arrow points at that moment; its first direction for a tile that is no rotating arrow.
    Direction ArrowAt(TileIndex tile, double seconds) const;
    // The arrow points one way over the whole stretch.
    bool ArrowSteady(TileIndex tile, double from, double to) const;
    // The tile is a hazard at some moment of the stretch (a blinking one turns into one).
    bool HazardDuring(TileIndex tile, double from, double to) const;
    // The first moment from `seconds` on at which the tile is a hazard; none when it never is.
    std::optional<double> NextHazardAt(TileIndex tile, double seconds) const;

private:
    std::unordered_map<TileIndex, const RotatingAutoTileDefinition*> arrows_;
    std::unordered_map<TileIndex, const BlinkingTileDefinition*> blinking_;
    int periodTicks_ = 0;
    int steadyTick_ = 0;
    int startTick_ = 0;
    std::optional<ClockSync> sync_;
    std::string syncProblem_;
};
