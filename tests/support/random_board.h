#pragma once

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A small random board, for checking the solver against a plain search on many boards: 2 to 4 rows of 3
// to 5 cells drawn from `kinds` (in stage-file symbols), with spawn points, an end point and three cherries
// on floor, each on a cell of its own.
struct RandomBoard {
    std::vector<std::string> rows;  // each row's cells, as the stage file writes them after its "|"
    // (row, column) of the spawn points, the end point and the cherries, in that order.
    std::vector<std::pair<int, int>> placed;
    std::vector<std::pair<int, int>> cherries;

    char& At(std::pair<int, int> cell) {
        return rows[static_cast<std::size_t>(cell.first)][static_cast<std::size_t>(cell.second)];
    }
    bool Holds(char kind) const {
        return std::any_of(rows.begin(), rows.end(),
                           [kind](const std::string& row) { return row.find(kind) != std::string::npos; });
    }
    // The stage file: the rows, then the cherries. Every `asFloor` cell is written as floor, for the same
    // board without that kind of tile.
    std::string Text(char asFloor = '\0') const {
        std::string text;
        for (std::string row : rows) {
            if (asFloor != '\0') std::replace(row.begin(), row.end(), asFloor, '.');
            text += "|" + row + "\n";
        }
        for (std::size_t k = 0; k < cherries.size(); ++k)
            text += "collectable Cherry Collectable00" + std::to_string(k + 1) + " " +
                    std::to_string(cherries[k].first) + "," + std::to_string(cherries[k].second) + "\n";
        return text;
    }
};

inline RandomBoard MakeRandomBoard(std::mt19937& random, std::string_view kinds, int zeros = 1) {
    RandomBoard board;
    const int rows = std::uniform_int_distribution<int>(2, 4)(random);
    const int columns = std::uniform_int_distribution<int>(3, 5)(random);
    board.rows.assign(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), '.'));
    for (std::string& row : board.rows)
        for (char& cell : row)
            cell = kinds[std::uniform_int_distribution<std::size_t>(0, kinds.size() - 1)(random)];
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) cells.emplace_back(row, column);
    std::shuffle(cells.begin(), cells.end(), random);
    auto next = cells.begin();
    for (int zero = 0; zero < zeros; ++zero, ++next) board.At(*next) = 'S';
    board.At(*next++) = 'E';
    for (int cherry = 0; cherry < 3; ++cherry, ++next) {
        board.At(*next) = '.';
        board.cherries.push_back(*next);
    }
    board.placed.assign(cells.begin(), next);
    return board;
}
