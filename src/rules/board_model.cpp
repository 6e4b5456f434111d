#include "rules/board_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

std::size_t CellHash::operator()(const Cell& cell) const noexcept {
    const auto mix = [](std::size_t seed, int value) {
        return seed ^ (std::hash<int>{}(value) + 0x9e3779b9 + (seed << 6) + (seed >> 2));
    };
    return mix(mix(std::hash<int>{}(cell.x), cell.y), cell.z);
}

Cell Step(const Cell& cell, Direction direction, int count) {
    switch (direction) {
        case Direction::Up:
            return {cell.x - count, cell.y, cell.z};
        case Direction::Down:
            return {cell.x + count, cell.y, cell.z};
        case Direction::Right:
            return {cell.x, cell.y, cell.z + count};
        case Direction::Left:
            return {cell.x, cell.y, cell.z - count};
        case Direction::None:
            break;
    }
    return cell;
}

std::optional<Cell> CellAt(const glm::vec3& position) {
    const auto whole = [](float value) -> std::optional<int> {
        const float rounded = std::round(value);
        if (rounded != value || std::abs(rounded) > 1.0e6f) return std::nullopt;
        return static_cast<int>(rounded);
    };
    const auto x = whole(position.x);
    const auto y = whole(position.y);
    const auto z = whole(position.z);
    if (!x || !y || !z) return std::nullopt;
    return Cell{*x, *y, *z};
}

glm::vec3 PositionOf(const Cell& cell) {
    return {static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.z)};
}

namespace {
// A box larger than this (cells) is no board a stage draws; its tiles are looked up by hash instead.
constexpr long kMostGridCells = 1 << 16;
}  // namespace

Board::Board(std::vector<BoardTile> tiles) : tiles_(std::move(tiles)) {
    bool any = false;
    int maxX = 0;
    int maxZ = 0;
    for (const BoardTile& tile : tiles_) {
        if (tile.cell.y != 0) continue;
        minX_ = any ? std::min(minX_, tile.cell.x) : tile.cell.x;
        minZ_ = any ? std::min(minZ_, tile.cell.z) : tile.cell.z;
        maxX = any ? std::max(maxX, tile.cell.x) : tile.cell.x;
        maxZ = any ? std::max(maxZ, tile.cell.z) : tile.cell.z;
        any = true;
    }
    const long cells =
        any ? (static_cast<long>(maxX) - minX_ + 1) * (static_cast<long>(maxZ) - minZ_ + 1) : 0;
    const bool gridded = any && cells <= kMostGridCells;
    if (gridded) {
        sizeX_ = maxX - minX_ + 1;
        sizeZ_ = maxZ - minZ_ + 1;
        grid_.assign(static_cast<std::size_t>(cells), kNoTile);
    }
    for (TileIndex index = 0; index < tiles_.size(); ++index) {
        const Cell& cell = tiles_[index].cell;
        if (gridded && cell.y == 0) {
            std::uint32_t& slot = grid_[GridIndex(cell.x - minX_, cell.z - minZ_)];
            if (slot == kNoTile) slot = static_cast<std::uint32_t>(index);
        } else {
            offGrid_.try_emplace(cell, index);
        }
        if (tiles_[index].rideTo) shuttles_.push_back(index);
        if (tiles_[index].platformTo) platforms_.push_back(index);
    }
}

std::optional<TileIndex> Board::OffGridTileAt(const Cell& cell) const {
    const auto found = offGrid_.find(cell);
    if (found == offGrid_.end()) return std::nullopt;
    return found->second;
}

namespace {
void SetFlag(std::vector<bool>& flags, TileIndex index) {
    if (flags.size() <= index) flags.resize(index + 1, false);
    flags[index] = true;
}
}  // namespace

void BoardState::SetUsed(TileIndex index) { SetFlag(usedTiles, index); }

void BoardState::SetHidden(TileIndex index) { SetFlag(hiddenTiles, index); }

void BoardState::SetMoved(TileIndex index) { SetFlag(movedTiles, index); }

void BoardState::ToggleMoved(TileIndex index) {
    if (movedTiles.size() <= index) movedTiles.resize(index + 1, false);
    movedTiles[index] = !movedTiles[index];
}

bool BoardState::IsHeld(const Cell& cell) const {
    return std::find(zeroCells.begin(), zeroCells.end(), cell) != zeroCells.end();
}

Cell CellOf(const Board& board, const BoardState& state, TileIndex index) {
    const BoardTile& tile = board.Tile(index);
    if (!state.IsMoved(index)) return tile.cell;
    if (tile.rideTo) return *tile.rideTo;
    if (tile.platformTo) return *tile.platformTo;
    return tile.cell;
}

std::optional<TileIndex> TileAt(const Board& board, const BoardState& state, const Cell& cell) {
    // Most boards have no tile that leaves its cell.
    if (board.Shuttles().empty() && board.Platforms().empty()) return board.TileAt(cell);
    for (const TileIndex shuttle : board.Shuttles())
        if (CellOf(board, state, shuttle) == cell) return shuttle;
    for (const TileIndex platform : board.Platforms())
        if (state.IsMoved(platform) && *board.Tile(platform).platformTo == cell) return platform;
    const std::optional<TileIndex> laidOut = board.TileAt(cell);
    if (laidOut && CellOf(board, state, *laidOut) != cell) return std::nullopt;
    return laidOut;
}

BoardState StartState(const Board& board) {
    BoardState state;
    for (const BoardTile& tile : board.Tiles())
        if (tile.type == TileType::SpawnPoint) state.zeroCells.push_back(tile.cell);
    return state;
}
