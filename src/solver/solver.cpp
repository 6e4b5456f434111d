#include "solver/solver.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <variant>

#include "board/stage_board.h"
#include "data/config.h"
#include "rules/heat_rules.h"
#include "rules/platform_rules.h"
#include "rules/slide_rules.h"
#include "solver/state_table.h"

namespace {

constexpr float kHalfPi = 1.57079632679f;
constexpr int kNoDeadline = INT_MAX;
constexpr int kKeyGrainTicks = 10;
// A rotating arrow met this often in one move needs more than one way to point: the move is not played.
constexpr int kArrowPasses = 6;
// The tiles most moves meet.
constexpr std::size_t kRoomForTiles = 16;

// A delayed hazard that a zero has stood on: it is on from `from` to `until`, in ticks.
struct Fuse {
    TileIndex tile = 0;
    int from = 0;
    int until = 0;
};

// A shuttle in Constant mode: it travels from its cell to its far end and back, each leg `legSeconds` long,
// from the moment the stage is shown, and the rules find it only at the moment it stands exactly at an end.
// Between those moments its cells are gaps.
struct ConstantShuttle {
    TileIndex tile = 0;
    Cell laidOut;
    Cell farEnd;
    double legSeconds = 0.0;
};

// One node of the search: a board state with what the play has gathered so far.
struct Node {
    BoardState board;
    std::uint16_t arrived = 0;
    std::uint16_t swiped = 0;
    int selected = -1;
    std::uint32_t cherries = 0;
    std::vector<float> health;
    float leastHealth = 0.0f;
    // The stage's clock, in ticks.
    int tick = 0;
    // By zero: the last tick at which it may still stand where it is (a blinking tile under it turns into
    // a hazard, a delayed hazard comes on), and when it came to rest there.
    std::vector<int> deadline;
    std::vector<int> restSince;
    std::vector<Fuse> fuses;
    // How the node was reached, for the solution.
    int parent = -1;
    // The node kept before it for the same state; -1 for the first.
    int sameState = -1;
    // TotalHealth, once the node is kept.
    float totalHealth = 0.0f;
    SolverMove move;
};

float TotalHealth(const Node& node) {
    float total = 0.0f;
    for (const float health : node.health) total += health;
    return total;
}

// A node whose least health so far and whose zeros' health together are both at least as high is as good.
// Comparing the totals rather than every zero keeps few nodes per state; a zero's own health still decides
// every stroke it survives. `worseTotal` is TotalHealth(worse), worked out once for all the nodes it is
// held against; `better` is a kept node, with its own.
bool Dominates(const Node& better, const Node& worse, float worseTotal) {
    return better.leastHealth >= worse.leastHealth && better.totalHealth >= worseTotal;
}

// The stretch of a move during which the zero is nearest to one tile, in seconds from the stroke.
struct TileVisit {
    TileIndex tile = 0;
    double from = 0.0;
    double to = 0.0;
};

class Search {
public:
    Search(const StageDefinition& stage, const SolveOptions& options)
        : stage_(stage), options_(options), board_(BoardOfStage(stage)), timed_(board_), clock_(stage) {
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
        for (TileIndex tile = 0; tile < stage.tiles.size(); ++tile) {
            if (stage.tiles[tile].hazard && stage.tiles[tile].hazard->delayed)
                delayed_.emplace(tile, &*stage.tiles[tile].hazard);
            const auto* translating = std::get_if<TranslatingTileDefinition>(&stage.tiles[tile].behaviour);
            if (translating == nullptr || translating->mode != TranslationMode::Constant) continue;
            const auto farEnd = CellAt(stage.tiles[tile].position + translating->move);
            if (!farEnd) continue;
            constants_.push_back(
                {tile, board_.Tile(tile).cell, *farEnd,
                 std::max(2.0 * static_cast<double>(translating->animationData.time), kTickSeconds)});
        }
        if (options_.rejoin)
            for (std::size_t at = 0; at + 1 < options_.rejoin->positions.size(); ++at) {
                const PlayPosition& position = options_.rejoin->positions[at];
                waypoints_.emplace(PlaceKey(position.board, position.arrived, position.swiped,
                                            position.selected, position.cherries),
                                   at);
            }
    }

    PlayPosition Start() const {
        PlayPosition position;
        position.board = StartState(board_);
        HideConstantShuttles(position.board);
        const std::size_t zeroCount = position.board.zeroCells.size();
        position.health.assign(zeroCount, Config::playInitialHealth);
        position.clockSeconds = SecondsOf(clock_.StartTick());
        // A lone zero is selected at once; among several the player picks one first.
        if (zeroCount == 1) {
            position.selected = 0;
            // The chosen zero at rest calls its own tile's platform, which the player lets settle.
            if (const auto platform =
                    CalledPlatform(board_, position.board, position.board.zeroCells[0], Direction::None)) {
                position.board.SetMoved(*platform);
                position.clockSeconds += kPlatformMoveSeconds;
            }
        }
        // A zero standing on an end point from the start is home at once.
        for (std::size_t zero = 0; zero < zeroCount; ++zero)
            if (TypeAt(position.board, position.board.zeroCells[zero]) == TileType::EndPoint)
                position.arrived |= Bit(zero);
        return position;
    }

    SolveResult Run(const PlayPosition& position) {
        if (Begin(position))
            while (!Advance(SIZE_MAX)) {
            }
        return result_;
    }

    // Sets the search off from the position; false when there is nothing to search.
    bool Begin(const PlayPosition& position) {
        if (!IsPlayable(position)) return false;
        startPlatformSeconds_ = static_cast<float>(position.clockSeconds - SecondsOf(clock_.StartTick()));
        return Visit(NodeOf(position));
    }

    // Expands up to `expansions` more nodes, breadth first; true once the search has ended, with its
    // answer in `Result()`.
    bool Advance(std::size_t expansions) {
        for (std::size_t expanded = 0; expanded < expansions;) {
            if (cursor_ == layerEnd_) {
                // Nothing new was found: every state the position leads to is known.
                if (layerEnd_ == nodes_.size()) return Finish();
                const std::size_t layerBegin = layerEnd_;
                layerEnd_ = nodes_.size();
                if (NoteWins(layerBegin, layerEnd_)) return Finish();
                cursor_ = layerBegin;
                continue;
            }
            Expand(static_cast<int>(cursor_++));
            ++expanded;
            if (nodes_.size() > options_.stateLimit) {
                result_.hitStateLimit = true;
                return Finish();
            }
        }
        return false;
    }

    const SolveResult& Result() const { return result_; }

    // The position the solution found has reached after its first `moves` moves.
    std::optional<PlayPosition> PositionAfter(std::size_t moves) const {
        std::vector<int> chain;
        for (int at = bestWin_; at >= 0; at = nodes_[static_cast<std::size_t>(at)].parent)
            chain.push_back(at);
        if (moves >= chain.size()) return std::nullopt;
        return PositionOf(nodes_[static_cast<std::size_t>(chain[chain.size() - 1 - moves])]);
    }

    // The position once `move` has been made from `position`; none when it cannot be made, moves nothing or
    // loses a zero.
    std::optional<PlayPosition> MoveFrom(const PlayPosition& position, const SolverMove& move) {
        const auto zero = static_cast<std::size_t>(move.zero);
        if (!IsPlayable(position) || zero >= position.health.size() || (position.arrived & Bit(zero)))
            return std::nullopt;
        const Node node = NodeOf(position);
        std::optional<Node> next;
        if (move.kind == SolverMove::Kind::Tap) {
            if (node.selected != static_cast<int>(zero)) next = Tap(node, zero);
        } else if (node.selected == static_cast<int>(zero) &&
                   ResolveMove(board_, node.board, zero, move.direction).moved) {
            if (const auto waited = Waited(node, TicksOf(move.waitSeconds)))
                next = Stroke(*waited, move.direction);
        }
        if (!next) return std::nullopt;
        return PositionOf(*next);
    }

    // The cells the zero passes through on the stroke at `moveIndex` of the solution found, from its cell
    // before the stroke to the one it comes to rest on; empty when that move is no stroke.
    std::vector<Cell> StrokePath(std::size_t moveIndex) {
        std::vector<int> chain;
        for (int at = bestWin_; at >= 0; at = nodes_[static_cast<std::size_t>(at)].parent)
            chain.push_back(at);
        std::reverse(chain.begin(), chain.end());
        if (moveIndex + 1 >= chain.size()) return {};
        const Node& made = nodes_[static_cast<std::size_t>(chain[moveIndex + 1])];
        if (made.move.kind != SolverMove::Kind::Stroke) return {};
        Node before = nodes_[static_cast<std::size_t>(chain[moveIndex])];
        before.tick += TicksOf(made.move.waitSeconds);
        const std::optional<MoveResult> move = TimedMove(before, made.move.direction, SecondsOf(before.tick));
        if (!move) return {};
        BoardState state = before.board;
        std::vector<Cell> cells{state.zeroCells[static_cast<std::size_t>(before.selected)]};
        for (const MoveLeg& leg : move->legs) {
            if (leg.kind == MoveLeg::Kind::Ride) {
                state.ToggleMoved(leg.to);
                cells.push_back(CellOf(board_, state, leg.to));
            } else {
                for (const TileIndex tile : leg.passed) cells.push_back(CellOf(board_, state, tile));
                cells.push_back(CellOf(board_, state, leg.to));
            }
            PlacePlatforms(state, leg.platforms);
        }
        return cells;
    }

    FirstStrokes CountFirst() {
        FirstStrokes counted;
        const PlayPosition start = Start();
        for (std::size_t zero = 0; zero < start.board.zeroCells.size(); ++zero) {
            if (start.arrived & Bit(zero)) continue;
            for (const Direction direction :
                 {Direction::Up, Direction::Down, Direction::Right, Direction::Left}) {
                PlayPosition chosen = start;
                chosen.selected = static_cast<int>(zero);
                Search search(stage_, options_);
                search.Visit(search.NodeOf(chosen));
                if (!ResolveMove(board_, chosen.board, zero, direction).moved) continue;
                ++counted.strokes;
                const auto next = search.Stroke(search.nodes_.front(), direction);
                if (!next) {
                    ++counted.losing;
                    continue;
                }
                // A search that gave up proves nothing lost.
                const SolveResult after = Search(stage_, options_).Run(search.PositionOf(*next));
                if (!after.solution && !after.hitStateLimit) ++counted.losing;
            }
        }
        return counted;
    }

private:
    static std::uint16_t Bit(std::size_t zero) { return static_cast<std::uint16_t>(1u << zero); }

    // Between the moments it stands at an end, a Constant shuttle is a gap to the rules.
    void HideConstantShuttles(BoardState& state) const {
        for (const ConstantShuttle& shuttle : constants_) state.SetHidden(shuttle.tile);
    }

    // The moments from `from` to `to` at which the shuttle stands exactly at one end: its cell at every
    // even leg's end (and at the start), its far end at every odd one's.
    static std::vector<double> StandsAt(const ConstantShuttle& shuttle, bool farEnd, double from, double to) {
        std::vector<double> moments;
        const double period = 2.0 * shuttle.legSeconds;
        const double offset = farEnd ? shuttle.legSeconds : 0.0;
        for (double k = std::max(0.0, std::ceil((from - offset) / period)); k * period + offset <= to;
             k += 1.0)
            moments.push_back(k * period + offset);
        return moments;
    }

    // The move the stroke would make if the shuttle stood at that end as it was made.
    MoveResult MoveWithShuttleAt(const Board& board, const BoardState& state, std::size_t zero,
                                 Direction direction, const ConstantShuttle& shuttle, bool farEnd) const {
        std::vector<BoardTile> tiles = board.Tiles();
        tiles[shuttle.tile].cell = farEnd ? shuttle.farEnd : shuttle.laidOut;
        const Board there(std::move(tiles));
        BoardState shown = state;
        shown.hiddenTiles[shuttle.tile] = false;
        return ResolveMove(there, shown, zero, direction);
    }

    static bool SameMove(const MoveResult& a, const MoveResult& b) {
        if (a.moved != b.moved || a.endless != b.endless || a.legs.size() != b.legs.size()) return false;
        for (std::size_t leg = 0; leg < a.legs.size(); ++leg)
            if (a.legs[leg].kind != b.legs[leg].kind || a.legs[leg].to != b.legs[leg].to ||
                a.legs[leg].passed != b.legs[leg].passed)
                return false;
        return a.after.zeroCells == b.after.zeroCells;
    }

    // What the stroke does hangs on a Constant shuttle standing at an end at some moment of the stretch
    // (at any moment, without one): the rules find it there only for that moment, which no player can
    // count on either way.
    bool HangsOnAShuttle(const Board& board, const Node& node, Direction direction, const MoveResult& move,
                         std::optional<std::pair<double, double>> during) const {
        const auto zero = static_cast<std::size_t>(node.selected);
        for (const ConstantShuttle& shuttle : constants_)
            for (const bool farEnd : {false, true})
                if ((!during || !StandsAt(shuttle, farEnd, during->first, during->second).empty()) &&
                    !SameMove(move, MoveWithShuttleAt(board, node.board, zero, direction, shuttle, farEnd)))
                    return true;
        return false;
    }

    // Keeps the best win among the nodes from `begin` to `end`, a whole layer of the search; true when the
    // search need look no further.
    bool NoteWins(std::size_t begin, std::size_t end) {
        int best = -1;
        for (std::size_t index = begin; index < end; ++index)
            if (IsWon(nodes_[index]) && (best < 0 || Better(static_cast<int>(index), best)))
                best = static_cast<int>(index);
        if (options_.rejoin)
            if (const int rejoined = Rejoin(begin, end);
                rejoined >= 0 && (best < 0 || Better(rejoined, best)))
                best = rejoined;
        if (best < 0) return false;
        if (!options_.mostCherries) {
            bestWin_ = best;
            return true;
        }
        // A win found later has more moves: it is only worth taking for more cherries.
        if (bestWin_ < 0 || CherriesOf(best) > CherriesOf(bestWin_)) bestWin_ = best;
        return CherriesOf(bestWin_) == __builtin_popcount(allCherries_);
    }

    // Where the play stands, whatever the time: the zeros' cells, which have arrived or been swiped, the
    // zero chosen, the cherries taken, and the tiles used, hidden and moved.
    std::string PlaceKey(const BoardState& board, std::uint16_t arrived, std::uint16_t swiped, int selected,
                         std::uint32_t cherries) const {
        std::string key;
        for (const Cell& cell : board.zeroCells) {
            key.push_back(static_cast<char>(cell.x));
            key.push_back(static_cast<char>(cell.z));
        }
        for (const std::uint32_t value :
             {static_cast<std::uint32_t>(arrived), static_cast<std::uint32_t>(swiped),
              static_cast<std::uint32_t>(selected + 1), cherries & allCherries_})
            for (int shift = 0; shift < 32; shift += 8)
                key.push_back(static_cast<char>((value >> shift) & 0xff));
        for (TileIndex tile = 0; tile < board_.Size(); ++tile)
            key.push_back(static_cast<char>('0' + (board.IsUsed(tile) ? 1 : 0) +
                                            (board.IsHidden(tile) ? 2 : 0) + (board.IsMoved(tile) ? 4 : 0)));
        return key;
    }

    // A win by way of the known play from one of the nodes from `begin` to `end`, the best of them; -1 when
    // none of them stands where the known play stood or the rest of it no longer wins from there.
    int Rejoin(std::size_t begin, std::size_t end) {
        int best = -1;
        for (std::size_t index = begin; index < end; ++index) {
            const Node& node = nodes_[index];
            const auto waypoint = waypoints_.find(
                PlaceKey(node.board, node.arrived, node.swiped, node.selected, node.cherries));
            if (waypoint == waypoints_.end()) continue;
            const int won = Replay(static_cast<int>(index), waypoint->second);
            if (won >= 0 && (best < 0 || Better(won, best))) best = won;
        }
        return best;
    }

    // The node at `index` plays the known play's moves from `from` on; the won node at the end, or -1.
    int Replay(int index, std::size_t from) {
        int at = index;
        for (std::size_t made = from; made < options_.rejoin->moves.size(); ++made) {
            const SolverMove& planned = options_.rejoin->moves[made];
            const Node& node = nodes_[static_cast<std::size_t>(at)];
            const auto zero = static_cast<std::size_t>(planned.zero);
            if (zero >= node.health.size() || (node.arrived & Bit(zero))) return -1;
            std::optional<Node> next;
            if (planned.kind == SolverMove::Kind::Tap)
                next = Tap(node, zero);
            else if (node.selected == static_cast<int>(zero))
                next = StrokeAfterAWait(node, planned.direction);
            if (!next) return -1;
            next->parent = at;
            nodes_.push_back(std::move(*next));
            at = static_cast<int>(nodes_.size() - 1);
        }
        return IsWon(nodes_[static_cast<std::size_t>(at)]) ? at : -1;
    }

    // The stroke after the first wait worth trying that lets it through.
    std::optional<Node> StrokeAfterAWait(const Node& node, Direction direction) {
        const std::vector<int> waits =
            MeetsClockedTiles(node, direction) ? WaitsWorthTrying(node) : std::vector<int>{0};
        for (const int wait : waits) {
            const std::optional<Node> waited = Waited(node, wait);
            if (!waited) return std::nullopt;
            if (auto next = Stroke(*waited, direction)) {
                next->move.waitSeconds = static_cast<float>(SecondsOf(wait));
                return next;
            }
        }
        return std::nullopt;
    }

    // The node `ticks` later, everyone melting where they stand; none when someone cannot stand so long.
    std::optional<Node> Waited(const Node& node, int ticks) const {
        Node waited = node;
        if (ticks <= 0) return waited;
        waited.tick += ticks;
        if (!StandsUntil(waited, waited.tick)) return std::nullopt;
        MeltOthers(waited, waited.health.size(), static_cast<float>(SecondsOf(ticks)));
        if (AnyMelted(waited)) return std::nullopt;
        DropSpentFuses(waited);
        return waited;
    }

    int CherriesOf(int index) const {
        return __builtin_popcount(nodes_[static_cast<std::size_t>(index)].cherries & allCherries_);
    }

    // Of two wins, the one with more cherries when those count, else the one that leaves more health.
    bool Better(int candidate, int best) const {
        if (options_.mostCherries && CherriesOf(candidate) != CherriesOf(best))
            return CherriesOf(candidate) > CherriesOf(best);
        return nodes_[static_cast<std::size_t>(candidate)].leastHealth >
               nodes_[static_cast<std::size_t>(best)].leastHealth;
    }

    bool Finish() {
        if (bestWin_ >= 0) result_.solution = SolutionOf(bestWin_);
        result_.statesVisited = nodes_.size();
        return true;
    }

    Node NodeOf(const PlayPosition& position) const {
        Node node;
        node.board = position.board;
        HideConstantShuttles(node.board);
        node.arrived = position.arrived;
        node.swiped = position.swiped;
        node.selected = position.selected;
        node.cherries = position.cherries;
        node.health = position.health;
        node.leastHealth = *std::min_element(node.health.begin(), node.health.end());
        node.tick = static_cast<int>(std::lround(position.clockSeconds / kTickSeconds));
        node.deadline.assign(node.health.size(), kNoDeadline);
        node.restSince.assign(node.health.size(), node.tick);
        for (std::size_t zero = 0; zero < node.health.size(); ++zero)
            if (!(node.arrived & Bit(zero))) SetDeadline(node, zero, node.tick);
        for (const LitHazard& lit : position.litHazards) {
            const auto delayed = delayed_.find(lit.tile);
            if (delayed == delayed_.end()) continue;
            bool stoodOn = false;
            // A zero standing on it has stood there since a delay before it comes on.
            for (std::size_t zero = 0; zero < node.health.size(); ++zero)
                if (!(node.arrived & Bit(zero)) && TileUnder(node, zero) == lit.tile) {
                    SetDeadline(node, zero, TicksOf(lit.onSeconds) - TicksOf(delayed->second->delayTime));
                    stoodOn = true;
                }
            if (!stoodOn) node.fuses.push_back({lit.tile, TicksOf(lit.onSeconds), TicksOf(lit.offSeconds)});
        }
        DropSpentFuses(node);
        return node;
    }

    PlayPosition PositionOf(const Node& node) const {
        PlayPosition position;
        position.board = node.board;
        position.arrived = node.arrived;
        position.swiped = node.swiped;
        position.selected = node.selected;
        position.cherries = node.cherries;
        position.health = node.health;
        position.clockSeconds = SecondsOf(node.tick);
        for (const Fuse& fuse : node.fuses)
            position.litHazards.push_back({fuse.tile, SecondsOf(fuse.from), SecondsOf(fuse.until)});
        for (std::size_t zero = 0; zero < node.health.size(); ++zero) {
            if (node.arrived & Bit(zero)) continue;
            const auto tile = TileUnder(node, zero);
            if (!tile) continue;
            if (const auto delayed = delayed_.find(*tile); delayed != delayed_.end()) {
                const double on = SecondsOf(node.restSince[zero] + TicksOf(delayed->second->delayTime));
                position.litHazards.push_back({*tile, on, on + delayed->second->activeTime});
            }
        }
        return position;
    }

    TileType TypeAt(const BoardState& state, const Cell& cell) const {
        const auto tile = TileAt(board_, state, cell);
        return tile ? board_.Tile(*tile).type : TileType::Regular;
    }

    std::optional<TileIndex> TileUnder(const Node& node, std::size_t zero) const {
        return TileAt(board_, node.board, node.board.zeroCells[zero]);
    }

    // The zero has come to rest at `tick`: how long it may stay.
    void SetDeadline(Node& node, std::size_t zero, int tick) const {
        node.restSince[zero] = tick;
        node.deadline[zero] = kNoDeadline;
        const auto tile = TileUnder(node, zero);
        if (!tile || TypeAt(node.board, node.board.zeroCells[zero]) == TileType::EndPoint) return;
        const double margin = kTimingMarginSeconds;
        if (const auto hazard = clock_.NextHazardAt(*tile, SecondsOf(tick)))
            node.deadline[zero] = static_cast<int>(std::floor((*hazard - margin) / kTickSeconds));
        if (const auto delayed = delayed_.find(*tile); delayed != delayed_.end())
            node.deadline[zero] =
                std::min(node.deadline[zero],
                         static_cast<int>(std::floor((SecondsOf(tick) + delayed->second->delayTime - margin) /
                                                     kTickSeconds)));
    }

    // Every zero still in play may stand where it is until `tick`.
    bool StandsUntil(const Node& node, int tick) const {
        for (std::size_t zero = 0; zero < node.deadline.size(); ++zero)
            if (!(node.arrived & Bit(zero)) && node.deadline[zero] < tick) return false;
        return true;
    }

    static void DropSpentFuses(Node& node) {
        std::erase_if(node.fuses, [&](const Fuse& fuse) { return fuse.until < node.tick; });
    }

    bool IsWon(const Node& node) const {
        const std::size_t zeroCount = node.board.zeroCells.size();
        if (node.arrived != static_cast<std::uint16_t>((1u << zeroCount) - 1)) return false;
        return !options_.allCherries || (node.cherries & allCherries_) == allCherries_;
    }

    // Some time enters the node's key: a zero in play that may stay where it is only so long, or a delayed
    // hazard still to come on or go out.
    bool KeyHoldsTime(const Node& node) const {
        if (!node.fuses.empty()) return true;
        for (std::size_t zero = 0; zero < node.deadline.size(); ++zero)
            if (!(node.arrived & Bit(zero)) && node.deadline[zero] != kNoDeadline) return true;
        return false;
    }

    // The node's state as key bytes, in `key`.
    void KeyOf(const Node& node, std::string& key) const {
        const std::size_t zeroCount = node.board.zeroCells.size();
        // Written straight into the buffer, which keeps its room from one state to the next.
        key.resize(4 * zeroCount + 9 + (board_.Size() + 3) / 4 + board_.Shuttles().size() +
                   board_.Platforms().size() + 6 * node.fuses.size());
        char* out = key.data();
        const auto push = [&out](unsigned value) { *out++ = static_cast<char>(value); };
        const auto push16 = [&push](std::uint32_t value) {
            push(value & 0xff);
            push((value >> 8) & 0xff);
        };
        for (const Cell& cell : node.board.zeroCells) {
            push(static_cast<unsigned>(cell.x));
            push(static_cast<unsigned>(cell.z));
        }
        push16(node.arrived);
        push16(node.swiped);
        push(static_cast<unsigned>(node.selected));
        push16(node.cherries);
        // Used and vanished tiles, packed four tiles to a character.
        for (std::size_t tile = 0; tile < board_.Size(); tile += 4) {
            unsigned packed = 0;
            for (std::size_t bit = 0; bit < 4 && tile + bit < board_.Size(); ++bit) {
                if (node.board.IsUsed(tile + bit)) packed |= 1u << (2 * bit);
                if (node.board.IsHidden(tile + bit)) packed |= 2u << (2 * bit);
            }
            push(packed);
        }
        for (const TileIndex shuttle : board_.Shuttles()) push(node.board.IsMoved(shuttle) ? '>' : '<');
        for (const TileIndex platform : board_.Platforms()) push(node.board.IsMoved(platform) ? 'p' : 'q');
        // Time, as far as it tells states apart: where the clocked tiles stand, how long each zero may
        // stay, the delayed hazards still to come on or go out.
        // Where nothing is timed, the phase is left out: any phase can be reached by waiting, which costs
        // no move, so two such states are one.
        const bool timed = KeyHoldsTime(node);
        if (clock_.Runs() && timed) push16(static_cast<std::uint32_t>(clock_.KeyTick(node.tick)));
        // Counted in half seconds: states that differ by less are taken as one, the first met kept with its
        // own exact times, so a play found is always one the game plays; at worst a faster one is missed.
        const auto relative = [&](int tick) {
            return static_cast<std::uint32_t>(std::clamp(tick - node.tick, 0, 0xfffe) / kKeyGrainTicks);
        };
        for (std::size_t zero = 0; zero < node.deadline.size(); ++zero)
            if (!(node.arrived & Bit(zero)) && node.deadline[zero] != kNoDeadline)
                push16(relative(node.deadline[zero]));
        for (const Fuse& fuse : node.fuses) {
            push16(static_cast<std::uint32_t>(fuse.tile));
            push16(relative(fuse.from));
            push16(relative(fuse.until));
        }
        key.resize(static_cast<std::size_t>(out - key.data()));
    }

    // Keeps the node unless a node of the same state with at least as much health is already known.
    bool Visit(Node node) {
        KeyOf(node, key_);
        int& first = seen_.FirstNodeOf(key_);
        const float total = TotalHealth(node);
        for (int other = first; other >= 0; other = nodes_[static_cast<std::size_t>(other)].sameState)
            if (Dominates(nodes_[static_cast<std::size_t>(other)], node, total)) return false;
        node.sameState = first;
        node.totalHealth = total;
        first = static_cast<int>(nodes_.size());
        nodes_.push_back(std::move(node));
        return true;
    }

    // Every zero but `moving` melts where it stands for `seconds`; the moving zero's heat is counted tile
    // by tile by its legs. A `moving` past the last zero melts them all.
    void MeltOthers(Node& node, std::size_t moving, float seconds) const {
        for (std::size_t zero = 0; zero < node.health.size(); ++zero)
            if (zero != moving && !(node.arrived & Bit(zero)))
                MeltWhereItStands(node, zero, !(node.swiped & Bit(zero)), seconds);
    }

    // The zero melts on the tile where it stands for `seconds` (not at all while `spared` on its spawn
    // point); the play's least health follows it.
    void MeltWhereItStands(Node& node, std::size_t zero, bool spared, float seconds) const {
        node.health[zero] = HealthAfter(node.health[zero], Config::playInitialHealth, options_.levelHeat,
                                        TypeAt(node.board, node.board.zeroCells[zero]), spared, seconds);
        node.leastHealth = std::min(node.leastHealth, node.health[zero]);
    }

    bool AnyMelted(const Node& node) const {
        for (std::size_t zero = 0; zero < node.health.size(); ++zero)
            if (!(node.arrived & Bit(zero)) && node.health[zero] <= 0.0f) return true;
        return false;
    }

    // A tile whose moment matters: it blinks, turns, or is a delayed hazard that has been lit.
    bool IsClocked(const Node& node, TileIndex tile) const {
        if (clock_.IsBlinking(tile) || clock_.IsRotatingArrow(tile)) return true;
        return std::any_of(node.fuses.begin(), node.fuses.end(),
                           [&](const Fuse& fuse) { return fuse.tile == tile; });
    }

    // The stroke meets a tile whose moment matters, so that when it is made may change what it does; or
    // it comes to rest on a delayed hazard, from which the next stroke has to be quick.
    bool MeetsClockedTiles(const Node& node, Direction direction) {
        return MeetsClockedTiles(
            node, direction,
            ResolveMove(timed_, node.board, static_cast<std::size_t>(node.selected), direction));
    }

    // The same, for the move the stroke makes with the rotating arrows as they point now.
    bool MeetsClockedTiles(const Node& node, Direction direction, const MoveResult& move) const {
        // A Constant shuttle at either end, at any moment, would change the stroke.
        if (!constants_.empty() && HangsOnAShuttle(timed_, node, direction, move, std::nullopt)) return true;
        for (const MoveLeg& leg : move.legs) {
            if (IsClocked(node, leg.to) || delayed_.count(leg.to) != 0) return true;
            for (const TileIndex tile : leg.passed)
                if (IsClocked(node, tile)) return true;
        }
        return false;
    }

    // The waits worth trying before a stroke that meets clocked tiles, in ticks: every tick of a whole
    // turn of the clock, and the moment each lit delayed hazard has gone out.
    std::vector<int> WaitsWorthTrying(const Node& node) const {
        std::vector<int> waits{0};
        if (clock_.Runs())
            for (int tick = 1; tick < clock_.PeriodTicks(); ++tick) waits.push_back(tick);
        const int margin = TicksOf(kTimingMarginSeconds);
        for (const Fuse& fuse : node.fuses) waits.push_back(std::max(0, fuse.until + margin + 1 - node.tick));
        std::sort(waits.begin(), waits.end());
        waits.erase(std::unique(waits.begin(), waits.end()), waits.end());
        return waits;
    }

    void Expand(int index) {
        // The nodes stay where they are while more are kept after them.
        const Node& node = nodes_[static_cast<std::size_t>(index)];
        const std::size_t zeroCount = node.board.zeroCells.size();
        // A tap right after a tap only undoes it: the second alone does the same in fewer moves.
        const bool afterTap = LastMoveWasTap(index);
        for (std::size_t zero = 0; zero < zeroCount && !afterTap; ++zero) {
            if (static_cast<int>(zero) == node.selected || (node.arrived & Bit(zero))) continue;
            if (auto next = Tap(node, zero)) {
                next->parent = index;
                Visit(std::move(*next));
            }
        }
        if (node.selected < 0) return;
        for (const Direction direction :
             {Direction::Up, Direction::Down, Direction::Right, Direction::Left}) {
            // Waiting is no move: a stroke whose moment matters is tried after every wait that can tell,
            // everyone melting where they stand meanwhile.
            MoveResult untimed =
                ResolveMove(timed_, node.board, static_cast<std::size_t>(node.selected), direction);
            if (!untimed.moved) continue;
            if (!MeetsClockedTiles(node, direction, untimed)) {
                if (auto next = Stroke(node, direction, &untimed)) {
                    next->parent = index;
                    Visit(std::move(*next));
                }
                continue;
            }
            const std::vector<int> waits = WaitsWorthTrying(node);
            std::vector<MoveResult> sooner;
            Node waited = node;
            for (const int wait : waits) {
                if (wait > 0) {
                    const int ticks = node.tick + wait - waited.tick;
                    waited.tick = node.tick + wait;
                    if (!StandsUntil(waited, waited.tick)) break;
                    MeltOthers(waited, waited.health.size(), static_cast<float>(SecondsOf(ticks)));
                    if (AnyMelted(waited)) break;
                    DropSpentFuses(waited);
                }
                if (auto next = Stroke(waited, direction, nullptr, &sooner)) {
                    next->parent = index;
                    next->move.waitSeconds = static_cast<float>(SecondsOf(wait));
                    Visit(std::move(*next));
                }
            }
        }
    }

    // The node once `zero` has been tapped; none when someone cannot stand the wait for its platform.
    std::optional<Node> Tap(const Node& node, std::size_t zero) const {
        Node next = node;
        next.selected = static_cast<int>(zero);
        next.move = {SolverMove::Kind::Tap, static_cast<ZeroID>(zero), Direction::None, 0.0f, 0.0f,
                     SecondsOf(node.tick)};
        double seconds = kTapSeconds;
        // The zero chosen calls its own tile's platform; the player lets it settle before a stroke.
        if (const auto platform =
                CalledPlatform(board_, next.board, next.board.zeroCells[zero], Direction::None)) {
            next.board.SetMoved(*platform);
            next.move.seconds = kPlatformMoveSeconds;
            seconds += kPlatformMoveSeconds;
        }
        // Everyone in play melts while the tap is made and the platform settles.
        MeltOthers(next, node.health.size(), static_cast<float>(seconds));
        next.tick = node.tick + TicksOf(seconds);
        if (!StandsUntil(next, next.tick) || AnyMelted(next)) return std::nullopt;
        DropSpentFuses(next);
        return next;
    }

    bool LastMoveWasTap(int index) const {
        const Node& node = nodes_[static_cast<std::size_t>(index)];
        return node.parent >= 0 && node.move.kind == SolverMove::Kind::Tap;
    }

    // The time the zero spends nearest to each cell of a slide over `cells` + 1 tiles, its tween easing
    // out along a sine: the cells near the start go by faster than those near the end.
    static std::vector<float> CellTimes(std::size_t cells) {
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

    // CellTimes, worked out once for each length of slide met.
    const std::vector<float>& CachedCellTimes(std::size_t cells) const {
        if (cellTimes_.size() <= cells) cellTimes_.resize(cells + 1);
        std::vector<float>& times = cellTimes_[cells];
        if (times.empty()) times = CellTimes(cells);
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

    // What a move does over time: the tiles it meets and when, its heat on the moving zero, the
    // cherries it takes and when its last platform is in place.
    struct Timeline {
        std::vector<TileVisit> visits;
        // Visit index where each leg begins.
        std::vector<std::size_t> legStarts;
        float health = 0.0f;
        float leastHealth = 0.0f;
        double seconds = 0.0;
        double platformsSettled = 0.0;
        std::uint32_t cherries = 0;
    };

    Timeline TimelineOf(const MoveResult& move, const BoardState& before, float health) const {
        Timeline line;
        // Room for most moves at once, rather than growing a step at a time.
        line.visits.reserve(kRoomForTiles);
        line.legStarts.reserve(move.legs.size());
        line.health = health;
        line.leastHealth = health;
        const auto melt = [&](TileIndex tile, float seconds) {
            line.health = HealthAfter(line.health, Config::playInitialHealth, options_.levelHeat,
                                      board_.Tile(tile).type, false, seconds);
            line.leastHealth = std::min(line.leastHealth, line.health);
        };
        double seconds = 0.0;
        std::vector<TileIndex> tiles;
        tiles.reserve(kRoomForTiles);
        for (const MoveLeg& leg : move.legs) {
            line.legStarts.push_back(line.visits.size());
            if (leg.awaitedPlatform && leg.from) {
                // The zero melts on the arrow while the arrow's platform makes its move.
                melt(*leg.from, kPlatformMoveSeconds);
                line.visits.push_back({*leg.from, seconds, seconds + kPlatformMoveSeconds});
                seconds += kPlatformMoveSeconds;
            }
            const auto notePlatforms = [&] {
                if (!leg.platforms.empty())
                    line.platformsSettled = std::max(line.platformsSettled, seconds + kPlatformMoveSeconds);
            };
            tiles.clear();
            if (leg.from) tiles.push_back(*leg.from);
            tiles.insert(tiles.end(), leg.passed.begin(), leg.passed.end());
            tiles.push_back(leg.to);
            for (const TileIndex tile : tiles)
                if (const auto cherry = cherryOfTile_.find(tile); cherry != cherryOfTile_.end())
                    line.cherries |= cherry->second;
            if (leg.kind == MoveLeg::Kind::Ride) {
                // The zero rides on its own tile, melting as that tile lets it, at the shuttle's pace.
                const float rideSeconds = RideSeconds(leg.to, before);
                melt(leg.to, rideSeconds);
                line.visits.push_back({leg.to, seconds, seconds + rideSeconds});
                seconds += rideSeconds;
                notePlatforms();
                continue;
            }
            if (leg.kind == MoveLeg::Kind::Teleport || tiles.size() < 2) {
                line.visits.push_back({leg.to, seconds, seconds});
                notePlatforms();
                continue;
            }
            const std::vector<float>& times = CachedCellTimes(tiles.size() - 1);
            for (std::size_t i = 0; i < tiles.size(); ++i) {
                melt(tiles[i], times[i]);
                line.visits.push_back({tiles[i], seconds, seconds + times[i]});
                seconds += times[i];
            }
            notePlatforms();
        }
        line.seconds = seconds;
        return line;
    }

    // The move the stroke makes at `atSeconds`, each rotating arrow on its way pointing where it points
    // when the zero reaches it; none when an arrow would have to point two ways.
    // `line`, when given, is set to the move's timeline where it was worked out on the way (else emptied).
    std::optional<MoveResult> TimedMove(const Node& node, Direction direction, double atSeconds,
                                        Timeline* line = nullptr) {
        const auto zero = static_cast<std::size_t>(node.selected);
        for (int pass = 0; pass < kArrowPasses; ++pass) {
            MoveResult move = ResolveMove(timed_, node.board, zero, direction);
            if (line != nullptr) line->visits.clear();
            if (!move.moved) return move;
            const auto turns = [&](const MoveLeg& leg) {
                return leg.kind != MoveLeg::Kind::Teleport && clock_.IsRotatingArrow(leg.to);
            };
            if (std::none_of(move.legs.begin(), move.legs.end(), turns)) return move;
            Timeline timeline = TimelineOf(move, node.board, node.health[zero]);
            bool settled = true;
            std::vector<TileIndex> met;
            for (std::size_t leg = 0; leg < move.legs.size(); ++leg) {
                const TileIndex arrow = move.legs[leg].to;
                if (!turns(move.legs[leg])) continue;
                if (std::find(met.begin(), met.end(), arrow) != met.end()) return std::nullopt;
                met.push_back(arrow);
                const TileVisit& arrival =
                    timeline.visits[leg + 1 < timeline.legStarts.size() ? timeline.legStarts[leg + 1] - 1
                                                                        : timeline.visits.size() - 1];
                const Direction now = clock_.ArrowAt(arrow, atSeconds + arrival.from);
                if (timed_.Tile(arrow).direction != now) {
                    timed_.SetDirection(arrow, now);
                    settled = false;
                }
            }
            if (settled) {
                if (line != nullptr) *line = std::move(timeline);
                return move;
            }
        }
        return std::nullopt;
    }

    // `untimed`, when given, is the move the stroke makes, known to meet no tile whose moment matters
    // (MeetsClockedTiles), so that it need not be worked out again. `sooner`, when given, holds the moves
    // made by the same stroke from the same node after shorter waits, whose nodes' states hold no time
    // (KeyHoldsTime): a stroke that makes one of them again reaches the same state with no more health
    // (everyone melted longer, the heat being the same on the same tiles for the same time), which Visit
    // would drop, so it is not worked out further. A stroke whose node's state holds no time adds its move.
    std::optional<Node> Stroke(const Node& node, Direction direction, MoveResult* untimed = nullptr,
                               std::vector<MoveResult>* sooner = nullptr) {
        const auto zero = static_cast<std::size_t>(node.selected);
        const double at = SecondsOf(node.tick);
        const double margin = kTimingMarginSeconds;
        Timeline line;
        std::optional<MoveResult> timed;
        if (untimed != nullptr)
            timed = std::move(*untimed);
        else
            timed = TimedMove(node, direction, at, &line);
        if (!timed) return std::nullopt;
        MoveResult& move = *timed;
        // A move whose outcome hangs on a platform still on its way is not one the solver can vouch for.
        if (!move.moved || move.endless || move.meetsMovingPlatform) return std::nullopt;
        // A zero left on a turning arrow is pushed whenever it turns.
        if (clock_.IsRotatingArrow(move.legs.back().to)) return std::nullopt;
        if (sooner != nullptr && std::any_of(sooner->begin(), sooner->end(),
                                             [&](const MoveResult& made) { return SameMove(made, move); }))
            return std::nullopt;
        if (line.visits.empty()) line = TimelineOf(move, node.board, node.health[zero]);
        if (!constants_.empty() && HangsOnAShuttle(timed_, node, direction, move,
                                                   std::pair(at - margin, at + line.seconds + margin)))
            return std::nullopt;

        Node next = WithBoard(node, std::move(move.after));
        next.swiped |= Bit(zero);
        next.cherries |= line.cherries;
        next.health[zero] = line.health;
        next.leastHealth = std::min(next.leastHealth, line.leastHealth);
        // The zero leaves a delayed hazard it rested on: lit from its arrival to now.
        if (const auto start = TileUnder(node, zero))
            if (const auto delayed = delayed_.find(*start); delayed != delayed_.end())
                next.fuses.push_back(
                    {*start, node.restSince[zero] + TicksOf(delayed->second->delayTime),
                     node.tick + TicksOf(line.visits.front().to + delayed->second->delayTime +
                                         delayed->second->activeTime)});

        const std::size_t lastVisit = line.visits.size() - 1;
        for (std::size_t i = 0; i < line.visits.size(); ++i) {
            const TileVisit& visit = line.visits[i];
            const double from = at + visit.from;
            const double to = at + visit.to;
            const TileDefinition& tile = stage_.tiles[visit.tile];
            // The tile the zero started on broke nothing while it stood there.
            if (i > 0) {
                if (board_.Tile(visit.tile).type == TileType::Hazard) return std::nullopt;
                if (tile.hazard && !tile.hazard->delayed) return std::nullopt;
            }
            if (clock_.HazardDuring(visit.tile, from - margin, to + margin)) return std::nullopt;
            // An arrow that turns while the zero is on it would send it another way.
            if (clock_.IsRotatingArrow(visit.tile) &&
                !clock_.ArrowSteady(visit.tile, from - margin, to + margin))
                return std::nullopt;
            const auto delayed = delayed_.find(visit.tile);
            if (delayed == delayed_.end()) continue;
            for (const Fuse& fuse : next.fuses)
                if (fuse.tile == visit.tile && SecondsOf(fuse.from) <= to + margin &&
                    SecondsOf(fuse.until) >= from - margin)
                    return std::nullopt;
            // Passing over it lights it for later; resting on it is timed by the zero's deadline.
            if (i > 0 && i != lastVisit)
                next.fuses.push_back(
                    {visit.tile, TicksOf(from + delayed->second->delayTime),
                     TicksOf(to + delayed->second->delayTime + delayed->second->activeTime)});
        }
        if (next.health[zero] <= 0.0f) return std::nullopt;
        double seconds = line.seconds;
        double platformsSettled = line.platformsSettled;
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
        if (const double wait = platformsSettled - seconds; wait > 0.0) {
            if (!home) {
                MeltWhereItStands(next, zero, false, static_cast<float>(wait));
                if (next.health[zero] <= 0.0f) return std::nullopt;
            }
            seconds += wait;
        }
        // The next stroke comes a moment after the zero is at rest, and every zero still in play melts
        // meanwhile: the one that moved where it stopped, the others where they stand.
        if (!home) MeltWhereItStands(next, zero, false, static_cast<float>(kMoveGapSeconds));
        MeltOthers(next, zero, static_cast<float>(seconds + kMoveGapSeconds));
        if (AnyMelted(next)) return std::nullopt;
        next.tick = node.tick + TicksOf(seconds + kMoveGapSeconds);
        if (home) {
            next.arrived |= Bit(zero);
            next.selected = handedTo ? static_cast<int>(*handedTo) : -1;
        } else {
            SetDeadline(next, zero, node.tick + TicksOf(line.visits.back().from));
        }
        if (!StandsUntil(next, next.tick)) return std::nullopt;
        DropSpentFuses(next);
        next.move = {SolverMove::Kind::Stroke,
                     static_cast<ZeroID>(zero),
                     direction,
                     static_cast<float>(seconds),
                     0.0f,
                     at};
        if (sooner != nullptr && !KeyHoldsTime(next)) {
            MoveResult made;
            made.moved = move.moved;
            made.endless = move.endless;
            made.legs = std::move(move.legs);
            made.after.zeroCells = next.board.zeroCells;
            sooner->push_back(std::move(made));
        }
        return next;
    }

    // The node with another board, made without copying its own.
    static Node WithBoard(const Node& node, BoardState board) {
        Node next;
        next.board = std::move(board);
        next.arrived = node.arrived;
        next.swiped = node.swiped;
        next.selected = node.selected;
        next.cherries = node.cherries;
        next.health = node.health;
        next.leastHealth = node.leastHealth;
        next.tick = node.tick;
        next.deadline = node.deadline;
        next.restSince = node.restSince;
        next.fuses = node.fuses;
        next.parent = node.parent;
        next.sameState = node.sameState;
        next.totalHealth = node.totalHealth;
        next.move = node.move;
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

    // The fastest any zero in play melts where it stands in the node.
    float MeltAtRest(const Node& node) const {
        float fastest = 0.0f;
        for (std::size_t zero = 0; zero < node.health.size(); ++zero) {
            if (node.arrived & Bit(zero)) continue;
            fastest = std::max(
                fastest, HeatPerSecond(options_.levelHeat, TypeAt(node.board, node.board.zeroCells[zero]),
                                       !(node.swiped & Bit(zero))));
        }
        return fastest;
    }

    Solution SolutionOf(int index) const {
        Solution solution;
        const Node& last = nodes_[static_cast<std::size_t>(index)];
        solution.leastHealthLeft = last.leastHealth / Config::playInitialHealth;
        solution.startSeconds = startPlatformSeconds_;
        solution.cherries = __builtin_popcount(last.cherries & allCherries_);
        if (clock_.Runs()) solution.sync = clock_.Sync();
        solution.startClockSeconds = SecondsOf(clock_.StartTick());
        std::vector<int> chain;
        for (int at = index; at >= 0; at = nodes_[static_cast<std::size_t>(at)].parent) chain.push_back(at);
        std::reverse(chain.begin(), chain.end());
        for (std::size_t i = 1; i < chain.size(); ++i) {
            const SolverMove& move = nodes_[static_cast<std::size_t>(chain[i])].move;
            solution.waitSeconds += move.waitSeconds;
            solution.fastestMeltAtRest = std::max(solution.fastestMeltAtRest,
                                                  MeltAtRest(nodes_[static_cast<std::size_t>(chain[i - 1])]));
            solution.moves.push_back(move);
        }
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
    // The board with each rotating arrow turned the way the move being worked out meets it.
    Board timed_;
    StageClock clock_;
    std::unordered_map<TileIndex, const HazardDefinition*> delayed_;
    std::vector<ConstantShuttle> constants_;
    std::unordered_map<TileIndex, std::uint32_t> cherryOfTile_;
    std::uint32_t allCherries_ = 0;
    float startPlatformSeconds_ = 0.0f;
    mutable std::vector<std::vector<float>> cellTimes_;
    std::deque<Node> nodes_;
    StateTable seen_;
    std::string key_;
    // The breadth-first walk: the nodes up to `layerEnd_` are a whole number of layers, those before
    // `cursor_` expanded; the best win found so far.
    std::size_t layerEnd_ = 0;
    std::size_t cursor_ = 0;
    int bestWin_ = -1;
    SolveResult result_;
    // The known play's positions, by where they stand, to its index.
    std::unordered_map<std::string, std::size_t> waypoints_;
};

}  // namespace

PlayPosition StartPosition(const StageDefinition& stage) { return Search(stage, SolveOptions{}).Start(); }

SolveResult Solve(const StageDefinition& stage, const SolveOptions& options) {
    Search search(stage, options);
    return search.Run(search.Start());
}

SolveResult SolveFrom(const StageDefinition& stage, const PlayPosition& position,
                      const SolveOptions& options) {
    return Search(stage, options).Run(position);
}

FirstStrokes CountFirstStrokes(const StageDefinition& stage, const SolveOptions& options) {
    return Search(stage, options).CountFirst();
}

struct SolveSearch::Walk {
    Walk(const StageDefinition& given, const SolveOptions& options) : stage(given), search(stage, options) {}

    StageDefinition stage;
    Search search;
    bool done = false;
};

SolveSearch::SolveSearch(const StageDefinition& stage, const PlayPosition& position,
                         const SolveOptions& options)
    : walk_(std::make_unique<Walk>(stage, options)) {
    walk_->done = !walk_->search.Begin(position);
}

SolveSearch::~SolveSearch() = default;

bool SolveSearch::Step(std::size_t expansions) {
    if (!walk_->done) walk_->done = walk_->search.Advance(expansions);
    return walk_->done;
}

const SolveResult& SolveSearch::Result() const { return walk_->search.Result(); }

std::vector<Cell> SolveSearch::StrokePath(std::size_t moveIndex) {
    return walk_->done ? walk_->search.StrokePath(moveIndex) : std::vector<Cell>{};
}

std::optional<PlayPosition> SolveSearch::PositionAfter(std::size_t moves) const {
    return walk_->done ? walk_->search.PositionAfter(moves) : std::nullopt;
}

bool IsPlayable(const PlayPosition& position) {
    const std::size_t zeroCount = position.board.zeroCells.size();
    if (zeroCount == 0 || zeroCount > 16 || position.health.size() != zeroCount) return false;
    return position.selected >= -1 && position.selected < static_cast<int>(zeroCount);
}

std::optional<PlayPosition> PositionAfterMove(const StageDefinition& stage, const PlayPosition& position,
                                              const SolverMove& move, const SolveOptions& options) {
    return Search(stage, options).MoveFrom(position, move);
}

std::shared_ptr<const KnownPlay> SolveSearch::Play() const {
    if (!walk_->done || !Result().solution) return nullptr;
    auto play = std::make_shared<KnownPlay>();
    play->moves = Result().solution->moves;
    for (std::size_t made = 0; made <= play->moves.size(); ++made)
        play->positions.push_back(*PositionAfter(made));
    return play;
}
