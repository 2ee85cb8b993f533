// LEVEL.KID from data/balloon/levels.txt: one 216-byte record a level, 18 rows of 12 cells,
// row 1 first. The levels are checked as the game needs them: one 2x2 balloon, the cells where
// new pieces start kept empty, no row already full or made only of fixed blocks, only values
// the game has pictures for, and a way up for the balloon once the clearable blocks are gone.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/mkdata/gen_balloon.h"
#include "tools/mkdata/generators.h"
#include "tools/mkdata/text_source.h"

namespace mkdata {

namespace balloon_data {

namespace {

constexpr int kRows = 18, kColumns = 12;
constexpr int kMinLevels = 100, kMaxLevels = 254;

uint8_t CellValue(const std::string& where, char ch) {
    switch (ch) {
        case '.': return 0;
        case '1': case '2': case '3': case '4': case '5': return static_cast<uint8_t>(9 + (ch - '1'));
        case 't': return 14;
        case 'T': return 15;
        case 'X': return 16;
        case 'B': return 255;
        default: throw DataError(where + ": unknown cell '" + std::string(1, ch) + "'");
    }
}

uint8_t At(const Bytes& level, int row, int column) { return level[static_cast<size_t>((row - 1) * kColumns + column - 1)]; }

// Can the balloon with its top-left cell at (row, column) reach row 1 through cells that are
// not fixed blocks? It rises when the two cells above it are free and moves sideways when the
// cell beside its top row is.
bool BalloonCanRise(const Bytes& level, int row, int column) {
    auto free = [&](int r, int c) { return c >= 1 && c <= kColumns && At(level, r, c) != 16; };
    std::set<std::pair<int, int>> seen;
    std::vector<std::pair<int, int>> todo{{row, column}};
    while (!todo.empty()) {
        auto [r, c] = todo.back();
        todo.pop_back();
        if (!seen.insert({r, c}).second) continue;
        if (r == 1) return true;
        if (free(r - 1, c) && free(r - 1, c + 1)) todo.push_back({r - 1, c});
        if (c > 1 && free(r, c - 1)) todo.push_back({r, c - 1});
        if (c < kColumns - 1 && free(r, c + 2)) todo.push_back({r, c + 1});
    }
    return false;
}

}  // namespace

void CheckBalloonLevel(const std::string& where, const Bytes& level) {
    if (level.size() != kLevelBytes) throw DataError(where + ": a level is 216 cells");
    std::vector<std::pair<int, int>> balloon;
    for (int r = 1; r <= kRows; ++r) {
        bool full = true, allFixed = true;
        for (int c = 1; c <= kColumns; ++c) {
            const uint8_t v = At(level, r, c);
            if (!(v == 0 || (v >= 9 && v <= 16) || v == 255)) throw DataError(where + ": a value the game has no picture for");
            if (v == 255) balloon.push_back({r, c});
            full = full && v != 0 && v != 255;
            allFixed = allFixed && v == 16;
            if (r <= 2 && c >= 4 && c <= 7 && v != 0)
                throw DataError(where + ": rows 1-2, columns 4-7 are where new pieces start and must be empty");
        }
        if (allFixed) throw DataError(where + ": row " + std::to_string(r) + " holds only fixed blocks");
        if (full) throw DataError(where + ": row " + std::to_string(r) + " is full before play");
    }
    if (balloon.size() != 4) throw DataError(where + ": the balloon is exactly four cells");
    const auto [r, c] = balloon[0];
    const std::set<std::pair<int, int>> square{{r, c}, {r, c + 1}, {r + 1, c}, {r + 1, c + 1}};
    if (std::set<std::pair<int, int>>(balloon.begin(), balloon.end()) != square)
        throw DataError(where + ": the balloon's four cells are not a 2x2 square");
    if (r < 3) throw DataError(where + ": the balloon starts too high (row 3 at the least)");
    if (At(level, r - 1, c) == 0 && At(level, r - 1, c + 1) == 0)
        throw DataError(where + ": the balloon could rise at once; something must cover it");
    if (!BalloonCanRise(level, r, c)) throw DataError(where + ": fixed blocks leave the balloon no way up");
}

std::vector<Bytes> ParseBalloonLevels(const std::string& sourceName, const std::string& text) {
    std::vector<Bytes> levels;
    const std::vector<SourceLine> lines = MeaningfulLines(sourceName, text);
    for (size_t i = 0; i < lines.size();) {
        ParseLevelHeading(lines[i], static_cast<int>(levels.size()) + 1, 1, kMaxLevels);
        const std::string where = lines[i].where;
        ++i;
        Bytes level;
        for (int r = 0; r < kRows; ++r, ++i) {
            if (i >= lines.size()) throw DataError(where + ": a level has 18 rows");
            const std::string& row = lines[i].text;
            if (row.size() != kColumns) throw DataError(lines[i].where + ": a row has 12 cells");
            for (char ch : row) level.push_back(CellValue(lines[i].where, ch));
        }
        CheckBalloonLevel(where, level);
        levels.push_back(std::move(level));
    }
    if (levels.size() < kMinLevels || levels.size() > kMaxLevels)
        throw DataError(sourceName + ": the contest needs levels 1-100 at the least, and at most 254 fit");
    return levels;
}

}  // namespace balloon_data

void GenerateBalloonLevels(const Sources& sources, Output& out) {
    const std::string source = "balloon/levels.txt";
    Bytes file;
    for (const Bytes& level : balloon_data::ParseBalloonLevels(source, ReadSourceText(sources.data, source)))
        file.insert(file.end(), level.begin(), level.end());
    AddFile(out, "LEVEL.KID", file);
}

}  // namespace mkdata
