#include "solver/solver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "board/stage_board.h"
#include "data/config.h"
#include "rules/heat_rules.h"
#include "rules/platform_rules.h"
#include "rules/slide_rules.h"
#include "solver/rotating_arrow_moves.h"

namespace {

constexpr float kHalfPi = 1.57079632679f;

// One node of the search: a board state with what the play has gathered so far.
struct Node {
    BoardState board;
    std::uint16_t arrived = 0;  // zeros in an end point, by zero index
    std::uint16_t swiped = 0;   // zeros swiped at least once: no longer spared on their spawn point
    int selected = -1;          // -1 before the first zero is chosen
    std::uint32_t cherries = 0;
    std::vector<float> health;
    float leastHealth = 0.0f;
    // How the node was reached, for the solution.
    int parent = -1;
    SolverMove move;
};

// The health of a node, to compare two nodes of one state: a node whose least health so far and whose
// zeros' health together are both at least as high is as good. Comparing the totals rather than every zero
// keeps few nodes per state; a zero's own health still decides every stroke it survives.
bool Dominates(const Node& better, const Node& worse) {
    if (better.leastHealth < worse.leastHealth) return false;
    float betterTotal = 0.0f;
    float worseTotal = 0.0f;
    for (std::size_t i = 0; i < better.health.size(); ++i) {
        betterTotal += better.health[i];
        worseTotal += worse.health[i];
    }
    return betterTotal >= worseTotal;
}

class Search {
public:
    Search(const StageDefinition& stage, const SolveOptions& options)
        : stage_(stage), options_(options), board_(BoardOfStage(stage)), rotatingArrows_(stage) {
        for (const CollectableDefinition& collectable : stage.collectables) {
            if (collectable.type != CollectableType::Cherry) continue;
            const auto tile = board_.TileAt(Cell{collectable.row, 0, collectable.column});
            const std::uint32_t bit = 1u << static_cast<int>(collectable.id);
            allCherries_ |= bit;
            if (tile) cherryOfTile_[*tile] |= bit;
            // A cherry over a platform's place is met on the platform once it is there.
            for (const TileIndex platform : board_.Platforms())
                if (!tile &&
                    *board_.Tile(platform).platformTo == Cell{collectable.row, 0, collectable.column})
                    cherryOfTile_[platform] |= bit;
        }
    }

    SolveResult Run() {
        SolveResult result;
        Node start;
        start.board = StartState(board_);
        const std::size_t zeroCount = start.board.zeroCells.size();
        if (zeroCount == 0 || zeroCount > 16) return result;
        start.health.assign(zeroCount, Config::playInitialHealth);
        start.leastHealth = Config::playInitialHealth;
        // A lone zero is selected at once; among several the player picks one first.
        if (zeroCount == 1) {
            start.selected = 0;
            // The chosen zero at rest calls its own tile's platform.
            if (const auto platform =
                    CalledPlatform(board_, start.board, start.board.zeroCells[0], Direction::None)) {
                start.board.SetMoved(*platform);
                startSeconds_ = kPlatformMoveSeconds;
            }
        }
        // A zero standing on an end point from the start is home at once.
        for (std::size_t zero = 0; zero < zeroCount; ++zero)
            if (TypeAt(start.board, start.board.zeroCells[zero]) == TileType::EndPoint)
                start.arrived |= Bit(zero);
        start.cherries = 0;
        Visit(std::move(start));

        std::size_t layerBegin = 0;
        while (layerBegin < nodes_.size()) {
            const std::size_t layerEnd = nodes_.size();
            int best = -1;
            for (std::size_t index = layerBegin; index < layerEnd; ++index) {
                if (!IsWon(nodes_[index])) continue;
                if (best < 0 ||
                    nodes_[index].leastHealth > nodes_[static_cast<std::size_t>(best)].leastHealth)
                    best = static_cast<int>(index);
            }
            if (best >= 0) {
                result.solution = SolutionOf(best);
                break;
            }
            for (std::size_t index = layerBegin; index < layerEnd; ++index) {
                Expand(static_cast<int>(index));
                if (nodes_.size() > options_.stateLimit) {
                    result.hitStateLimit = true;
                    result.statesVisited = nodes_.size();
                    return result;
                }
            }
            layerBegin = layerEnd;
        }
        result.statesVisited = nodes_.size();
        return result;
    }

private:
    static std::uint16_t Bit(std::size_t zero) { return static_cast<std::uint16_t>(1u << zero); }

    TileType TypeAt(const BoardState& state, const Cell& cell) const {
        const auto tile = TileAt(board_, state, cell);
        return tile ? board_.Tile(*tile).type : TileType::Regular;
    }

    bool IsWon(const Node& node) const {
        const std::size_t zeroCount = node.board.zeroCells.size();
        if (node.arrived != static_cast<std::uint16_t>((1u << zeroCount) - 1)) return false;
        return !options_.allCherries || (node.cherries & allCherries_) == allCherries_;
    }

    std::string KeyOf(const Node& node) const {
        std::string key;
        key.reserve(node.board.zeroCells.size() * 2 + 12 + board_.Size() / 4);
        for (const Cell& cell : node.board.zeroCells) {
            key.push_back(static_cast<char>(cell.x));
            key.push_back(static_cast<char>(cell.z));
        }
        const auto push16 = [&key](std::uint32_t value) {
            key.push_back(static_cast<char>(value & 0xff));
            key.push_back(static_cast<char>((value >> 8) & 0xff));
        };
        push16(node.arrived);
        push16(node.swiped);
        key.push_back(static_cast<char>(node.selected));
        push16(node.cherries);
        // Used and vanished tiles, packed four tiles to a character.
        for (std::size_t tile = 0; tile < board_.Size(); tile += 4) {
            unsigned packed = 0;
            for (std::size_t bit = 0; bit < 4 && tile + bit < board_.Size(); ++bit) {
                if (node.board.IsUsed(tile + bit)) packed |= 1u << (2 * bit);
                if (node.board.IsHidden(tile + bit)) packed |= 2u << (2 * bit);
            }
            key.push_back(static_cast<char>(packed));
        }
        for (const TileIndex shuttle : board_.Shuttles())
            key.push_back(node.board.IsMoved(shuttle) ? '>' : '<');
        for (const TileIndex platform : board_.Platforms())
            key.push_back(node.board.IsMoved(platform) ? 'p' : 'q');
        return key;
    }

    // Keeps the node unless a node of the same state with at least as much health is already known.
    void Visit(Node node) {
        auto& known = seen_[KeyOf(node)];
        for (const int other : known)
            if (Dominates(nodes_[static_cast<std::size_t>(other)], node)) return;
        known.push_back(static_cast<int>(nodes_.size()));
        nodes_.push_back(std::move(node));
    }

    void Expand(int index) {
        const Node node = nodes_[static_cast<std::size_t>(index)];
        const std::size_t zeroCount = node.board.zeroCells.size();
        // A tap right after a tap only undoes it: the second alone does the same in fewer moves.
        const bool afterTap = node.parent >= 0 && node.move.kind == SolverMove::Kind::Tap;
        for (std::size_t zero = 0; zero < zeroCount && !afterTap; ++zero) {
            if (static_cast<int>(zero) == node.selected || (node.arrived & Bit(zero))) continue;
            Node next = node;
            next.parent = index;
            next.selected = static_cast<int>(zero);
            next.move = {SolverMove::Kind::Tap, static_cast<ZeroID>(zero), Direction::None, 0.0f, {}};
            // The zero chosen calls its own tile's platform; the player lets it settle before a stroke.
            if (const auto platform =
                    CalledPlatform(board_, next.board, next.board.zeroCells[zero], Direction::None)) {
                next.board.SetMoved(*platform);
                next.move.seconds = kPlatformMoveSeconds;
                MeltOthers(next, zeroCount, kPlatformMoveSeconds);
            }
            Visit(std::move(next));
        }
        if (node.selected < 0) return;
        for (const Direction direction :
             {Direction::Up, Direction::Down, Direction::Right, Direction::Left}) {
            for (StrokeOutcome& outcome : rotatingArrows_.Outcomes(
                     board_, node.board, static_cast<std::size_t>(node.selected), direction)) {
                if (auto next = Stroke(node, direction, std::move(outcome))) {
                    next->parent = index;
                    Visit(std::move(*next));
                }
            }
        }
    }

    bool Breaks(TileIndex tile, bool restsThere) const {
        if (board_.Tile(tile).type == TileType::Hazard) return true;
        // The search does not follow a blinking tile's rhythm: one that can turn into a hazard is never
        // crossed.
        if (const auto* blinking = std::get_if<BlinkingTileDefinition>(&stage_.tiles[tile].behaviour))
            if (blinking->types[0] == TileType::Hazard || blinking->types[1] == TileType::Hazard) return true;
        const auto& hazard = stage_.tiles[tile].hazard;
        // A delayed hazard comes on a moment after the zero stepped on it: a zero sliding over it is long
        // gone, one that rests there while the player thinks is not.
        return hazard && (!hazard->delayed || restsThere);
    }

    // The time the zero spends nearest to each cell of a slide over `cells` + 1 tiles, its tween easing
    // out along a sine: the cells near the start go by faster than those near the end.
    std::vector<float> CellTimes(std::size_t cells) const {
        const float total = static_cast<float>(cells) * Config::animationData.time;
        std::vector<float> times(cells + 1, 0.0f);
        const auto timeAt = [&](float distance) {
            const float fraction = std::clamp(distance / static_cast<float>(cells), 0.0f, 1.0f);
            return std::asin(fraction) / kHalfPi * total;
        };
        for (std::size_t cell = 0; cell <= cells; ++cell) {
            const float from = static_cast<float>(cell) - 0.5f;
            const float to = static_cast<float>(cell) + 0.5f;
            times[cell] = timeAt(to) - timeAt(from);
        }
        return times;
    }

    // A ride over d cells lasts d * 0.32 s, the pace of the shuttle and the zero it carries.
    float RideSeconds(TileIndex shuttle, const BoardState& before) const {
        const BoardTile& tile = board_.Tile(shuttle);
        const Cell from = CellOf(board_, before, shuttle);
        const Cell to = before.IsMoved(shuttle) ? tile.cell : *tile.rideTo;
        const float distance =
            std::hypot(static_cast<float>(to.x - from.x), static_cast<float>(to.z - from.z));
        return distance * Config::animationData.time * 2.0f;
    }

    // Every zero but `moving` melts where it stands for `seconds`; the moving zero's heat is counted tile
    // by tile by its legs. A `moving` past the last zero melts them all.
    void MeltOthers(Node& node, std::size_t moving, float seconds) const {
        for (std::size_t zero = 0; zero < node.health.size(); ++zero) {
            if (zero == moving || (node.arrived & Bit(zero))) continue;
            const bool spared = !(node.swiped & Bit(zero));
            node.health[zero] = HealthAfter(node.health[zero], Config::playInitialHealth, options_.levelHeat,
                                            TypeAt(node.board, node.board.zeroCells[zero]), spared, seconds);
            node.leastHealth = std::min(node.leastHealth, node.health[zero]);
        }
    }

    std::optional<Node> Stroke(const Node& node, Direction direction, StrokeOutcome outcome) const {
        const auto zero = static_cast<std::size_t>(node.selected);
        MoveResult& move = outcome.move;
        // A move whose outcome hangs on a platform still on its way is not one the solver can vouch for.
        if (!move.moved || move.endless || move.meetsMovingPlatform) return std::nullopt;
        Node next = node;
        // Every zero melts where it stands while the player waits for the arrow, this one too.
        if (outcome.wait) MeltOthers(next, next.health.size(), outcome.wait->seconds);
        next.swiped |= Bit(zero);
        float seconds = 0.0f;
        // When the last platform called in this stroke is in place: the player waits for it.
        float platformsSettled = 0.0f;
        for (std::size_t legIndex = 0; legIndex < move.legs.size(); ++legIndex) {
            // The arrow must still point the way waited for when the zero reaches it.
            if (outcome.wait && legIndex == outcome.arrivalLeg + 1 &&
                seconds + kArrowStrokeLeadSeconds >= outcome.interval)
                return std::nullopt;
            const MoveLeg& leg = move.legs[legIndex];
            const bool lastLeg = legIndex + 1 == move.legs.size();
            if (leg.awaitedPlatform && leg.from) {
                // The zero melts on the arrow while the arrow's platform makes its move.
                next.health[zero] =
                    HealthAfter(next.health[zero], Config::playInitialHealth, options_.levelHeat,
                                board_.Tile(*leg.from).type, false, kPlatformMoveSeconds);
                next.leastHealth = std::min(next.leastHealth, next.health[zero]);
                seconds += kPlatformMoveSeconds;
            }
            const auto notePlatforms = [&] {
                if (!leg.platforms.empty())
                    platformsSettled = std::max(platformsSettled, seconds + kPlatformMoveSeconds);
            };
            std::vector<TileIndex> tiles;
            if (leg.from) tiles.push_back(*leg.from);
            tiles.insert(tiles.end(), leg.passed.begin(), leg.passed.end());
            tiles.push_back(leg.to);
            for (std::size_t i = 1; i < tiles.size(); ++i)
                if (Breaks(tiles[i], lastLeg && i + 1 == tiles.size())) return std::nullopt;
            for (const TileIndex tile : tiles)
                if (const auto cherry = cherryOfTile_.find(tile); cherry != cherryOfTile_.end())
                    next.cherries |= cherry->second;
            if (leg.kind == MoveLeg::Kind::Ride) {
                // The zero rides on its own tile, melting as that tile lets it, at the shuttle's pace.
                const float rideSeconds = RideSeconds(leg.to, node.board);
                next.health[zero] =
                    HealthAfter(next.health[zero], Config::playInitialHealth, options_.levelHeat,
                                board_.Tile(leg.to).type, false, rideSeconds);
                next.leastHealth = std::min(next.leastHealth, next.health[zero]);
                seconds += rideSeconds;
                notePlatforms();
                continue;
            }
            if (leg.kind == MoveLeg::Kind::Teleport || tiles.size() < 2) {
                notePlatforms();
                continue;
            }
            const std::vector<float> times = CellTimes(tiles.size() - 1);
            float legSeconds = 0.0f;
            for (std::size_t i = 0; i < tiles.size(); ++i) {
                next.health[zero] =
                    HealthAfter(next.health[zero], Config::playInitialHealth, options_.levelHeat,
                                board_.Tile(tiles[i]).type, false, times[i]);
                next.leastHealth = std::min(next.leastHealth, next.health[zero]);
                legSeconds += times[i];
            }
            seconds += legSeconds;
            notePlatforms();
        }
        if (next.health[zero] <= 0.0f) return std::nullopt;
        next.board = std::move(move.after);
        const bool home = TypeAt(next.board, next.board.zeroCells[zero]) == TileType::EndPoint;
        std::optional<std::size_t> handedTo;
        if (home) handedTo = NextInPlay(next, zero);
        // The zero that takes over calls its own tile's platform as soon as it is chosen.
        if (handedTo)
            if (const auto platform =
                    CalledPlatform(board_, next.board, next.board.zeroCells[*handedTo], Direction::None)) {
                next.board.SetMoved(*platform);
                platformsSettled = std::max(platformsSettled, seconds + kPlatformMoveSeconds);
            }
        if (const float wait = platformsSettled - seconds; wait > 0.0f) {
            if (!home) {
                next.health[zero] =
                    HealthAfter(next.health[zero], Config::playInitialHealth, options_.levelHeat,
                                TypeAt(next.board, next.board.zeroCells[zero]), false, wait);
                next.leastHealth = std::min(next.leastHealth, next.health[zero]);
                if (next.health[zero] <= 0.0f) return std::nullopt;
            }
            seconds += wait;
        }
        MeltOthers(next, zero, seconds);
        for (std::size_t other = 0; other < next.health.size(); ++other)
            if (!(next.arrived & Bit(other)) && next.health[other] <= 0.0f) return std::nullopt;
        next.move = {SolverMove::Kind::Stroke, static_cast<ZeroID>(zero), direction, seconds, outcome.wait};
        if (home) {
            next.arrived |= Bit(zero);
            next.selected = handedTo ? static_cast<int>(*handedTo) : -1;
        }
        return next;
    }

    // The next zero in list order after `zero` that is still in play, which takes over when `zero` is home;
    // none when it was the last.
    static std::optional<std::size_t> NextInPlay(const Node& node, std::size_t zero) {
        const std::size_t zeroCount = node.health.size();
        for (std::size_t step = 1; step <= zeroCount; ++step) {
            const std::size_t candidate = (zero + step) % zeroCount;
            if (candidate != zero && !(node.arrived & Bit(candidate))) return candidate;
        }
        return std::nullopt;
    }

    Solution SolutionOf(int index) const {
        Solution solution;
        const Node& last = nodes_[static_cast<std::size_t>(index)];
        solution.leastHealthLeft = last.leastHealth / Config::playInitialHealth;
        solution.startSeconds = startSeconds_;
        solution.cherries = __builtin_popcount(last.cherries & allCherries_);
        for (int at = index; nodes_[static_cast<std::size_t>(at)].parent >= 0;
             at = nodes_[static_cast<std::size_t>(at)].parent)
            solution.moves.push_back(nodes_[static_cast<std::size_t>(at)].move);
        std::reverse(solution.moves.begin(), solution.moves.end());
        bool chosen = false;
        for (const SolverMove& move : solution.moves) {
            if (move.kind == SolverMove::Kind::Tap) {
                if (chosen) ++solution.zeroSwitches;
                chosen = true;
            }
            solution.slideSeconds += move.seconds;
        }
        return solution;
    }

    const StageDefinition& stage_;
    SolveOptions options_;
    Board board_;
    RotatingArrows rotatingArrows_;
    std::unordered_map<TileIndex, std::uint32_t> cherryOfTile_;
    std::uint32_t allCherries_ = 0;
    float startSeconds_ = 0.0f;
    std::vector<Node> nodes_;
    std::unordered_map<std::string, std::vector<int>> seen_;
};

}  // namespace

SolveResult Solve(const StageDefinition& stage, const SolveOptions& options) {
    return Search(stage, options).Run();
}
