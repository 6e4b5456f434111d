/*
 * Searches breadth first over whole board states, one swipe per step, so the first winning state
 * taken from the queue is a shortest win. SolveStage first has the stage checked for tiles outside
 * the model, then builds the cell lookups and the start state and runs the search. For a state the
 * search tries the four directions on a zero that has not arrived; the swipe slides it, follows
 * arrows, and yields either a new state or nothing. The lookups stay fixed during the search, and
 * what changes travels in the state by value.
 */
#include "src/board/slide_solver.h"

#include <map>
#include <queue>
#include <set>
#include <vector>

#include "data/config.h"
#include "data/enum_names.h"

namespace {

using Cell = std::pair<int, int>;

// Rows grow downwards and columns to the right, so Up subtracts from the row. None leaves the cell
// as it is, so a slide that way meets the zero's own cell at once and cannot start.
Cell Step(Cell cell, Direction direction, int count) {
    switch (direction) {
        case Direction::Up:
            return {cell.first - count, cell.second};
        case Direction::Down:
            return {cell.first + count, cell.second};
        case Direction::Right:
            return {cell.first, cell.second + count};
        case Direction::Left:
            return {cell.first, cell.second - count};
        case Direction::None:
            break;
    }
    return cell;
}

// One node of the search. The cherries belong to it because reaching the same cells with more of
// them is a different situation, which the all-cherries count depends on. The zeros keep their
// index for life, since the bits of arrived refer to it.
struct State {
    std::vector<Cell> zeros;
    unsigned arrived = 0;
    unsigned cherries = 0;

    // std::set needs an ordering to recognise states it has already seen.
    auto operator<=>(const State&) const = default;
};

// Keeps pointers into the stage's tiles, so the stage must outlive the solver.
class Solver {
public:
    explicit Solver(const StageDefinition& stage) {
        for (const TileDefinition& tile : stage.tiles) tiles_.emplace(Cell{tile.row, tile.column}, &tile);
        // The shift is worked out before the insertion, so three cherries on separate cells get
        // bits 1, 2 and 4, and the full mask becomes 7.
        for (const CollectableDefinition& collectable : stage.collectables)
            if (collectable.type == CollectableType::Cherry)
                cherryBit_.emplace(Cell{collectable.row, collectable.column}, 1u << cherryBit_.size());
        for (const TileDefinition& tile : stage.tiles)
            if (tile.type == TileType::SpawnPoint) start_.zeros.push_back({tile.row, tile.column});
        // A slide records only the cells it enters, so a cherry lying on a spawn point has to be
        // credited here.
        for (const Cell& cell : start_.zeros) start_.cherries |= CherryAt(cell);
        allCherries_ = (1u << cherryBit_.size()) - 1;
    }

    // Names the first tile the search cannot model, or returns an empty string. Trapdoors are
    // tested before the behaviour, as they carry one of their own and would otherwise be reported
    // as a moving or timed tile.
    static std::string Unsupported(const StageDefinition& stage) {
        for (const TileDefinition& tile : stage.tiles) {
            const std::string where = " at " + std::to_string(tile.row) + "," + std::to_string(tile.column);
            if (tile.type == TileType::Trapdoor) return "trapdoor" + where;
            if (tile.doesHide) return "hiding tile" + where;
            if (tile.hazard) return "hazard" + where;
            if (tile.child) return "child link" + where;
            if (!std::holds_alternative<StaticTileDefinition>(tile.behaviour))
                return "moving or timed tile" + where;
            if (tile.type == TileType::Auto && tile.usesType == TileUsesType::One)
                return "one-use arrow" + where;
        }
        return "";
    }

    SlideSolution Solve() {
        SlideSolution solution;
        const unsigned everyone = (1u << start_.zeros.size()) - 1;
        std::set<State> seen{start_};
        std::queue<std::pair<State, int>> open;
        open.push({start_, 0});
        while (!open.empty()) {
            auto [state, depth] = open.front();
            open.pop();
            if (state.arrived == everyone) {
                // Depth never falls along the queue, so only the first win may set this. The
                // search then goes on, because a win with every cherry can take more swipes.
                if (solution.moves < 0) solution.moves = depth;
                if (state.cherries == allCherries_) {
                    solution.movesWithAllCherries = depth;
                    break;
                }
                continue;
            }
            for (std::size_t zero = 0; zero < state.zeros.size(); ++zero) {
                if (state.arrived & (1u << zero)) continue;
                for (Direction direction :
                     {Direction::Up, Direction::Down, Direction::Right, Direction::Left}) {
                    auto next = Swipe(state, zero, direction);
                    // States are marked as seen when queued, not when taken out, so none is queued
                    // twice.
                    if (next && seen.insert(*next).second) open.push({*next, depth + 1});
                }
            }
        }
        return solution;
    }

private:
    const TileDefinition* TileAt(Cell cell) const {
        const auto found = tiles_.find(cell);
        return found == tiles_.end() ? nullptr : found->second;
    }

    unsigned CherryAt(Cell cell) const {
        const auto found = cherryBit_.find(cell);
        return found == cherryBit_.end() ? 0u : found->second;
    }

    // Where a slide from `from` ends, and the cells it passes on the way; none when it cannot start.
    std::optional<Cell> Slide(const State& state, Cell from, Direction direction,
                              std::vector<Cell>& passed) const {
        // Stays empty until a cell has been entered, which tells a blocked start from a slide that
        // moved.
        std::optional<Cell> last;
        for (int i = 1; i < Config::levelMaxSize; ++i) {
            const Cell cell = Step(from, direction, i);
            const TileDefinition* tile = TileAt(cell);
            if (tile == nullptr) return last;
            // An end point takes any number of zeros; every other cell holds one.
            if (tile->type == TileType::EndPoint) {
                passed.push_back(cell);
                return cell;
            }
            for (const Cell& zero : state.zeros)
                if (zero == cell) return last;
            if (tile->type == TileType::Intersection || tile->type == TileType::Auto) {
                passed.push_back(cell);
                return cell;
            }
            passed.push_back(cell);
            last = cell;
        }
        return last;
    }

    std::optional<State> Swipe(const State& state, std::size_t zero, Direction direction) const {
        // A zero resting on an arrow is one the arrow could not send anywhere: it is free to be swiped.
        const Cell from = state.zeros[zero];
        std::vector<Cell> passed;
        auto end = Slide(state, from, direction, passed);
        if (!end) return std::nullopt;
        State next = state;
        next.zeros[zero] = *end;
        // Arrows push the zero on for as long as they find somewhere to send it.
        for (int push = 0; TileAt(*end)->type == TileType::Auto; ++push) {
            if (push > 100) return std::nullopt;  // arrows sending the zero round for ever
            // Slides on next, not state, so the cell the zero left no longer blocks it. With v at
            // 0,2, a plain tile at 1,2, arrows < at 2,2 and 2,1 and the end point at 2,0, three
            // pushes finish the swipe.
            const auto pushedTo = Slide(next, *end, TileAt(*end)->direction, passed);
            if (!pushedTo) break;  // stuck on the arrow
            end = pushedTo;
            next.zeros[zero] = *end;
        }
        // The cells of the first slide and of the pushes are judged together, so a hazard anywhere
        // on the way cancels the whole swipe, cherries included.
        for (const Cell& cell : passed) {
            if (TileAt(cell)->type == TileType::Hazard) return std::nullopt;  // the zero breaks
            next.cherries |= CherryAt(cell);
        }
        if (TileAt(*end)->type == TileType::EndPoint) next.arrived |= 1u << zero;
        return next;
    }

    std::map<Cell, const TileDefinition*> tiles_;
    std::map<Cell, unsigned> cherryBit_;
    State start_;
    unsigned allCherries_ = 0;
};

}  // namespace

// A stage that was searched but cannot be won still has a solution, with -1 in it; an absent
// solution means a refusal.
SlideSolve SolveStage(const StageDefinition& stage) {
    if (auto unsupported = Solver::Unsupported(stage); !unsupported.empty())
        return {std::nullopt, unsupported};
    return {Solver(stage).Solve(), ""};
}
