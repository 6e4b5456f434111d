#include "solver/level_designer.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "board/stage_file.h"
#include "solver/solver.h"

namespace {

using Cell = std::pair<int, int>;

// The teleport pairs' drawing characters.
constexpr const char* kPairCharacters[] = {"fg", "jk", "mq", "uy"};
// The platform and the tile that calls it: one a board, so that no two platforms share a place.
constexpr const char* kPlatformCharacters = "ai";

// A board being drawn: its rows of characters and its legend lines.
struct Draft {
    std::vector<std::string> rows;
    std::vector<std::string> legends;
    std::vector<std::string> collectables;
    int pairs = 0;
    int platforms = 0;

    std::string Text() const {
        std::string text;
        for (const std::string& legend : legends) text += legend + "\n";
        for (const std::string& row : rows) {
            std::string trimmed = row;
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
            text += "|" + trimmed + "\n";
        }
        if (!collectables.empty()) text += "\n";
        for (const std::string& collectable : collectables) text += collectable + "\n";
        return text;
    }
};

std::string CellText(const Cell& cell) {
    return std::to_string(cell.first) + "," + std::to_string(cell.second);
}

// The board characters that draw the recipe's tile `kind`.
std::string CharactersOf(char kind) {
    switch (kind) {
        case 'A':
            return "^v<>";
        case 'W':
            return "w";
        case 'D':
            return "d";
        case 'B':
            return "b";
        case 'N':
            return "n";
        case 'K':
            return "c";
        case 'Q':
            return kPlatformCharacters;
        case 'R':
            return "rl";
        case 'P':
            return "fgjkmquy";
        default:
            return std::string(1, kind);
    }
}

class Designer {
public:
    explicit Designer(const DesignRecipe& recipe) : recipe_(recipe), random_(recipe.seed) {}

    std::optional<std::string> Run() {
        std::vector<std::pair<int, Draft>> passed;
        for (int attempt = 0; attempt < recipe_.attempts; ++attempt) {
            Draft draft = RandomBoard();
            const auto solution = SolveDraft(draft, false).solution;
            if (!solution || solution->MoveCount() < recipe_.minMoves ||
                solution->MoveCount() > recipe_.maxMoves ||
                solution->leastHealthLeft < recipe_.leastHealthLeft)
                continue;
            if (!NeedsItsTiles(draft, *solution)) continue;
            const int score = solution->MoveCount() * 4 + solution->zeroSwitches * 3 +
                              std::uniform_int_distribution<int>(0, 3)(random_);
            passed.emplace_back(score, std::move(draft));
        }
        // The best boards first; the first that takes three cherries well is the one.
        std::stable_sort(passed.begin(), passed.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (auto& [score, draft] : passed) {
            const auto solution = SolveDraft(draft, false).solution;
            if (!solution || !PlaceCherries(draft, solution->MoveCount())) continue;
            PlaceDekos(draft);
            return draft.Text();
        }
        return std::nullopt;
    }

private:
    std::vector<Cell> FreeCells(const Draft& draft) const {
        std::vector<Cell> cells;
        for (int row = 0; row < static_cast<int>(draft.rows.size()); ++row)
            for (int column = 0; column < static_cast<int>(draft.rows[row].size()); ++column)
                if (draft.rows[row][column] == '.') cells.emplace_back(row, column);
        return cells;
    }

    Draft RandomBoard() {
        Draft draft;
        std::bernoulli_distribution gap(recipe_.gaps);
        for (int row = 0; row < recipe_.rows; ++row) {
            std::string line;
            for (int column = 0; column < recipe_.columns; ++column) line += gap(random_) ? ' ' : '.';
            draft.rows.push_back(line);
        }
        std::vector<Cell> free = FreeCells(draft);
        std::shuffle(free.begin(), free.end(), random_);
        std::size_t next = 0;
        const auto take = [&]() -> std::optional<Cell> {
            if (next >= free.size()) return std::nullopt;
            return free[next++];
        };
        const auto put = [&](char character) {
            if (const auto cell = take()) draft.rows[cell->first][cell->second] = character;
            return true;
        };
        for (int zero = 0; zero < recipe_.zeros; ++zero) put('S');
        for (int zero = 0; zero < recipe_.zeros; ++zero) put('E');
        for (const char kind : recipe_.tiles) {
            if (kind == 'P') {
                const auto from = take();
                const auto to = take();
                if (!from || !to || draft.pairs >= 4) continue;
                const char* pair = kPairCharacters[draft.pairs++];
                draft.rows[from->first][from->second] = pair[0];
                draft.rows[to->first][to->second] = pair[1];
                draft.legends.push_back(std::string("legend ") + pair[0] + " Regular child=" + CellText(*to));
                draft.legends.push_back(std::string("legend ") + pair[1] +
                                        " Regular child=" + CellText(*from));
                continue;
            }
            if (kind == 'Q') {
                if (draft.platforms == 0) PlacePlatform(draft, take());
                continue;
            }
            if (kind == 'K') {
                // A Constant shuttle goes down a row and back: the cell below it is its far end, a gap.
                for (std::size_t at = next; at < free.size(); ++at) {
                    const auto [row, column] = free[at];
                    if (row + 1 >= recipe_.rows || draft.rows[row + 1][column] != ' ') continue;
                    std::swap(free[at], free[next]);
                    put('c');
                    break;
                }
                continue;
            }
            const std::string characters = CharactersOf(kind);
            put(characters[std::uniform_int_distribution<std::size_t>(0, characters.size() - 1)(random_)]);
        }
        AddLegends(draft);
        return draft;
    }

    // A platform laid out alone, all four cells beside it cleared, that a tile at `caller` calls to a gap
    // beside the floor.
    void PlacePlatform(Draft& draft, std::optional<Cell> caller) {
        if (!caller) return;
        const auto at = [&](int row, int column) -> char {
            if (row < 0 || column < 0 || row >= recipe_.rows || column >= recipe_.columns) return ' ';
            return draft.rows[row][column];
        };
        const auto plain = [&](int row, int column) {
            return at(row, column) == '.' || at(row, column) == ' ';
        };
        const int sides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        std::vector<Cell> laidOut;
        std::vector<Cell> places;
        for (int row = 0; row < recipe_.rows; ++row)
            for (int column = 0; column < recipe_.columns; ++column) {
                if (Cell{row, column} == *caller) continue;
                bool clear = plain(row, column);
                bool byFloor = false;
                for (const auto& side : sides) {
                    clear = clear && plain(row + side[0], column + side[1]) &&
                            Cell{row + side[0], column + side[1]} != *caller;
                    byFloor = byFloor || at(row + side[0], column + side[1]) != ' ';
                }
                if (clear) laidOut.emplace_back(row, column);
                if (at(row, column) == ' ' && byFloor) places.emplace_back(row, column);
            }
        if (laidOut.empty() || places.empty()) return;
        const Cell from = laidOut[std::uniform_int_distribution<std::size_t>(0, laidOut.size() - 1)(random_)];
        std::erase_if(places, [&](const Cell& place) {
            return place == from ||
                   std::abs(place.first - from.first) + std::abs(place.second - from.second) <= 1;
        });
        if (places.empty()) return;
        const Cell to = places[std::uniform_int_distribution<std::size_t>(0, places.size() - 1)(random_)];
        for (const auto& side : sides)
            if (at(from.first + side[0], from.second + side[1]) == '.')
                draft.rows[from.first + side[0]][from.second + side[1]] = ' ';
        ++draft.platforms;
        const char* characters = kPlatformCharacters;
        draft.rows[from.first][from.second] = characters[0];
        draft.rows[caller->first][caller->second] = characters[1];
        draft.legends.push_back(std::string("legend ") + characters[0] +
                                " Regular behaviour=Portable move=" + std::to_string(to.first - from.first) +
                                "," + std::to_string(to.second - from.second));
        draft.legends.push_back(std::string("legend ") + characters[1] + " Regular child=" + CellText(from));
    }

    static void AddLegends(Draft& draft) {
        const auto drawn = [&](char character) {
            return std::any_of(draft.rows.begin(), draft.rows.end(), [&](const std::string& row) {
                return row.find(character) != std::string::npos;
            });
        };
        if (drawn('w')) draft.legends.push_back("legend w Regular doesHide=yes");
        if (drawn('d')) draft.legends.push_back("legend d Regular hazard=delayed delayTime=1 activeTime=2");
        if (drawn('b'))
            draft.legends.push_back("legend b Regular behaviour=Blinking blinksTo=Hazard delay=1 interval=2");
        if (drawn('n')) draft.legends.push_back("legend n Regular behaviour=Spinning speed=90");
        if (drawn('r'))
            draft.legends.push_back("legend r Auto behaviour=RotatingArrow directions=Up,Right interval=1.5");
        if (drawn('l'))
            draft.legends.push_back(
                "legend l Auto behaviour=RotatingArrow directions=Down,Left interval=1.5");
        if (drawn('c'))
            draft.legends.push_back("legend c Regular behaviour=Translating mode=Constant move=1,0 time=0.5");
    }

    // A board that does not parse is answered as one no play wins.
    SolveResult SolveDraft(const Draft& draft, bool allCherries) const {
        const StageParse parse = ParseStage(draft.Text(), "design.stage");
        if (!parse.stage) return {};
        SolveOptions options;
        options.levelHeat = recipe_.levelHeat;
        options.allCherries = allCherries;
        options.stateLimit = recipe_.stateLimit;
        return Solve(*parse.stage, options);
    }

    // Turning the tiles of each kind the level teaches into plain floor must change its best play: its
    // moves, or the health it leaves by a point or more (safe zones, checkpoints and heaters change no
    // slide), as the level tool's validate asks of every kind. A search of the plain board that gave up
    // at its state limit tells nothing either way, and a tile not proven needed is not kept.
    bool NeedsItsTiles(const Draft& draft, const Solution& best) const {
        for (const char kind : recipe_.needs) {
            Draft plain = draft;
            const std::string characters = CharactersOf(kind);
            for (std::string& row : plain.rows)
                for (char& cell : row)
                    if (characters.find(cell) != std::string::npos) cell = '.';
            plain.legends.erase(std::remove_if(plain.legends.begin(), plain.legends.end(),
                                               [&](const std::string& legend) {
                                                   return characters.find(legend[7]) != std::string::npos;
                                               }),
                                plain.legends.end());
            const SolveResult result = SolveDraft(plain, false);
            if (result.hitStateLimit) return false;
            const auto& solution = result.solution;
            if (solution && solution->MoveCount() == best.MoveCount() &&
                std::abs(solution->leastHealthLeft - best.leastHealthLeft) < 0.01f)
                return false;
        }
        return true;
    }

    bool PlaceCherries(Draft& draft, int moves) {
        std::vector<Cell> cells = FreeCells(draft);
        if (cells.size() < 3) return false;
        std::optional<std::vector<std::string>> best;
        int bestDetour = -1;
        for (int attempt = 0; attempt < 30; ++attempt) {
            std::shuffle(cells.begin(), cells.end(), random_);
            Draft withCherries = draft;
            for (int cherry = 0; cherry < 3; ++cherry)
                withCherries.collectables.push_back("collectable Cherry Collectable00" +
                                                    std::to_string(cherry + 1) + " " +
                                                    CellText(cells[static_cast<std::size_t>(cherry)]));
            const auto solution = SolveDraft(withCherries, true).solution;
            if (!solution || solution->leastHealthLeft < recipe_.leastHealthLeft) continue;
            const int detour = solution->MoveCount() - moves;
            if (detour < recipe_.cherryDetour || detour > recipe_.maxCherryDetour || detour <= bestDetour)
                continue;
            best = withCherries.collectables;
            bestDetour = detour;
        }
        if (!best) return false;
        draft.collectables = *best;
        return true;
    }

    void PlaceDekos(Draft& draft) {
        std::vector<Cell> cells = FreeCells(draft);
        std::shuffle(cells.begin(), cells.end(), random_);
        for (int deko = 0; deko < recipe_.dekos && deko < static_cast<int>(cells.size()); ++deko) {
            const Cell cell = cells[static_cast<std::size_t>(deko)];
            const bool taken =
                std::any_of(draft.collectables.begin(), draft.collectables.end(),
                            [&](const std::string& line) { return line.ends_with(" " + CellText(cell)); });
            if (taken) continue;
            draft.collectables.push_back("collectable Deko Collectable00" + std::to_string(deko + 1) + " " +
                                         CellText(cell));
        }
    }

    DesignRecipe recipe_;
    std::mt19937 random_;
};

}  // namespace

std::optional<std::string> DesignStage(const DesignRecipe& recipe) { return Designer(recipe).Run(); }
