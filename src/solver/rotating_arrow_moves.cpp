#include "solver/rotating_arrow_moves.h"

#include <algorithm>
#include <variant>

#include "rules/rotating_arrow_rules.h"

RotatingArrows::RotatingArrows(const StageDefinition& stage) {
    // An arrow that never turns points its first way for good, as the board has it: a plain arrow.
    for (TileIndex index = 0; index < stage.tiles.size(); ++index) {
        const TileDefinition& tile = stage.tiles[index];
        if (const auto* rotating = std::get_if<RotatingAutoTileDefinition>(&tile.behaviour);
            rotating != nullptr && tile.type == TileType::Auto &&
            ArrowCycleSeconds(rotating->time, rotating->directions.size()) > 0.0f)
            arrows_.emplace(index, rotating);
    }
}

std::vector<StrokeOutcome> RotatingArrows::Outcomes(const Board& board, const BoardState& state,
                                                    std::size_t zeroIndex, Direction direction) const {
    MoveResult first = ResolveMove(board, state, zeroIndex, direction);
    const auto arrival = std::find_if(first.legs.begin(), first.legs.end(),
                                      [this](const MoveLeg& leg) { return IsRotating(leg.to); });
    if (arrival == first.legs.end()) {
        std::vector<StrokeOutcome> plain(1);
        plain.front().move = std::move(first);
        return plain;
    }
    const auto arrivalLeg = static_cast<std::size_t>(arrival - first.legs.begin());
    const TileIndex arrow = arrival->to;
    const RotatingAutoTileDefinition& definition = *arrows_.at(arrow);
    const Cell cell = CellOf(board, state, arrow);
    const std::vector<Direction>& directions = definition.directions;

    std::vector<StrokeOutcome> outcomes;
    Board turned = board;
    for (std::size_t i = 0; i < directions.size(); ++i) {
        const Direction pointing = directions[i];
        if (std::find(directions.begin(), directions.begin() + static_cast<std::ptrdiff_t>(i), pointing) !=
            directions.begin() + static_cast<std::ptrdiff_t>(i))
            continue;
        turned.SetDirection(arrow, pointing);
        MoveResult move = ResolveMove(turned, state, zeroIndex, direction);
        // Everything up to the arrow is the same whichever way it points; only what follows differs.
        if (move.legs.size() <= arrivalLeg + 1) continue;
        const bool meetsAnother =
            std::any_of(move.legs.begin() + static_cast<std::ptrdiff_t>(arrivalLeg) + 1, move.legs.end(),
                        [this](const MoveLeg& leg) { return IsRotating(leg.to); });
        if (meetsAnother) continue;
        StrokeOutcome outcome;
        outcome.move = std::move(move);
        outcome.wait = ArrowWait{cell.x, cell.z, pointing,
                                 ArrowCycleSeconds(definition.time, definition.directions.size())};
        outcome.arrivalLeg = arrivalLeg;
        outcome.interval = definition.time;
        outcomes.push_back(std::move(outcome));
    }
    return outcomes;
}
