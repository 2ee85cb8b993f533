// T4B.LLL from data/blast/levels.txt: 100 records of 200 bytes, no header, each level stored
// column by column (byte 20 (x - 1) + (y - 1) is cell (x, y)). The levels are checked as the
// game needs them: values 0 to 8, exactly one target block, no row already full, rows 1-4
// (where a new piece comes in) empty, and in the contest levels every hole of the target's row
// out of reach from above until the rows over it are cleared.
#include <set>
#include <utility>

#include "tools/mkdata/gen_blast.h"
#include "tools/mkdata/text_source.h"

namespace mkdata {

namespace blast_data {

namespace {

constexpr int kSpawnRows = 4;

uint8_t CellValue(const std::string& where, char ch) {
    if (ch == '.') return 0;
    if (ch >= '1' && ch <= '7') return static_cast<uint8_t>(ch - '0');
    if (ch == 'T') return 8;
    throw DataError(where + ": unknown cell '" + std::string(1, ch) + "'");
}

// The empty cells that can be reached from row 1 through empty cells.
std::set<std::pair<int, int>> OpenFromAbove(const Bytes& record) {
    std::set<std::pair<int, int>> seen;
    std::vector<std::pair<int, int>> todo;
    for (int x = 1; x <= kColumns; ++x) todo.push_back({x, 1});
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 1 || x > kColumns || y < 1 || y > kRows || RecordCell(record, x, y) != 0) continue;
        if (!seen.insert({x, y}).second) continue;
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    return seen;
}

}  // namespace

uint8_t RecordCell(const Bytes& record, int x, int y) { return record[static_cast<size_t>(kRows * (x - 1) + (y - 1))]; }

void CheckBlastLevel(const std::string& where, const Bytes& record, bool contest) {
    if (record.size() != kRecordBytes) throw DataError(where + ": a level is 200 cells");
    int targets = 0, targetRow = 0;
    for (int y = 1; y <= kRows; ++y) {
        bool full = true;
        for (int x = 1; x <= kColumns; ++x) {
            const uint8_t v = RecordCell(record, x, y);
            if (v > 8) throw DataError(where + ": a value the game has no picture for");
            if (v == 8) ++targets, targetRow = y;
            if (y <= kSpawnRows && v != 0) throw DataError(where + ": rows 1-4 are where new pieces come in and must be empty");
            full = full && v != 0;
        }
        if (full) throw DataError(where + ": row " + std::to_string(y) + " is full before play");
    }
    if (targets != 1) throw DataError(where + ": a level holds exactly one target block");
    if (!contest) return;
    const auto open = OpenFromAbove(record);
    for (int x = 1; x <= kColumns; ++x)
        if (open.count({x, targetRow}))
            throw DataError(where + ": a hole of the target's row is open from above; a contest level must hold out");
}

std::vector<Bytes> ParseBlastLevels(const std::string& sourceName, const std::string& text) {
    std::vector<Bytes> levels;
    const std::vector<SourceLine> lines = MeaningfulLines(sourceName, text);
    for (size_t i = 0; i < lines.size();) {
        const int number = static_cast<int>(levels.size());
        ParseLevelHeading(lines[i], number, 0, kLevels - 1);
        const std::string where = lines[i].where;
        ++i;
        Bytes record(kRecordBytes, 0);
        for (int y = 1; y <= kRows; ++y, ++i) {
            if (i >= lines.size()) throw DataError(where + ": a level has 20 rows");
            const std::string& row = lines[i].text;
            if (row.size() != kColumns) throw DataError(lines[i].where + ": a row has 10 cells");
            for (int x = 1; x <= kColumns; ++x)
                record[static_cast<size_t>(kRows * (x - 1) + (y - 1))] = CellValue(lines[i].where, row[static_cast<size_t>(x - 1)]);
        }
        CheckBlastLevel(where, record, number >= kContestFirst);
        levels.push_back(std::move(record));
    }
    if (levels.size() != kLevels) throw DataError(sourceName + ": the game reads levels 0-99");
    return levels;
}

}  // namespace blast_data

}  // namespace mkdata
