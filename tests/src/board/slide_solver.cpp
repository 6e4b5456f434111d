#include "src/board/slide_solver.h"

#include <map>
#include <queue>
#include <set>
#include <vector>

#include "board/stage_board.h"
#include "rules/slide_rules.h"

namespace {

using Spot = std::pair<int, int>;

struct State {
    std::vector<Spot> zeros;
    unsigned arrived = 0;
    unsigned cherries = 0;

    auto operator<=>(const State&) const = default;
};

// The moves are the game's own: every slide, arrow push and teleport is resolved by the rules core.
class Solver {
public:
    explicit Solver(const StageDefinition& stage) : board_(BoardOfStage(stage)) {
        for (const CollectableDefinition& collectable : stage.collectables)
            if (collectable.type == CollectableType::Cherry)
                cherryBit_.emplace(Spot{collectable.row, collectable.column}, 1u << cherryBit_.size());
        for (const Cell& cell : StartState(board_).zeroCells) start_.zeros.push_back({cell.x, cell.z});
        for (const Spot& spot : start_.zeros) start_.cherries |= CherryAt(spot);
        allCherries_ = (1u << cherryBit_.size()) - 1;
    }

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
                    if (next && seen.insert(*next).second) open.push({*next, depth + 1});
                }
            }
        }
        return solution;
    }

private:
    unsigned CherryAt(Spot spot) const {
        const auto found = cherryBit_.find(spot);
        return found == cherryBit_.end() ? 0u : found->second;
    }

    std::optional<State> Swipe(const State& state, std::size_t zero, Direction direction) const {
        BoardState board;
        for (const Spot& spot : state.zeros) board.zeroCells.push_back({spot.first, 0, spot.second});
        const MoveResult move = ResolveMove(board_, board, zero, direction);
        // Arrows sending the zero round for ever leave it unsteerable until it melts.
        if (!move.moved || move.endless) return std::nullopt;
        State next = state;
        for (const MoveLeg& leg : move.legs) {
            std::vector<TileIndex> met = leg.passed;
            met.push_back(leg.to);
            for (TileIndex index : met) {
                const BoardTile& tile = board_.Tile(index);
                if (tile.type == TileType::Hazard) return std::nullopt;  // the zero breaks
                next.cherries |= CherryAt({tile.cell.x, tile.cell.z});
            }
        }
        const Cell rest = move.after.zeroCells[zero];
        next.zeros[zero] = {rest.x, rest.z};
        if (board_.Tile(move.legs.back().to).type == TileType::EndPoint) next.arrived |= 1u << zero;
        return next;
    }

    Board board_;
    std::map<Spot, unsigned> cherryBit_;
    State start_;
    unsigned allCherries_ = 0;
};

}  // namespace

SlideSolve SolveStage(const StageDefinition& stage) {
    if (auto unsupported = Solver::Unsupported(stage); !unsupported.empty())
        return {std::nullopt, unsupported};
    return {Solver(stage).Solve(), ""};
}
