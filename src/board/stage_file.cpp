#include "board/stage_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "board/stage_text.h"
#include "board/stage_tile_settings.h"
#include "data/config.h"
#include "data/enum_names.h"
#include "engine/assets/assets.h"
#include "engine/core/shown_text.h"

namespace {

using Cell = std::pair<int, int>;

// Cells as hash keys: reading a board takes time in proportion to its cells, not more.
struct CellHash {
    std::size_t operator()(const Cell& cell) const {
        return std::hash<std::int64_t>{}((static_cast<std::int64_t>(cell.first) << 32) ^
                                         static_cast<std::uint32_t>(cell.second));
    }
};

std::string CellText(const Cell& cell) {
    return std::to_string(cell.first) + "," + std::to_string(cell.second);
}

// A character of the board and the tile it draws.
struct TileEntry {
    TileDefinition tile;
    std::optional<Cell> childCell;
    int line = 0;  // the legend line; 0 for the built-in characters
    bool used = false;
    bool faulty = false;
};

struct BuiltIn {
    char character;
    TileType type;
    Direction direction;
};

constexpr BuiltIn kBuiltIns[] = {
    {'.', TileType::Regular, Direction::Right},    {'S', TileType::SpawnPoint, Direction::Right},
    {'E', TileType::EndPoint, Direction::Right},   {'+', TileType::Intersection, Direction::Right},
    {'X', TileType::Hazard, Direction::Right},     {'O', TileType::SafeZone, Direction::Right},
    {'C', TileType::Checkpoint, Direction::Right}, {'^', TileType::Auto, Direction::Up},
    {'v', TileType::Auto, Direction::Down},        {'<', TileType::Auto, Direction::Left},
    {'>', TileType::Auto, Direction::Right},       {'P', TileType::Portable, Direction::Right},
    {'T', TileType::Trapdoor, Direction::Right},   {'H', TileType::Heater, Direction::Right},
};

const BuiltIn* FindBuiltIn(char character) {
    for (const BuiltIn& builtIn : kBuiltIns)
        if (builtIn.character == character) return &builtIn;
    return nullptr;
}

std::string TileTypeNames() {
    std::string names;
    for (int value = 0; value <= static_cast<int>(TileType::Heater); ++value)
        names += (value == 0 ? "" : ", ") + ToString(static_cast<TileType>(value));
    return names;
}

struct BoardRow {
    int line = 0;
    std::string_view cells;
};

class StageReader {
public:
    StageReader(std::string_view text, const std::string& fileName, LevelID levelID) : text_(text) {
        stage_.file = fileName;
        stage_.levelID = levelID;
        for (const BuiltIn& builtIn : kBuiltIns) {
            TileEntry entry;
            entry.tile.character = builtIn.character;
            entry.tile.type = builtIn.type;
            entry.tile.direction = builtIn.direction;
            ApplyTileSettings({}, entry.tile);
            entries_.emplace(builtIn.character, std::move(entry));
        }
    }

    StageParse Read() {
        ReadLines();
        BuildBoard();
        ResolveChildren();
        CheckLegendUse();
        CheckSpawnAndEndPoints();
        PlaceCollectables();
        PlaceBillboard();
        if (!errors_.empty()) return {std::nullopt, std::move(errors_)};
        return {std::move(stage_), {}};
    }

private:
    // Messages quote the file, which may hold anything: control bytes are shown, never copied.
    void Fail(int line, const std::string& message) {
        errors_.push_back({stage_.file, line, engine::ShownText(message)});
    }

    void ReadLines() {
        int number = 0;
        std::size_t start = 0;
        int lastRowLine = 0;
        bool reportedSplitBoard = false;
        bool reportedTooManyRows = false;
        while (start <= text_.size()) {
            auto end = text_.find('\n', start);
            if (end == std::string_view::npos) end = text_.size();
            std::string_view line = text_.substr(start, end - start);
            start = end + 1;
            ++number;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (const auto comment = line.find('#'); comment != std::string_view::npos)
                line = line.substr(0, comment);
            if (!line.empty() && line.front() == '|') {
                if (!rows_.empty() && lastRowLine != number - 1 && !reportedSplitBoard) {
                    Fail(number, "the board's rows must stand together, but the board above ends on line " +
                                     std::to_string(lastRowLine));
                    reportedSplitBoard = true;
                }
                lastRowLine = number;
                std::string_view cells = line.substr(1);
                while (!cells.empty() && cells.back() == ' ') cells.remove_suffix(1);
                if (cells.size() > static_cast<std::size_t>(kMaxStageColumns)) {
                    Fail(number, "the row is " + std::to_string(cells.size()) +
                                     " cells wide; a board has at most " + std::to_string(kMaxStageColumns) +
                                     " columns");
                    continue;
                }
                if (rows_.size() == static_cast<std::size_t>(kMaxStageRows)) {
                    if (!reportedTooManyRows)
                        Fail(number, "a board has at most " + std::to_string(kMaxStageRows) +
                                         " rows; this is row " + std::to_string(kMaxStageRows + 1));
                    reportedTooManyRows = true;
                    continue;
                }
                rows_.push_back({number, cells});
                continue;
            }
            const auto words = SplitWords(line);
            if (words.empty()) continue;
            if (words[0].front() == '|')
                Fail(number, "a board row starts with '|' at the very start of its line");
            else if (words[0] == "legend")
                ReadLegend(number, words);
            else if (words[0] == "collectable")
                collectableLines_.push_back({number, words});
            else if (words[0] == "billboard")
                ReadBillboardLine(number, words);
            else
                Fail(number,
                     "unknown line '" + std::string(words[0]) +
                         "': a line is a board row starting with '|', legend, collectable or billboard");
        }
    }

    void ReadLegend(int line, const std::vector<std::string_view>& words) {
        const std::string_view symbol = words.size() > 1 ? words[1] : "";
        const auto first = static_cast<unsigned char>(symbol.empty() ? 0 : symbol[0]);
        if (symbol.size() != 1 || first < 0x21 || first >= 0x7F || symbol[0] == '|' || symbol[0] == '#') {
            if (words.size() < 3)
                Fail(line, "a legend line reads: legend <character> <tile type> [settings]");
            else
                Fail(line, "legend character '" + std::string(symbol) +
                               "' must be one printable character other than '|' and '#'");
            return;
        }
        const char character = symbol[0];
        if (const BuiltIn* builtIn = FindBuiltIn(character)) {
            Fail(line, Quoted(character) + " already draws a " + ToString(builtIn->type) +
                           " tile; pick another character");
            return;
        }
        if (const auto other = entries_.find(character); other != entries_.end()) {
            Fail(line,
                 Quoted(character) + " is already defined on line " + std::to_string(other->second.line));
            return;
        }
        // A faulty entry is kept so that its character on the board is not also reported as unknown.
        TileEntry& entry = entries_.emplace(character, TileEntry{}).first->second;
        entry.line = line;
        entry.tile.character = character;
        entry.faulty = true;
        if (words.size() < 3) {
            Fail(line, "a legend line reads: legend <character> <tile type> [settings]");
            return;
        }
        const auto type = FromString<TileType>(words[2]);
        if (!type) {
            Fail(line, "unknown tile type '" + std::string(words[2]) + "' (" + TileTypeNames() + ")");
            return;
        }
        entry.tile.type = *type;
        const auto settings = ApplyTileSettings({words.begin() + 3, words.end()}, entry.tile);
        for (const auto& message : settings.errors) Fail(line, message);
        entry.faulty = !settings.errors.empty();
        entry.childCell = settings.childCell;
    }

    void BuildBoard() {
        if (rows_.empty()) {
            Fail(0, "no board: draw it with rows that start with '|'");
            return;
        }
        stage_.rows = static_cast<int>(rows_.size());
        for (int row = 0; row < stage_.rows; ++row) {
            const BoardRow& boardRow = rows_[static_cast<std::size_t>(row)];
            std::set<std::string> reported;
            for (std::size_t column = 0; column < boardRow.cells.size(); ++column) {
                const char character = boardRow.cells[column];
                if (character == ' ') continue;
                const auto byte = static_cast<unsigned char>(character);
                if ((byte & 0xC0) == 0x80) continue;  // the rest of a character already reported
                if (character == '\t') {
                    if (reported.insert("\t").second)
                        Fail(boardRow.line, "tab in the board: draw gaps with spaces");
                    continue;
                }
                const auto entry = entries_.find(character);
                if (entry == entries_.end()) {
                    const std::string shown = ShowCharacter(boardRow.cells, column);
                    if (reported.insert(shown).second) Fail(boardRow.line, "unknown tile " + shown);
                    continue;
                }
                entry->second.used = true;
                stage_.columns = std::max(stage_.columns, static_cast<int>(column) + 1);
                if (entry->second.faulty) continue;
                TileDefinition tile = entry->second.tile;
                tile.row = row;
                tile.column = static_cast<int>(column);
                tile.position = glm::vec3(static_cast<float>(row), 0.0f, static_cast<float>(column));
                tile.line = boardRow.line;
                tileAt_.emplace(Cell{row, tile.column}, stage_.tiles.size());
                stage_.tiles.push_back(std::move(tile));
            }
        }
    }

    void ResolveChildren() {
        for (auto& [character, entry] : entries_) {
            if (!entry.childCell || entry.faulty || !entry.used) continue;
            const Cell cell = *entry.childCell;
            const auto child = tileAt_.find(cell);
            const std::string link = "child " + CellText(cell) + " of " + Quoted(character);
            if (child == tileAt_.end()) {
                Fail(entry.line, link + " is not a tile: row " + std::to_string(cell.first) + ", column " +
                                     std::to_string(cell.second) + " holds no tile");
                continue;
            }
            const TileDefinition& target = stage_.tiles[child->second];
            if (std::holds_alternative<TranslatingTileDefinition>(target.behaviour) ||
                std::holds_alternative<SpinningTileDefinition>(target.behaviour)) {
                Fail(entry.line, link +
                                     " is a moving tile; a child is a teleport destination (a tile that does "
                                     "not move) or a platform (behaviour=Portable)");
                continue;
            }
            bool linksItself = false;
            for (TileDefinition& tile : stage_.tiles) {
                if (tile.character != character) continue;
                if (tile.row == cell.first && tile.column == cell.second) linksItself = true;
                tile.child = child->second;
            }
            if (linksItself) Fail(entry.line, link + " is that tile itself");
        }
    }

    void CheckLegendUse() {
        for (const auto& [character, entry] : entries_)
            if (entry.line > 0 && !entry.used)
                Fail(entry.line, Quoted(character) + " is defined but not drawn on the board");
    }

    void CheckSpawnAndEndPoints() {
        if (rows_.empty()) return;
        int spawnPoints = 0;
        int endPoints = 0;
        int lineOfEleventh = 0;
        for (const TileDefinition& tile : stage_.tiles) {
            if (tile.type == TileType::SpawnPoint && ++spawnPoints == kZeroCount + 1)
                lineOfEleventh = tile.line;
            if (tile.type == TileType::EndPoint) ++endPoints;
        }
        const int firstRow = rows_.front().line;
        if (spawnPoints > kZeroCount)
            Fail(lineOfEleventh,
                 std::to_string(spawnPoints) +
                     " spawn points: a stage holds at most ten zeros (this row has the 11th)");
        if (spawnPoints == 0 && !HasFaultyEntryOfType(TileType::SpawnPoint))
            Fail(firstRow, "no spawn point: a stage needs at least one");
        if (endPoints == 0 && !HasFaultyEntryOfType(TileType::EndPoint))
            Fail(firstRow, "no end point: a stage needs at least one");
    }

    // A stage whose only spawn point is drawn with a faulty legend entry is not missing one; the entry's
    // own fault is the one to fix.
    bool HasFaultyEntryOfType(TileType type) const {
        return std::any_of(entries_.begin(), entries_.end(), [&](const auto& pair) {
            return pair.second.faulty && pair.second.used && pair.second.tile.type == type;
        });
    }

    // The cells where a collectable can be reached: every tile, and the far end of every moving tile.
    std::unordered_set<Cell, CellHash> ReachableCells() const {
        std::unordered_set<Cell, CellHash> cells;
        for (const TileDefinition& tile : stage_.tiles) {
            cells.insert({tile.row, tile.column});
            glm::vec3 move{0.0f};
            if (const auto* translating = std::get_if<TranslatingTileDefinition>(&tile.behaviour))
                move = translating->move;
            if (const auto* portable = std::get_if<PortableTileDefinition>(&tile.behaviour))
                move = portable->move;
            cells.insert({tile.row + static_cast<int>(move.x), tile.column + static_cast<int>(move.z)});
        }
        return cells;
    }

    void PlaceCollectables() {
        const auto reachable = ReachableCells();
        std::map<std::pair<CollectableType, CollectableID>, int> placed;
        for (const auto& [line, words] : collectableLines_) {
            const auto collectable = ReadCollectable(line, words);
            if (!collectable) continue;
            const Cell cell{collectable->row, collectable->column};
            if (!rows_.empty() && !reachable.contains(cell))
                Fail(line,
                     "collectable at " + CellText(cell) + " stands over no tile, where no zero can reach it");
            const auto key = std::pair{collectable->type, collectable->id};
            if (const auto [other, isNew] = placed.emplace(key, line); !isNew) {
                Fail(line, ToString(collectable->type) + " " + ToString(collectable->id) +
                               " is already placed on line " + std::to_string(other->second));
                continue;
            }
            stage_.collectables.push_back(*collectable);
        }
    }

    std::optional<CollectableDefinition> ReadCollectable(int line,
                                                         const std::vector<std::string_view>& words) {
        if (words.size() < 4) {
            Fail(line,
                 "a collectable line reads: collectable <Cherry or Deko> <Collectable001 to Collectable010> "
                 "<row>,<column> [settings]");
            return std::nullopt;
        }
        CollectableDefinition collectable;
        collectable.line = line;
        bool good = true;
        if (const auto type = FromString<CollectableType>(words[1])) {
            collectable.type = *type;
        } else {
            Fail(line, "collectable type must be Cherry or Deko, not " + Quoted(words[1]));
            good = false;
        }
        if (const auto id = FromString<CollectableID>(words[2])) {
            collectable.id = *id;
        } else {
            Fail(line, "collectable id must be Collectable001 to Collectable010, not " + Quoted(words[2]));
            good = false;
        }
        if (const auto cell = ReadCell(words[3])) {
            collectable.row = cell->first;
            collectable.column = cell->second;
            collectable.position =
                glm::vec3(static_cast<float>(cell->first), 0.0f, static_cast<float>(cell->second));
        } else {
            Fail(line, ValueFault("collectable cell", words[3], "<row>,<column>"));
            good = false;
        }
        std::set<std::string_view> seen;
        for (auto word = words.begin() + 4; word != words.end(); ++word) {
            const auto equals = word->find('=');
            const std::string_view key = word->substr(0, equals);
            const std::string_view value = equals == std::string_view::npos ? "" : word->substr(equals + 1);
            if (!seen.insert(key).second) {
                Fail(line, "setting '" + std::string(key) + "' is given twice");
                good = false;
                continue;
            }
            good = ReadCollectableSetting(line, key, value, collectable) && good;
        }
        if (!good) return std::nullopt;
        return collectable;
    }

    bool ReadCollectableSetting(int line, std::string_view key, std::string_view value,
                                CollectableDefinition& collectable) {
        if (key == "spin" || key == "shrinkTime" || key == "shrinkEaseValue") {
            const auto number = ReadFloat(value);
            if (!number || (key == "shrinkTime" && *number < 0.0f)) {
                Fail(line, ValueFault(key, value,
                                      key == "shrinkTime" ? "a number of seconds, 0 or more" : "a number"));
                return false;
            }
            float& field = key == "spin"         ? collectable.animationData.value
                           : key == "shrinkTime" ? collectable.disableAnimationData.time
                                                 : collectable.disableAnimationData.easeValue;
            field = *number;
            return true;
        }
        if (key == "shrinkEase") {
            const auto ease = FromString<Ease>(value);
            if (!ease) {
                Fail(line, "shrinkEase must be an easing curve such as InBack, not " + Quoted(value));
                return false;
            }
            collectable.disableAnimationData.ease = *ease;
            return true;
        }
        Fail(line, "unknown collectable setting '" + std::string(key) +
                       "' (spin, shrinkTime, shrinkEase, shrinkEaseValue)");
        return false;
    }

    void ReadBillboardLine(int line, const std::vector<std::string_view>& words) {
        if (billboardLine_ > 0) {
            Fail(line, "the billboard is already placed on line " + std::to_string(billboardLine_));
            return;
        }
        billboardLine_ = line;
        const auto place = words.size() == 2 ? ReadFloatPair(words[1]) : std::nullopt;
        if (!place && words.size() == 2 && IsOutOfRangeNumber(words[1])) {
            Fail(line, ValueFault("billboard", words[1], "<row>,<column>"));
            return;
        }
        if (!place) {
            Fail(line,
                 "a billboard line reads: billboard <row>,<column> (fractions allowed, such as -2,1.5)");
            return;
        }
        billboard_ = glm::vec3(place->first, 0.0f, place->second);
    }

    // Without a billboard line, it stands two rows above the board, centred on its columns.
    void PlaceBillboard() {
        stage_.billboardPosition = billboard_.value_or(
            glm::vec3(-2.0f, 0.0f, static_cast<float>(std::max(stage_.columns - 1, 0)) / 2.0f));
    }

    struct CollectableLine {
        int line;
        std::vector<std::string_view> words;
    };

    std::string_view text_;
    StageDefinition stage_;
    std::vector<LoadError> errors_;
    std::map<char, TileEntry> entries_;
    std::vector<BoardRow> rows_;
    std::unordered_map<Cell, std::size_t, CellHash> tileAt_;
    std::vector<CollectableLine> collectableLines_;
    int billboardLine_ = 0;
    std::optional<glm::vec3> billboard_;
};

// A stage file is UTF-8 text of a bounded size; anything else is refused whole, before it is read.
std::optional<LoadError> TextFault(std::string_view text, const std::string& fileName) {
    if (text.size() > kMaxStageFileBytes)
        return LoadError{fileName, 0,
                         "is " + std::to_string(text.size()) + " bytes long; a stage file holds at most " +
                             std::to_string(kMaxStageFileBytes) + " bytes"};
    const bool utf16Mark = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
    if (utf16Mark || text.find('\0') != std::string_view::npos)
        return LoadError{fileName, 0, "is not UTF-8 text (it reads as UTF-16): save it as UTF-8"};
    int line = 1;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '\n') ++line;
        if (byte < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = byte >= 0xC2 && byte < 0xE0   ? 2
                                   : byte >= 0xE0 && byte < 0xF0 ? 3
                                   : byte >= 0xF0 && byte < 0xF5 ? 4
                                                                 : 0;
        bool whole = length > 0 && at + length <= text.size();
        for (std::size_t i = 1; whole && i < length; ++i)
            whole = (static_cast<unsigned char>(text[at + i]) & 0xC0) == 0x80;
        if (!whole) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", byte);
            return LoadError{fileName, line,
                             std::string("byte ") + code + " is not UTF-8 text: save the file as UTF-8"};
        }
        at += length;
    }
    return std::nullopt;
}

}  // namespace

StageParse ParseStage(std::string_view text, const std::string& fileName, LevelID levelID) {
    if (const std::optional<LoadError> fault = TextFault(text, fileName)) return {std::nullopt, {*fault}};
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
    return StageReader(text, fileName, levelID).Read();
}

StagesLoad LoadStages() {
    StagesLoad load;
    const auto files = engine::Assets::ListFolder(Config::stagesResourcesPath, ".stage");
    load.fileCount = files.size();
    if (files.empty()) load.errors.push_back({Config::stagesResourcesPath, 0, "no stage files (*.stage)"});
    for (std::size_t index = 0; index < files.size(); ++index) {
        const std::string fileName = files[index].generic_string();
        if (index >= static_cast<std::size_t>(kLevelIDCount)) {
            load.errors.push_back({fileName, 0,
                                   "one stage file too many: the game has " + std::to_string(kLevelIDCount) +
                                       " levels, and this is file " + std::to_string(index + 1)});
            continue;
        }
        const auto text = engine::Assets::ReadText(files[index]);
        if (!text) {
            load.errors.push_back({fileName, 0, "cannot be read"});
            continue;
        }
        auto parse = ParseStage(*text, fileName, static_cast<LevelID>(index));
        if (parse.stage)
            load.stages.push_back(std::move(*parse.stage));
        else
            load.errors.insert(load.errors.end(), parse.errors.begin(), parse.errors.end());
    }
    return load;
}

std::optional<LoadError> CheckStageCount(std::size_t stageFileCount, int levelCount) {
    if (stageFileCount == static_cast<std::size_t>(levelCount)) return std::nullopt;
    return LoadError{Config::stagesResourcesPath, 0,
                     std::to_string(stageFileCount) + " stage files for " + std::to_string(levelCount) +
                         " level data files: every level needs both"};
}
