// The games' first top-ten tables from data/topten/*.txt: ten records, best first, in the
// record layout of each game. A source names its file and game, then gives one record a line.
#include <string>
#include <vector>

#include "tools/mkdata/generators.h"
#include "tools/mkdata/text_source.h"

namespace mkdata {

namespace {

// Turns each top-ten source into one binary table of fixed-size records. GenerateTopTenTables
// reads the header line, finds the game's row in kGames and passes that row with each later line
// to PutRecord, which appends the bytes in the order of the game's layout. The returned scores
// serve to check the ranking, and the total size is checked against the row before the file goes
// to the output. Input that breaks a rule throws a DataError.
constexpr int kRecords = 10;
constexpr int kMaxScore = 1000000000;

enum class Layout { kShootingBlast, kBalloon, kNumbers, kDiamond };

struct GameTable {
    const char* game;
    Layout layout;
    int levelLo, levelHi;  // the level as stored
    // Characters stored per name, without the length byte before them, so a name takes one byte
    // more than this.
    int nameCapacity;
    // Must equal what PutRecord writes for the layout: (1 + 15) + 2 + 4 = 22 for shooting, 4 + 4 +
    // (1 + 10) = 19 for diamond.
    int recordBytes;
};

constexpr GameTable kGames[] = {
    {"shooting", Layout::kShootingBlast, 1, 99, 15, 22},
    {"blast", Layout::kShootingBlast, 0, 28, 15, 22},
    {"balloon", Layout::kBalloon, 1, 99, 15, 23},
    {"numbers", Layout::kNumbers, 1, 50, 15, 26},
    {"diamond", Layout::kDiamond, 0, 0, 10, 19},
};

const GameTable& FindGame(const SourceLine& line, const std::string& name) {
    for (const GameTable& g : kGames)
        if (name == g.game) return g;
    throw DataError(line.where + ": no game called " + name);
}

void PutName(Bytes& b, const std::string& where, const std::string& name, int capacity) {
    if (name.empty() || static_cast<int>(name.size()) > capacity)
        throw DataError(where + ": a name has 1 to " + std::to_string(capacity) + " characters");
    // The bytes of a multi-byte UTF-8 character fail here whether char is signed (below 32) or
    // unsigned (above 126).
    for (char c : name)
        if (c < 32 || c > 126) throw DataError(where + ": names are plain ASCII");
    PutU8(b, static_cast<unsigned>(name.size()));
    // Zeros fill the rest so that records keep one size: "Ann" with capacity 15 gives 3, the
    // letters, then 12 zeros.
    for (int i = 0; i < capacity; ++i) PutU8(b, i < static_cast<int>(name.size()) ? static_cast<uint8_t>(name[i]) : 0u);
}

void PutScore(Bytes& b, int score) { PutU32(b, static_cast<uint32_t>(score)); }

// One record; returns its score.
int PutRecord(Bytes& b, const GameTable& g, const SourceLine& line) {
    // Diamond records carry four settings instead of a level, so they are finished here, before
    // the shared path; the level range in their kGames row is not read.
    if (g.layout == Layout::kDiamond) {
        std::string name;
        const auto f = SplitFields(line, 5, &name);
        const int score = ParseIntField(line.where, f[0], 0, kMaxScore);
        PutU8(b, static_cast<unsigned>(ParseIntField(line.where, f[1], 3, 7)));  // colours
        PutU8(b, static_cast<unsigned>(ParseIntField(line.where, f[2], 1, 4)));  // piece length
        PutU8(b, static_cast<unsigned>(ParseIntField(line.where, f[3], 2, 4)));  // match length
        PutU8(b, static_cast<unsigned>(ParseIntField(line.where, f[4], 1, 9)));  // speed
        PutScore(b, score);
        PutName(b, line.where, name, g.nameCapacity);
        return score;
    }
    std::string name;
    const auto f = SplitFields(line, 2, &name);
    const int score = ParseIntField(line.where, f[0], 0, kMaxScore);
    const int level = ParseIntField(line.where, f[1], g.levelLo, g.levelHi);
    switch (g.layout) {
        case Layout::kShootingBlast:
            PutName(b, line.where, name, g.nameCapacity);
            PutU16(b, static_cast<unsigned>(level));
            PutScore(b, score);
            break;
        case Layout::kBalloon:
            PutU8(b, static_cast<unsigned>(level));
            PutU16(b, 0);
            PutScore(b, score);
            PutName(b, line.where, name, g.nameCapacity);
            break;
        case Layout::kNumbers:
            PutU8(b, static_cast<unsigned>(level));
            PutU32(b, 0);
            PutScore(b, score);
            PutU8(b, 0);
            PutName(b, line.where, name, g.nameCapacity);
            break;
        case Layout::kDiamond: break;
    }
    return score;
}

}  // namespace

void GenerateTopTenTables(const Sources& sources, Output& out) {
    for (const std::string& path : ListSources(sources.data, "topten", ".txt")) {
        const std::vector<SourceLine> lines = MeaningfulLines(path, ReadSourceText(sources.data, path));
        if (lines.empty()) throw DataError(path + ": empty");
        std::string extra;
        const auto head = SplitFields(lines[0], 3, &extra);
        if (head[0] != "table" || !extra.empty()) throw DataError(lines[0].where + ": expected \"table FILE GAME\"");
        const GameTable& game = FindGame(lines[0], head[2]);
        // The header line counts too, hence the one extra.
        if (lines.size() != kRecords + 1) throw DataError(path + ": a table has exactly ten records");
        Bytes file;
        // One above the largest accepted score, so a first record of 1000000000 still passes.
        int previous = kMaxScore + 1;
        for (size_t i = 1; i < lines.size(); ++i) {
            const int score = PutRecord(file, game, lines[i]);
            // best first; equal scores would be legal, but a clean table has none
            if (score >= previous) throw DataError(lines[i].where + ": scores must fall from record to record");
            previous = score;
        }
        // Catches a kGames row and a PutRecord layout that no longer agree, say after a field was
        // added to only one: ten balloon records of 23 bytes must total 230.
        if (file.size() != static_cast<size_t>(game.recordBytes) * kRecords)
            throw DataError(path + ": records of the wrong size");
        AddFile(out, head[1], file);
    }
}

}  // namespace mkdata
