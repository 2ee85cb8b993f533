// The diamond game's program-wide state: the well with its border, the falling and the next
// piece, the settings of the level and the options they start from, the running score (kept in
// the result record, the layout of the top-ten entry) and the timing the timer handler shares
// with the play loop.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/palette.h"
#include "runtime/top_ten.h"

namespace diamond {

// Well cell values.
constexpr uint8_t kEmpty = 0;
constexpr uint8_t kLastGem = 7;
constexpr uint8_t kSpecialAll8 = 8;  // a special piece's cell: changes its neighbours
constexpr uint8_t kSpecialAll9 = 9;  // a special piece's cell: takes every gem of one colour
constexpr uint8_t kBorder = 255;

constexpr int kWellSize = 10;          // columns and rows 1..10
constexpr int kBorderWidth = 3;        // cells -2..0 and 11..13 hold the border
constexpr int kWellArray = kWellSize + 2 * kBorderWidth;  // 16
constexpr int kMaxPieceLength = 4;
constexpr int kCellPixels = 16;
constexpr int kTiles = 10;             // 0 wall, 1-7 gems, 8 and 9 the special pieces
constexpr uint32_t kTileBytes = kCellPixels * kCellPixels;

// The two ranges of the play palette that the timer turns every tick.
constexpr int kCaptionFirst = 192, kCaptionLast = 207;
constexpr int kWideFirst = 208, kWideLast = 239;

constexpr int16_t kStartColumn = 5;
constexpr uint8_t kGracePeriod = 18;   // period in force during a landing grace

// Indexed [column + 3][row + 3]; Cell() takes the well's own numbers.
using Well = std::array<std::array<uint8_t, kWellArray>, kWellArray>;
// Index 1 the bottom cell, index N the top one; index 0 unused.
using PieceColours = std::array<uint8_t, kMaxPieceLength + 1>;
using Tile = std::array<uint8_t, kTileBytes>;

// The options of the setup screen, living only in memory; the four numbers are also what the
// level progression puts lower settings back to. The music and sound-effects switches are the
// frame's (gameframe::Settings), which its songs and voices read.
struct DiamondOptions {
    bool specialPiecesOn = false;
    uint8_t colours = 5;
    uint8_t pieceLength = 3;
    uint8_t matchLength = 3;
    uint8_t speed = 7;
};

// How a played and a replayed session differ (the replay builds come with their own form).
struct SessionSettings {
    bool clockShown = false;  // the contest clock on the play screen
    uint8_t panelRamp = 3;    // the side panel's ring colours
};

struct DiamondGlobals {
    Well well{};
    PieceColours current{};
    PieceColours next{};
    int16_t column = kStartColumn;
    int16_t row = 1;

    // The running game's settings and score; the top-ten entry inserts it whole.
    TopTenEntryT3 result{};
    DiamondOptions options;
    SessionSettings session;

    int16_t gemsToClear = 0;   // shown in the score panel; set to 0 when it would go below 1
    uint16_t levelQuota = 30;
    uint16_t multiplier = 0;
    int16_t countdownTo8 = 0;
    int16_t countdownTo9 = 0;
    bool levelDone = false;
    bool gameOver = false;

    // timing shared with the timer handler
    uint16_t fallCounter = 0;
    uint8_t period = 18;      // in force: the base period, or 18 in a landing grace
    uint8_t basePeriod = 18;  // 18 - speed
    bool paused = false;

    // The build's drawing, picked by its loader.
    const struct DiamondDisplay* display = nullptr;
    std::array<Tile, kTiles> tiles{};
    std::array<std::array<uint16_t, kWellSize + 2>, kWellSize + 2> cellOffset{};  // [row][column], 0..11
    uint8_t background = 0;
    uint8_t song = 3;
};
DiamondGlobals& Game();

// The well cell of column and row, each -2..13.
uint8_t& Cell(int column, int row);

}  // namespace diamond
