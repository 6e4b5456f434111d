/*
 * Measures how a level holds up as a design: it rebuilds a stage with one kind of special tile
 * turned to floor, boils best plays down to comparable figures, writes boards and plays as text
 * keys, and weighs difficulty as one number. A caller solves the stage and its floored copy,
 * passes both results through FiguresOf and compares them with FeelsLike; alike figures mean the
 * kind made no difference. The functions share no state and leave the stage they are given
 * untouched.
 */
#include "solver/level_design_checks.h"

#include <cmath>
#include <cstdlib>
#include <variant>

#include "data/enum_names.h"

namespace {

template <typename T>
bool Is(const TileDefinition& tile) {
    return std::holds_alternative<T>(tile.behaviour);
}

// Resets the type, the uses and the behaviour and nothing more: a link, an attached hazard or
// doesHide on the same tile stays, since those count as other kinds with their own branches below.
void MakeFloor(TileDefinition& tile) {
    tile.type = TileType::Regular;
    tile.usesType = TileUsesType::Infinite;
    tile.behaviour = StaticTileDefinition{};
}

bool IsHeatKind(TileType type) {
    return type == TileType::SafeZone || type == TileType::Checkpoint || type == TileType::Heater;
}

}  // namespace

bool KindOnlyShows(const std::string& kind) { return kind == "spinning"; }

StageDefinition WithKindAsFloor(const StageDefinition& stage, const std::string& kind) {
    StageDefinition floor = stage;
    for (TileDefinition& tile : floor.tiles) {
        // Looks the linked tile up in the untouched stage, not in the copy: for "portable", a
        // platform early in the list is already stilled in the copy when its caller is reached,
        // and the caller's link would no longer be recognised.
        const auto childIs = [&](auto test) { return tile.child && test(stage.tiles[*tile.child]); };
        if (kind == "intersection" && tile.type == TileType::Intersection) MakeFloor(tile);
        if (kind == "arrow" && tile.type == TileType::Auto && !Is<RotatingAutoTileDefinition>(tile))
            MakeFloor(tile);
        if (kind == "safe zone" && tile.type == TileType::SafeZone) MakeFloor(tile);
        if (kind == "checkpoint" && tile.type == TileType::Checkpoint) MakeFloor(tile);
        if (kind == "heater" && tile.type == TileType::Heater) MakeFloor(tile);
        if (kind == "trapdoor" && tile.type == TileType::Trapdoor) MakeFloor(tile);
        if (kind == "vanishing") tile.doesHide = false;
        // A hazard is either the tile's own type or an attachment to another tile, so both forms
        // are undone; a delayed attachment stays, being a kind of its own.
        if (kind == "hazard") {
            if (tile.type == TileType::Hazard) MakeFloor(tile);
            if (tile.hazard && !tile.hazard->delayed) tile.hazard.reset();
        }
        if (kind == "delayed hazard" && tile.hazard && tile.hazard->delayed) tile.hazard.reset();
        if (kind == "blinking" && Is<BlinkingTileDefinition>(tile)) MakeFloor(tile);
        if (kind == "teleport" &&
            childIs([](const TileDefinition& child) { return !Is<PortableTileDefinition>(child); }))
            tile.child.reset();
        if (const auto* shuttle = std::get_if<TranslatingTileDefinition>(&tile.behaviour);
            shuttle != nullptr &&
            kind == (shuttle->mode == TranslationMode::Constant ? "constant shuttle" : "translating"))
            tile.behaviour = StaticTileDefinition{};
        if (kind == "portable") {
            if (childIs([](const TileDefinition& child) { return Is<PortableTileDefinition>(child); }))
                tile.child.reset();
            if (Is<PortableTileDefinition>(tile)) tile.behaviour = StaticTileDefinition{};
        }
        if (kind == "rotating arrow" && Is<RotatingAutoTileDefinition>(tile)) MakeFloor(tile);
        if (kind == "spinning" && Is<SpinningTileDefinition>(tile)) tile.behaviour = StaticTileDefinition{};
    }
    return floor;
}

bool BestPlayFigures::FeelsLike(const BestPlayFigures& other) const {
    return moves == other.moves && cherries == other.cherries &&
           movesWithCherries == other.movesWithCherries && std::abs(healthPercent - other.healthPercent) < 1;
}

BestPlayFigures FiguresOf(const std::optional<Solution>& best, const std::optional<Solution>& allCherries) {
    BestPlayFigures figures;
    if (best) {
        figures.moves = best->MoveCount();
        figures.cherries = best->cherries;
        figures.healthPercent = static_cast<int>(std::lround(best->leastHealthLeft * 100.0f));
    }
    if (allCherries) figures.movesWithCherries = allCherries->MoveCount();
    return figures;
}

// Tiles are written in stage order, and a behaviour by its variant index alone, so two shuttles
// that differ only in timing give the same text.
std::string BoardKey(const StageDefinition& stage) {
    std::string key;
    for (const TileDefinition& tile : stage.tiles) {
        const TileType type = IsHeatKind(tile.type) ? TileType::Regular : tile.type;
        key += std::to_string(tile.row) + "," + std::to_string(tile.column) + ":" + ToString(type) + "/" +
               std::to_string(tile.behaviour.index()) + (tile.doesHide ? "/hides" : "") +
               (tile.hazard ? (tile.hazard->delayed ? "/delayed" : "/hazard") : "") +
               (tile.child ? "/linked" : "") +
               (tile.type == TileType::Auto ? "/" + ToString(tile.direction) : "") + ";";
    }
    return key;
}

std::string PlayKey(const Solution& solution) {
    std::string key;
    for (const SolverMove& move : solution.moves)
        key += (move.kind == SolverMove::Kind::Tap ? "tap " + ToString(move.zero)
                                                   : ToString(move.zero) + " " + ToString(move.direction)) +
               ";";
    return key;
}

double Difficulty::Figure() const {
    // Moves and changes of zero weigh most: switching pieces is what players find hardest. The states
    // the search meets count by their order of magnitude, and an opening that loses by its share.
    const double states = this->states > 0 ? std::log10(static_cast<double>(this->states)) : 0.0;
    const double losing = openingStrokes > 0 ? static_cast<double>(losingOpenings) / openingStrokes : 0.0;
    return static_cast<double>(moves) + 2.0 * zeroSwitches + states + 3.0 * losing;
}
