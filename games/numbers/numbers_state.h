// The numbers game's program-wide state: the tile bag, the board as symbols (CharGrid) and as
// level tiles (LevelGrid), the tile images, the falling tile, level and score, and what the
// timer handler shares with the play loop.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine.h"

namespace numbers {

struct NumbersDisplay;

// Tile codes: 0 empty, 1-21 falling tiles (drawn from the bag), 22-41 level tiles.
constexpr uint8_t kEmptyTile = 0;
constexpr uint8_t kFirstDigitTile = 1;     // "0" .. "9" are 1 .. 10
constexpr uint8_t kBombTile = 21;
constexpr uint8_t kLastFallingTile = 21;
constexpr uint8_t kFirstLevelTile = 22;    // level "0" .. "9" are 22 .. 31
constexpr uint8_t kLastTile = 41;
constexpr int kTileCodes = 42;

constexpr int kColumns = 15;
constexpr int kRows = 15;
constexpr int kTilePixels = 11;
constexpr uint32_t kTileImageBytes = 125;  // 11x11 ImageBlock
constexpr uint32_t kLevelRecordBytes = kColumns * kRows;  // 225
constexpr int kFreePlayLevels = 50;
constexpr int kContestStartLevel = 51;
constexpr int16_t kStartColumn = 8;
constexpr int16_t kStartX = 102;
constexpr int16_t kBottomRowY = 182;

constexpr char kBlank = ' ';
constexpr int kBagCapacity = 255;

// Rows 0-15 by columns 0-15; column 0 is never used, row 0 stays blank above the board.
using CharRows = std::array<std::array<char, kColumns + 1>, kRows + 1>;
using LevelRows = std::array<std::array<uint8_t, kColumns + 1>, kRows + 1>;
using TileImage = std::array<uint8_t, kTileImageBytes>;

// What a played and a replayed session do differently.
struct SessionSettings {
    bool tilesFromLog = false;         // the falling tiles come from the session log
    bool clockShown = false;           // the contest clock on the play screen
    bool levelSongAfterVoice = true;   // with music, a new level's song after the level-start voice
    void (*keys)() = nullptr;          // a tick's keys: the player's or the log's
    void (*endOfTick)() = nullptr;     // the tick's wait and its end mark
};

struct NumbersGlobals {
    std::array<uint8_t, kBagCapacity> bag{};
    uint8_t bagSize = 0;
    CharRows charGrid{};
    LevelRows levelGrid{};
    std::array<TileImage, kTileCodes> tileImages{};
    std::array<std::array<uint16_t, kColumns + 1>, kRows + 1> cellAddress{};

    uint8_t currentTile = 1;
    uint8_t nextTile = 1;
    int16_t tileColumn = kStartColumn;
    int16_t tileRow = 1;
    int16_t tileX = kStartX;
    int16_t tileY = 18;
    uint8_t fallStep = 0;
    bool gameOver = false;
    bool levelDone = false;
    uint16_t levelTileCount = 0;
    uint8_t tickWait = 2;

    uint8_t GameLevel = 1;
    int32_t GameScore = 0;
    SessionSettings session;
    const NumbersDisplay* display = nullptr;  // the build's drawing, chosen by its loader

    // Session: the timer handler does nothing while a screen is being rebuilt.
    bool screenRebuilding = true;
    uint8_t backgroundNumber = 1;
    uint8_t song = 3;
};
NumbersGlobals& Game();

char& CharCell(int row, int column);
uint8_t& LevelCell(int row, int column);

// The score grows in 32-bit two's complement, wrapping rather than overflowing.
void AddScore(int32_t points);

}  // namespace numbers
