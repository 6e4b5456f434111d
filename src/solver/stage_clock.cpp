/*
 * Puts the self-moving tiles of a stage on one clock counted in ticks. The constructor reduces
 * each rotating arrow, blinking tile and Constant shuttle that has a turn to wait for to a Beat,
 * takes the longest beat as the sync, and checks that the others fit into it. The arrow and hazard
 * queries work in seconds from the stored tile definitions, not from the sync, so they answer even
 * when the beats do not fit together. Nothing changes after construction.
 */
#include "solver/stage_clock.h"

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "rules/blinking_rules.h"
#include "rules/rotating_arrow_rules.h"

// The 1e-6 absorbs rounding noise: 0.1f widened to double is just over 2 ticks and must give 2,
// not 3. A real remainder still rounds up, so 0.12 s gives 3.
int TicksOf(double seconds) { return static_cast<int>(std::ceil(seconds / kTickSeconds - 1e-6)); }

double SecondsOf(int ticks) { return static_cast<double>(ticks) * kTickSeconds; }

namespace {

// A turn a player can wait for: it comes at `first` and then every `period` ticks.
struct Beat {
    ClockSync sync;
    // Only for the text of syncProblem_.
    std::string name;
};

std::string CellName(const TileDefinition& tile) {
    return "row " + std::to_string(tile.row) + ", column " + std::to_string(tile.column);
}

// A turn of the arrow that comes once a cycle: to its last direction, or else to its first, when that
// direction stands only once in the list.
std::optional<Beat> ArrowBeat(const TileDefinition& tile, const RotatingAutoTileDefinition& arrow) {
    // The list must not be empty, since count - 1 is unsigned. With directions A, B, A, C the beat
    // is the turn to C; with A, B, C, B it is the turn to A; with A, B, A, B there is none.
    const std::size_t count = arrow.directions.size();
    const auto once = [&](std::size_t index) {
        return std::count(arrow.directions.begin(), arrow.directions.end(), arrow.directions[index]) == 1;
    };
    const int period = TicksOf(ArrowCycleSeconds(arrow.time, count));
    Beat beat;
    beat.sync.row = tile.row;
    beat.sync.column = tile.column;
    beat.sync.arrow = true;
    beat.sync.periodTicks = period;
    beat.name = "the rotating arrow at " + CellName(tile);
    if (once(count - 1)) {
        beat.sync.direction = arrow.directions[count - 1];
        beat.sync.firstTick = TicksOf(static_cast<double>(arrow.time) * static_cast<double>(count - 1));
    } else if (once(0)) {
        beat.sync.direction = arrow.directions[0];
        // The arrow already points this way at tick 0, so the first turn to it comes when the
        // cycle wraps.
        beat.sync.firstTick = period;
    } else {
        return std::nullopt;
    }
    return beat;
}

// The tile first turns to its second type one interval after the delay. With delay 0.5 s and time
// 1 s that is tick 30, then every 40 ticks.
Beat BlinkingBeat(const TileDefinition& tile, const BlinkingTileDefinition& blinking) {
    Beat beat;
    beat.sync.row = tile.row;
    beat.sync.column = tile.column;
    beat.sync.type = blinking.types[1];
    beat.sync.firstTick = TicksOf(static_cast<double>(blinking.delay) + static_cast<double>(blinking.time));
    beat.sync.periodTicks = TicksOf(2.0 * static_cast<double>(blinking.time));
    beat.name = "the blinking tile at " + CellName(tile);
    return beat;
}

// A Constant shuttle stops at its far end once a cycle: after its first leg, and every two legs after.
std::optional<Beat> ShuttleBeat(const TileDefinition& tile, const TranslatingTileDefinition& shuttle) {
    const auto farEnd = CellAt(tile.position + shuttle.move);
    if (!farEnd || shuttle.mode != TranslationMode::Constant || shuttle.animationData.time <= 0.0f)
        return std::nullopt;
    // A time of 1 s makes a leg of 2 s: the far end is reached at tick 40, then every 80 ticks.
    const double leg = 2.0 * static_cast<double>(shuttle.animationData.time);
    Beat beat;
    beat.sync.row = tile.row;
    beat.sync.column = tile.column;
    beat.sync.shuttle = true;
    beat.sync.atRow = farEnd->x;
    beat.sync.atColumn = farEnd->z;
    beat.sync.firstTick = TicksOf(leg);
    beat.sync.periodTicks = TicksOf(2.0 * leg);
    beat.name = "the shuttle at " + CellName(tile);
    return beat;
}

}  // namespace

StageClock::StageClock(const StageDefinition& stage) {
    std::vector<Beat> beats;
    std::vector<std::string> unsynced;
    for (TileIndex index = 0; index < stage.tiles.size(); ++index) {
        const TileDefinition& tile = stage.tiles[index];
        if (const auto* arrow = std::get_if<RotatingAutoTileDefinition>(&tile.behaviour);
            arrow != nullptr && tile.type == TileType::Auto &&
            ArrowCycleSeconds(arrow->time, arrow->directions.size()) > 0.0f) {
            // The maps keep pointers into stage.tiles, so the stage must outlive this clock and
            // its tiles must stay in place.
            arrows_.emplace(index, arrow);
            if (auto beat = ArrowBeat(tile, *arrow))
                beats.push_back(std::move(*beat));
            else
                unsynced.push_back("the rotating arrow at " + CellName(tile));
        }
        if (const auto* blinking = std::get_if<BlinkingTileDefinition>(&tile.behaviour);
            blinking != nullptr && blinking->time > 0.0f && blinking->types[0] != blinking->types[1]) {
            blinking_.emplace(index, blinking);
            beats.push_back(BlinkingBeat(tile, *blinking));
            // Until the longest delay has passed, some blinking tile has not begun its rhythm, and
            // ticks cannot be folded by the period.
            steadyTick_ = std::max(steadyTick_, TicksOf(blinking->delay));
        }
        if (const auto* translating = std::get_if<TranslatingTileDefinition>(&tile.behaviour))
            if (auto beat = ShuttleBeat(tile, *translating)) beats.push_back(std::move(*beat));
    }
    // Without a beat the period stays 0 and there is no sync.
    if (beats.empty()) {
        if (!unsynced.empty()) syncProblem_ = unsynced.front() + " turns to no direction only once a cycle";
        return;
    }
    // The longest beat holds every other one a whole number of times, or one turn of it cannot tell
    // where the others stand.
    const auto longest = std::max_element(beats.begin(), beats.end(), [](const Beat& a, const Beat& b) {
        return a.sync.periodTicks < b.sync.periodTicks;
    });
    sync_ = longest->sync;
    periodTicks_ = longest->sync.periodTicks;
    // Periods of 80 and 40 ticks fit; 80 and 60 do not. Only the first problem is kept, and sync_
    // stays set beside it.
    for (const Beat& beat : beats)
        if (periodTicks_ % beat.sync.periodTicks != 0 && syncProblem_.empty())
            syncProblem_ = beat.name + " repeats every " + std::to_string(SecondsOf(beat.sync.periodTicks)) +
                           " s, which does not fit a whole number of times into the " +
                           std::to_string(SecondsOf(periodTicks_)) + " s of " + longest->name;
    if (!unsynced.empty() && syncProblem_.empty())
        syncProblem_ = unsynced.front() + " turns to no direction only once a cycle";
    // Whole periods keep the start on a turn of the sync tile: first tick 30, period 40 and steady
    // tick 50 give 70.
    startTick_ = sync_->firstTick;
    while (startTick_ < steadyTick_) startTick_ += periodTicks_;
}

int StageClock::KeyTick(int tick) const {
    if (periodTicks_ <= 0) return 0;
    if (tick < steadyTick_) return tick;
    // With steady tick 10 and period 40, tick 95 folds to 15. Earlier ticks stay as they are, so
    // they never share a key with later ones.
    return steadyTick_ + (tick - steadyTick_) % periodTicks_;
}

Direction StageClock::ArrowAt(TileIndex tile, double seconds) const {
    const auto arrow = arrows_.find(tile);
    if (arrow == arrows_.end()) return Direction::None;
    return ArrowDirectionAt(arrow->second->directions, arrow->second->time, seconds);
}

bool StageClock::ArrowSteady(TileIndex tile, double from, double to) const {
    const auto arrow = arrows_.find(tile);
    if (arrow == arrows_.end()) return true;
    const double interval = static_cast<double>(arrow->second->time);
    const Direction first = ArrowAt(tile, from);
    // Visits each turn after `from`, up to and including `to`: with an interval of 1 s, the
    // stretch 0.4 to 2.1 checks 1.0 and 2.0. A turn between two equal directions does not count as
    // a change.
    for (double turn = (std::floor(from / interval) + 1.0) * interval; turn <= to; turn += interval)
        if (ArrowAt(tile, turn) != first) return false;
    return true;
}

bool StageClock::HazardDuring(TileIndex tile, double from, double to) const {
    const std::optional<double> next = NextHazardAt(tile, from);
    return next && *next <= to;
}

std::optional<double> StageClock::NextHazardAt(TileIndex tile, double seconds) const {
    const auto blinking = blinking_.find(tile);
    // None here means only that no blinking is tracked for the tile; its fixed type is not looked
    // at.
    if (blinking == blinking_.end()) return std::nullopt;
    const BlinkingTileDefinition& definition = *blinking->second;
    return NextBlinkingTypeAt(definition.types, definition.delay, definition.time, seconds, TileType::Hazard);
}
