// The frame of the shooting and blast games: what each game describes of itself to it (its
// form), the program-wide values every part of both games shares, and the side panel's score,
// level and clock.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "runtime/box_fill_routine.h"
#include "runtime/game_id.h"

namespace shootingframe {

struct PanelPlace {
    int16_t x1, y1, x2, y2;  // the box cleared before the value is written
    int16_t textX, textY;
};

// What the frame's VGA and CGA builds do each in their own way (one table a build, on its form).
struct FrameScreen {
    uint32_t screenBytes;       // ScreenBuffer and MenuSaveBuffer: a whole screen's memory
    uint8_t* (*videoMemory)();  // the screen's memory, saved around a menu item
    BoxFillRoutine boxFill;     // the panels' boxes cleared: colour 0 on VGA, fill type 0 on CGA
    void (*menuScreen)();       // the menu's picture and captions, shown
    void (*menuHighlight)(int16_t newItem, int16_t oldItem, GameId game);
    void (*topTenItem)();       // menu item 4, after its song
    void (*quitItem)();         // menu item 5's question
    void (*shutDownScreen)();   // what the end of a run does to the screen
};
extern const FrameScreen kVgaFrameScreen;
extern const FrameScreen kCgaFrameScreen;

// How a game's panels and pictures differ; the frame reads them and never asks which game runs.
struct FrameForm {
    GameId game;
    const char* menuPicture;  // the free-play menu's ScreenPicture
    PanelPlace score;
    PanelPlace level;
    int16_t levelLimit;          // ShowLevel brings a higher GameLevel down to it ...
    bool levelClampedInContest;  // ... in a contest too, or only outside one
    bool clockOutsideContest;    // ShowClock draws in free play too
    // The top-ten view's column heads: name, level, score; two glyphs each at these x, y 50.
    std::array<uint8_t, 6> columnGlyphs;
    std::array<int16_t, 6> columnGlyphX;
    uint8_t clockMark;  // the log's code for a contest second
    const FrameScreen* screen = &kVgaFrameScreen;
};

const FrameForm& ShootingFrameForm();
const FrameForm& BlastFrameForm();
// The shooting game's form on CGA: the CGA screen table and the menu picture T5C.PIC.
const FrameForm& ShootingCgaFrameForm();

struct FrameClock {
    uint8_t minutes = 0;
    uint8_t seconds = 0;
    uint8_t tickDivider = 255;  // ticks to the next clock second
};

struct FrameGlobals {
    const FrameForm* form = nullptr;
    uint16_t ContestMode = 0;
    bool replay = false;  // a replay build: the clock is always shown, the level never clamped
    uint8_t ExitCode = 0;
    int32_t GameScore = 0;
    int16_t GameLevel = 0;
    FrameClock clock;
};

FrameGlobals& Frame();

constexpr int32_t kTopScore = 99999;
constexpr uint8_t kClockSecondTicks = 18;

// s with every blank made "0".
std::string ZeroPad(std::string s);

// The panel values, in colour 15 with the default font; ShowScore and ShowLevel bring the
// global down to what the panel can show first.
void ShowScore();
void ShowLevel();
void ShowClock();

// One tick of a contest's clock: the divider counts down and at 0 a clock second passes (the
// log's mark), the divider starts again at 18 and the clock counts down; a second that finds
// it at 0:00 means the time has run out.
struct ClockTick {
    bool secondPassed = false;
    bool timeUp = false;
};
ClockTick CountClockTick(FrameClock& clock);
// One clock second, as a tick that ends the divider's count makes it (and a replay's logged
// mark): the clock counts down, and a second that finds it at 0:00 means the time has run out.
ClockTick CountClockSecond(FrameClock& clock);

}  // namespace shootingframe
