#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "rules/direction.h"
#include "rules/play_types.h"

// The board as the sliding rules see it: plain cells, the tiles on them and what a play has done to them.
// The game reads it off its stage every time it asks a rule; a solver builds it once from a stage file and
// keeps its own states. Nothing here knows of scene objects.

// A whole-unit grid position: world (x, y, z). A stage cell at row r, column c is (r, 0, c).
struct Cell {
    int x = 0;
    int y = 0;
    int z = 0;

    bool operator==(const Cell&) const = default;
    auto operator<=>(const Cell&) const = default;
};

struct CellHash {
    std::size_t operator()(const Cell& cell) const noexcept;
};

// The cell one step in a direction; None stays put.
Cell Step(const Cell& cell, Direction direction, int count = 1);
// The cell a world position stands on exactly; none when any component is not a whole number, since
// the rules only ever look tiles up at exact grid positions.
std::optional<Cell> CellAt(const glm::vec3& position);
glm::vec3 PositionOf(const Cell& cell);

using TileIndex = std::size_t;

struct BoardTile {
    Cell cell;
    TileType type = TileType::Regular;
    // Where an arrow pushes.
    Direction direction = Direction::Right;
    // One: once used (crossed or stood on) it stays used for the rest of the play. Trapdoors are One.
    TileUsesType usesType = TileUsesType::Infinite;
    // Vanishes once a zero has stood on it and left it.
    bool vanishes = false;
    TileBehaviourType behaviourType = TileBehaviourType::Static;
    // The linked tile: a Static child is a teleport destination, a Portable one a platform.
    std::optional<TileIndex> child;
    // A shuttle's other end: a zero that comes to rest on the tile rides it there, tile and all.
    std::optional<Cell> rideTo;
    // A platform's place: once a zero has called it (rules/platform_rules.h), it has made its one move and
    // is floor there, and its laid-out cell is a gap.
    std::optional<Cell> platformTo;
};

// The tiles of one board. Several tiles may share a cell: the first in order is the one that counts.
// Kinds and arrow directions may be changed in place (blinking tiles, rotating arrows); cells may not: a
// shuttle that has carried a zero is at its other end by the play's state, not by the board.
class Board {
public:
    Board() = default;
    explicit Board(std::vector<BoardTile> tiles);

    const std::vector<BoardTile>& Tiles() const { return tiles_; }
    const BoardTile& Tile(TileIndex index) const { return tiles_[index]; }
    std::size_t Size() const { return tiles_.size(); }
    // The tile laid out on the cell, wherever the play has since taken the shuttles.
    std::optional<TileIndex> TileAt(const Cell& cell) const {
        if (cell.y != 0 || grid_.empty()) return OffGridTileAt(cell);
        const int x = cell.x - minX_;
        const int z = cell.z - minZ_;
        if (x < 0 || z < 0 || x >= sizeX_ || z >= sizeZ_) return std::nullopt;
        const std::uint32_t index = grid_[GridIndex(x, z)];
        if (index == kNoTile) return std::nullopt;
        return index;
    }
    // The tiles with a `rideTo`, in tile order.
    const std::vector<TileIndex>& Shuttles() const { return shuttles_; }
    // The tiles with a `platformTo`, in tile order.
    const std::vector<TileIndex>& Platforms() const { return platforms_; }

    void SetType(TileIndex index, TileType type) { tiles_[index].type = type; }
    void SetDirection(TileIndex index, Direction direction) { tiles_[index].direction = direction; }

private:
    std::vector<BoardTile> tiles_;
    // The laid-out tile of each cell of the box around them, row by row of x, for tiles at y 0 (every
    // stage's); kNoTile where none. The rules look a cell up at every step of every slide.
    static constexpr std::uint32_t kNoTile = UINT32_MAX;
    std::vector<std::uint32_t> grid_;
    int minX_ = 0;
    int minZ_ = 0;
    int sizeX_ = 0;
    int sizeZ_ = 0;
    // The tiles off that plane.
    std::unordered_map<Cell, TileIndex, CellHash> offGrid_;
    std::optional<TileIndex> OffGridTileAt(const Cell& cell) const;
    // The grid's slot of a cell, as x and z from the box's corner.
    std::size_t GridIndex(int x, int z) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(sizeZ_) + static_cast<std::size_t>(z);
    }
    std::vector<TileIndex> shuttles_;
    std::vector<TileIndex> platforms_;
};

// What a play has done to a board: where the zeros stand and which tiles are used or gone.
struct BoardState {
    // The cell of every zero of the play, in an end point or not, in zero order.
    std::vector<Cell> zeroCells;
    // By tile index; a missing entry is false.
    std::vector<bool> usedTiles;
    std::vector<bool> hiddenTiles;
    // Shuttles standing at their other end; platforms that have made their move.
    std::vector<bool> movedTiles;

    bool IsUsed(TileIndex index) const { return index < usedTiles.size() && usedTiles[index]; }
    bool IsHidden(TileIndex index) const { return index < hiddenTiles.size() && hiddenTiles[index]; }
    void SetUsed(TileIndex index);
    void SetHidden(TileIndex index);
    bool IsMoved(TileIndex index) const { return index < movedTiles.size() && movedTiles[index]; }
    void ToggleMoved(TileIndex index);
    void SetMoved(TileIndex index);
    // Some zero stands on the cell.
    bool IsHeld(const Cell& cell) const;
};

// Where the tile stands now: a shuttle that has carried a zero stands at its other end, a platform that has
// made its move at its place.
Cell CellOf(const Board& board, const BoardState& state, TileIndex index);
// The tile standing on the cell now: a shuttle or platform that has come there, else the tile laid out
// there unless it is a shuttle or platform that has left.
std::optional<TileIndex> TileAt(const Board& board, const BoardState& state, const Cell& cell);

// A play's first moment: a zero on every spawn point, in tile order, nothing used, nothing gone.
BoardState StartState(const Board& board);
