// LEVEL.NUM from data/numbers/levels.txt: 99 records of 225 bytes, 15 rows of 15 cells, row 1
// first; each byte 0 or a level tile 22-41. Each level comes with a solution, the falling
// tiles that clear it, which the tests play with the game's own rules. Checked here: only
// level-tile codes, at least one level tile in every record, rows 1-3 empty (above all the
// cell where new tiles start), and solutions made of falling tiles dropped into columns 1-15.
#include <string>

#include "tools/mkdata/gen_numbers.h"
#include "tools/mkdata/generators.h"
#include "tools/mkdata/text_source.h"

namespace mkdata {

namespace numbers_data {

namespace {

constexpr int kRows = 15, kColumns = 15;
constexpr int kEmptyTopRows = 3;
// The order matters: a sign's position here is added to 32 to give its tile code, so moving one
// changes the bytes written for it.
constexpr std::string_view kLevelSigns = "+-*/<>=()#";     // level tiles 32-41
constexpr std::string_view kFallingSymbols = "0123456789+-*/<>=()#B";

// Digits count up from 22 and signs from 32, so '7' becomes 29 and '<', at position 4, becomes 36.
// A dot is an empty cell.
uint8_t LevelTileCode(const std::string& where, char ch) {
    if (ch == '.') return 0;
    if (ch >= '0' && ch <= '9') return static_cast<uint8_t>(22 + (ch - '0'));
    const size_t k = kLevelSigns.find(ch);
    if (k == std::string_view::npos) throw DataError(where + ": no level tile shows '" + std::string(1, ch) + "'");
    return static_cast<uint8_t>(32 + k);
}

// Cuts the list at runs of spaces and keeps the drops in their written order: "<@2  7@15" gives
// '<' in column 2, then '7' in column 15.
void ParseDrops(const SourceLine& line, const std::string& list, NumbersLevel& level) {
    size_t at = 0;
    while (at < list.size()) {
        while (at < list.size() && list[at] == ' ') ++at;
        // Trailing spaces end here, so they don't count as an empty drop.
        if (at >= list.size()) break;
        size_t end = list.find(' ', at);
        if (end == std::string::npos) end = list.size();
        const std::string drop = list.substr(at, end - at);
        at = end;
        // The length is tested first, so drop[1] and the column text after the '@' exist when they
        // are read.
        if (drop.size() < 3 || drop[1] != '@' || kFallingSymbols.find(drop[0]) == std::string_view::npos)
            throw DataError(line.where + ": a drop is a falling tile's symbol, '@' and a column, as in <@2");
        level.drops.push_back({drop[0], ParseIntField(line.where, drop.substr(2), 1, kColumns)});
    }
    if (level.drops.empty()) throw DataError(line.where + ": a level needs its solution");
}

void CheckLevel(const std::string& where, const Bytes& record) {
    bool anyTile = false;
    // Cells lie row by row, so index / 15 is the row counted from 0: cell 44 ends row 3 and is
    // refused, cell 45 opens row 4 and may hold a tile.
    for (size_t i = 0; i < record.size(); ++i) {
        if (record[i] == 0) continue;
        anyTile = true;
        if (static_cast<int>(i) / kColumns < kEmptyTopRows)
            throw DataError(where + ": rows 1-3 must stay empty (new tiles start in row 1, column 8)");
    }
    if (!anyTile) throw DataError(where + ": a level without level tiles cannot be played");
}

}  // namespace

std::vector<NumbersLevel> ParseNumbersLevels(const std::string& sourceName, const std::string& text) {
    std::vector<NumbersLevel> levels;
    const std::vector<SourceLine> lines = MeaningfulLines(sourceName, text);
    // No step in the loop head: the body itself moves i past the heading, the rows and the drops
    // line.
    for (size_t i = 0; i < lines.size();) {
        ParseLevelHeading(lines[i], static_cast<int>(levels.size()) + 1, 1, kLevelCount);
        std::string rest;
        // Kept because i moves on; faults of the level as a whole are reported at its heading.
        const std::string where = lines[i].where;
        ++i;
        NumbersLevel level;
        // Starting from zeros lets rows be left out or end early. Rows may come in any order, and
        // a repeated row overwrites only the cells it lists.
        level.record.assign(kLevelBytes, 0);
        for (; i < lines.size(); ++i) {
            const std::vector<std::string> f = SplitFields(lines[i], 1, &rest);
            if (f[0] == "drops") {
                ParseDrops(lines[i], rest, level);
                // The break skips the loop's own step, so the drops line must be passed here or it
                // would be read as the next heading.
                ++i;
                break;
            }
            if (f[0].size() < 2 || f[0][0] != 'r') throw DataError(lines[i].where + ": expected a row rNN or the drops");
            const int row = ParseIntField(lines[i].where, f[0].substr(1), 1, kRows);
            if (rest.size() > static_cast<size_t>(kColumns)) throw DataError(lines[i].where + ": a row has 15 cells");
            for (size_t c = 0; c < rest.size(); ++c)
                level.record[static_cast<size_t>((row - 1) * kColumns) + c] = LevelTileCode(lines[i].where, rest[c]);
        }
        // Reached without drops only when the text ends inside a level, since any other line that
        // is not a row has already thrown.
        if (level.drops.empty()) throw DataError(where + ": a level ends with its drops");
        CheckLevel(where, level.record);
        levels.push_back(std::move(level));
    }
    if (levels.size() != static_cast<size_t>(kLevelCount))
        throw DataError(sourceName + ": the file holds levels 1-99 (free play 1-50, the contest 51-99)");
    return levels;
}

}  // namespace numbers_data

void GenerateNumbersLevels(const Sources& sources, Output& out) {
    const std::string source = "numbers/levels.txt";
    Bytes file;
    // Only the records are written, not the drops; level n starts at byte (n - 1) * 225.
    for (const auto& level : numbers_data::ParseNumbersLevels(source, ReadSourceText(sources.data, source)))
        file.insert(file.end(), level.record.begin(), level.record.end());
    AddFile(out, "LEVEL.NUM", file);
}

}  // namespace mkdata
