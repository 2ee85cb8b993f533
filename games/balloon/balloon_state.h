// The balloon game's program-wide state: the board with its walls, the cell pictures, the
// falling piece, the balloon, the score and level, and the timing the timer handler shares
// with the play loop.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine.h"

namespace balloon {

// Board cell values.
constexpr uint8_t kEmpty = 0;
constexpr uint8_t kLastPieceColour = 8;
constexpr uint8_t kFirstLevelBlock = 9;
constexpr uint8_t kToughBlock = 14;
constexpr uint8_t kTougherBlock = 15;
constexpr uint8_t kFixedBlock = 16;
constexpr uint8_t kWall = 254;
constexpr uint8_t kBalloonMarker = 255;

constexpr int kBoardRows = 21;     // 0 wall, 1-18 well, 19-20 wall
constexpr int kBoardColumns = 15;  // 0 wall, 1-12 well, 13-14 wall
constexpr int kWellRows = 18;
constexpr int kWellColumns = 12;
constexpr uint32_t kLevelRecordBytes = kWellRows * kWellColumns;  // 216

constexpr int kCellPixels = 10;
constexpr int kPatternCount = 17;  // values 0-16
constexpr uint32_t kBlockFileBytes = 1661;
constexpr uint32_t kBalloonImageBytes = 365;  // 19x19 ImageBlock

using Board = std::array<std::array<uint8_t, kBoardColumns>, kBoardRows>;
using CellPattern = std::array<std::array<uint8_t, kCellPixels>, kCellPixels>;

// Rows numbered 1-18 as the well's; index 0 unused.
using RowList = std::array<uint8_t, kWellRows + 1>;

struct BalloonDisplay;

// How a played and a replayed session differ.
struct SessionSettings {
    bool clockShown = false;          // the contest clock on the play screen
    bool levelEndsOnLogMark = false;  // the balloon waits at the top for the logged level-won mark
};

struct BalloonGlobals {
    Board board{};
    std::array<CellPattern, kPatternCount> cellPatterns{};
    std::array<uint8_t, kBalloonImageBytes> balloonImage{};
    bool balloonImageUsable = false;  // the file's header says 19x19
    std::array<std::array<uint16_t, kBoardColumns>, kBoardRows> cellOffset{};

    // the falling piece and the next one
    uint8_t shape = 1, colour = 1, nextShape = 1, nextColour = 1, rotation = 0;
    int16_t column = 6, row = 1;
    // the balloon: column 0 when the level has none
    int16_t balloonColumn = 0, balloonRow = 1, balloonDx = 0, balloonDy = 0;
    bool levelWon = false;
    bool gameOver = false;
    bool cascade = false;
    RowList fullRows{};
    RowList rowShift{};

    // The build's drawing, chosen by its loader (VGA when none has run).
    const BalloonDisplay* display = nullptr;
    SessionSettings session;

    uint8_t GameLevel = 1;
    int32_t GameScore = 0;

    // timing shared with the timer handler
    uint16_t gravityCounter = 0;
    uint16_t fallPeriod = 18;
    uint16_t normalFallPeriod = 18;
    uint8_t lockDelay = 18;
    uint16_t balloonTicks = 0;
    bool tickerOn = false;
    uint8_t background = 0;
    uint8_t song = 3;
};
BalloonGlobals& Game();

}  // namespace balloon
