#pragma once

#include <string>
#include <vector>

#include "rules/board_model.h"

// A small board drawn as text for the rules core: one line per row (rows run along x, so Down is +x), one
// character per column (Right is +z). ' ' is a gap, '.' floor, 'S' a spawn point with its zero, 'Z' floor
// with a zero on it, 'E' an end point, 'e' an end point with a zero in it, 'I' an intersection, 'i' an
// intersection with a zero on it, 'T' a trapdoor, 'H' a hazard, 'C' a checkpoint, 'V' a vanishing floor
// tile, '^' 'v' '>' '<' arrows pushing Up, Down, Right and Left, 'a' an arrow pushing Right with a zero on
// it. The zeros are numbered in reading order, the drawn 'S' and 'Z' alike.
struct RulesBoard {
    Board board;
    BoardState state;
};

inline RulesBoard DrawBoard(const std::vector<std::string>& rows) {
    std::vector<BoardTile> tiles;
    RulesBoard drawn;
    for (int x = 0; x < static_cast<int>(rows.size()); ++x) {
        for (int z = 0; z < static_cast<int>(rows[x].size()); ++z) {
            const char c = rows[x][z];
            if (c == ' ') continue;
            BoardTile tile;
            tile.cell = {x, 0, z};
            switch (c) {
                case 'S':
                    tile.type = TileType::SpawnPoint;
                    break;
                case 'E':
                case 'e':
                    tile.type = TileType::EndPoint;
                    break;
                case 'I':
                case 'i':
                    tile.type = TileType::Intersection;
                    break;
                case 'T':
                    tile.type = TileType::Trapdoor;
                    tile.usesType = TileUsesType::One;
                    break;
                case 'H':
                    tile.type = TileType::Hazard;
                    break;
                case 'C':
                    tile.type = TileType::Checkpoint;
                    break;
                case 'V':
                    tile.vanishes = true;
                    break;
                case '^':
                    tile.type = TileType::Auto;
                    tile.direction = Direction::Up;
                    break;
                case 'v':
                    tile.type = TileType::Auto;
                    tile.direction = Direction::Down;
                    break;
                case '>':
                case 'a':
                    tile.type = TileType::Auto;
                    tile.direction = Direction::Right;
                    break;
                case '<':
                    tile.type = TileType::Auto;
                    tile.direction = Direction::Left;
                    break;
                default:
                    break;
            }
            if (c == 'S' || c == 'Z' || c == 'e' || c == 'i' || c == 'a')
                drawn.state.zeroCells.push_back(tile.cell);
            tiles.push_back(tile);
        }
    }
    drawn.board = Board(std::move(tiles));
    return drawn;
}

inline TileIndex TileAtCell(const Board& board, int x, int z) { return board.TileAt({x, 0, z}).value(); }
