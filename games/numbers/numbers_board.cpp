#include "games/numbers/numbers_board.h"

#include <algorithm>

#include "games/balloon/frame/frame.h"
#include "games/balloon/frame/levels.h"
#include "games/balloon/frame/panels.h"
#include "games/balloon/frame/replay_log.h"
#include "games/balloon/frame/session.h"
#include "games/numbers/numbers_checker.h"
#include "games/numbers/numbers_draw.h"
#include "games/numbers/numbers_state.h"
#include "games/numbers/numbers_tiles.h"
#include "platform/dos.h"
#include "platform/rtl.h"

namespace numbers {

NumbersGlobals& Game() { return vpc::ProgramState<NumbersGlobals>(); }

char& CharCell(int row, int column) { return Game().charGrid[static_cast<size_t>(row)][static_cast<size_t>(column)]; }
uint8_t& LevelCell(int row, int column) { return Game().levelGrid[static_cast<size_t>(row)][static_cast<size_t>(column)]; }

void AddScore(int32_t points) {
    NumbersGlobals& g = Game();
    g.GameScore = static_cast<int32_t>(static_cast<uint32_t>(g.GameScore) + static_cast<uint32_t>(points));
}

std::string RowText(int row) {
    std::string text;
    for (int c = 1; c <= kColumns; ++c) text += CharCell(row, c);
    return text;
}

namespace {

constexpr int kLastLevel = gameframe::kMaxLevelRecords;
constexpr int kRemovedVoice = 3;

void PutAtStart() {
    NumbersGlobals& g = Game();
    g.tileX = kStartX;
    g.tileY = 18;
    g.tileColumn = kStartColumn;
    g.tileRow = 1;
    g.fallStep = 0;
}

// A level tile in the start cell leaves the new tile no room: the game is over, as with a
// full column (the tile would otherwise wipe the cell from CharGrid and leave it counted in
// LevelGrid, and the level could never end).
void EndIfStartCellTaken() {
    if (CharCell(1, kStartColumn) != kBlank) Game().gameOver = true;
}

// A replay's falling tile from the log. Only the codes 1-21 are tiles: any other byte, and
// the end of the log, ends the replayed game, and the tile stays as it was.
void TakeTileFromLog() {
    uint8_t b = 0;
    if (!gameframe::ReplayNextByte(b)) return;
    if (b < kFirstDigitTile || b > kLastFallingTile) {
        gameframe::ReplayLogSpent();
        return;
    }
    Game().currentTile = b;
}

// A fresh falling tile (logged; a replay's from the log) and preview (never logged), the tile
// at its start position.
void FirstTileOfLevel() {
    NumbersGlobals& g = Game();
    if (g.session.tilesFromLog) {
        TakeTileFromLog();
    } else {
        g.currentTile = DrawFromBag();
        gameframe::LogEvent(g.currentTile);
    }
    g.nextTile = DrawFromBag();
    PutAtStart();
    g.levelDone = false;
}

void LevelTileGone() {
    NumbersGlobals& g = Game();
    if (g.levelTileCount > 0) --g.levelTileCount;
    if (g.levelTileCount == 0) g.levelDone = true;
}

// Steps 2-6 of the fall; true when the tile landed.
bool FallOnePixel() {
    NumbersGlobals& g = Game();
    bool landed = false;
    g.fallStep = static_cast<uint8_t>((g.fallStep + 1) % 11);
    if (g.fallStep == 0) {
        const int col = g.tileColumn;
        if (g.tileRow == kRows) {
            if (g.currentTile == kBombTile) {
                DrawTileAt(kEmptyTile, g.tileX, g.tileY);
                CharCell(kRows, col) = kBlank;
            } else {
                DrawTileAt(g.currentTile, g.tileX, g.tileY);
                ScanRowsForEquations();
            }
            NewTile();
            landed = true;
        } else if (CharCell(g.tileRow + 1, col) == kBlank) {
            CharCell(g.tileRow, col) = kBlank;
            g.tileRow = static_cast<int16_t>(g.tileRow + 1);
            CharCell(g.tileRow, col) = TileSymbol(g.currentTile);
        } else {
            if (g.currentTile == kBombTile) BombColumn();
            else InsertTileAtBottom();
            ScanRowsForEquations();
            NewTile();
            landed = true;
        }
    }
    g.tileY = static_cast<int16_t>(g.tileY + 1);
    return landed;
}

}  // namespace

void NumbersLoadLevel() {
    NumbersGlobals& g = Game();
    gameframe::FrameGlobals& f = gameframe::Frame();
    g.levelTileCount = 0;
    if (g.GameLevel >= 1 && vpc::IsOpen(f.levelFile)) {
        std::array<uint8_t, kLevelRecordBytes> record{};
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 1; c <= kColumns; ++c) record[static_cast<size_t>((r - 1) * kColumns + c - 1)] = LevelCell(r, c);
        }
        vpc::Seek(f.levelFile, static_cast<uint32_t>(g.GameLevel - 1) * kLevelRecordBytes);
        vpc::BlockRead(f.levelFile, record.data(), kLevelRecordBytes);
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 1; c <= kColumns; ++c) {
                const uint8_t v = record[static_cast<size_t>((r - 1) * kColumns + c - 1)];
                // A byte without a symbol and an image is an empty cell.
                LevelCell(r, c) = v <= kLastTile ? v : kEmptyTile;
            }
        }
    }
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            const uint8_t v = LevelCell(r, c);
            CharCell(r, c) = TileSymbol(v);
            if (v != kEmptyTile) ++g.levelTileCount;
        }
    }
}

bool NumbersLevelPlayable() { return Game().levelTileCount > 0; }

void NumbersNewGame() {
    NumbersGlobals& g = Game();
    gameframe::GameSettings& s = gameframe::Settings();
    if (gameframe::IsContest()) {
        s.LevelLimit = std::max(1, gameframe::LevelFileRecords());
        s.StartLevel = kContestStartLevel;
    }
    g.GameLevel = static_cast<uint8_t>(std::clamp(s.StartLevel, 1, kLastLevel));
    g.tickWait = 2;
    g.GameScore = 0;
    FirstTileOfLevel();
    NumbersLoadLevel();
    EndIfStartCellTaken();
}

void NumbersNextLevel() {
    NumbersGlobals& g = Game();
    FirstTileOfLevel();
    const uint8_t won = g.GameLevel;
    // No level beyond the last record a byte can address: the won level is played again, as
    // is the won level when the next one has no level tiles.
    const uint8_t next = won < kLastLevel ? static_cast<uint8_t>(won + 1) : won;
    gameframe::EnterPlayableLevel(g.GameLevel, won, next, NumbersLoadLevel, NumbersLoadLevel);
    EndIfStartCellTaken();
}

void NewTile() {
    NumbersGlobals& g = Game();
    if (CharCell(1, g.tileColumn) != kBlank) g.gameOver = true;
    if (g.session.tilesFromLog) {
        TakeTileFromLog();
    } else {
        g.currentTile = g.nextTile;
        gameframe::LogEvent(g.currentTile);
    }
    g.nextTile = DrawFromBag();
    DrawScoreAndNext();
    PutAtStart();
    g.tileY = 17;  // the fall step that landed the tile adds 1
    EndIfStartCellTaken();
}

void StepFall() {
    if (Game().gameOver) return;
    FallOnePixel();
}

void DropTile() {
    while (!FallOnePixel()) {
    }
}

void InsertTileAtBottom() {
    NumbersGlobals& g = Game();
    const int col = g.tileColumn;
    CharCell(g.tileRow, col) = kBlank;
    int gap = kRows;
    while (gap > 1 && CharCell(gap, col) != kBlank) --gap;
    if (gap < kRows) PushColumnPixelsUp(col, gap);
    DrawTileAt(g.currentTile, g.tileX, kBottomRowY);
    for (int r = gap; r < kRows; ++r) {
        CharCell(r, col) = CharCell(r + 1, col);
        LevelCell(r, col) = LevelCell(r + 1, col);
    }
    CharCell(kRows, col) = TileSymbol(g.currentTile);
    LevelCell(kRows, col) = kEmptyTile;
}

void BombColumn() {
    NumbersGlobals& g = Game();
    const int col = g.tileColumn;
    CharCell(g.tileRow, col) = kBlank;
    DropColumnPixels(col);
    if (LevelCell(kRows, col) != kEmptyTile) LevelTileGone();
    for (int r = kRows; r >= 2; --r) {
        CharCell(r, col) = CharCell(r - 1, col);
        LevelCell(r, col) = LevelCell(r - 1, col);
    }
    CharCell(1, col) = kBlank;
    LevelCell(1, col) = kEmptyTile;
}

void ScanRowsForEquations() {
    for (int r = kRows; r >= 1; --r) {
        const std::string row = RowText(r);
        if (row.find_first_of("=<>#") == std::string::npos) continue;
        int c = 1;
        while (c <= kColumns) {
            // The text runs to the row's end with its blanks: the longer right-side tries
            // count their operators too, and that bonus is part of the game's scores.
            uint8_t length = 0;
            int32_t points = 0;
            if (!CheckRelation(RowText(r).substr(static_cast<size_t>(c - 1)), length, points)) {
                ++c;
                continue;
            }
            AddScore(points);
            AddScore(static_cast<int32_t>(length) * length);
            gameframe::PlayVoice(kRemovedVoice);
            for (int j = c; j < c + length; ++j) {
                if (LevelCell(r, j) != kEmptyTile) LevelTileGone();
            }
            RemoveSegment(c, r, length);
            c = 1;
        }
    }
}

void RemoveSegment(int column, int row, int length) {
    ShowRemovedSegment(column, row, length);
    for (int k = row; k >= 2; --k) {
        for (int j = column; j < column + length; ++j) {
            CharCell(k, j) = CharCell(k - 1, j);
            LevelCell(k, j) = LevelCell(k - 1, j);
        }
    }
    for (int j = column; j < column + length; ++j) {
        CharCell(1, j) = kBlank;
        LevelCell(1, j) = kEmptyTile;
    }
}

}  // namespace numbers
