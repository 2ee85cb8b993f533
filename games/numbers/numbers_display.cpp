// The numbers game's two drawing tables, and the running build's.
#include "games/numbers/numbers_display.h"

#include "games/numbers/numbers_cga.h"
#include "games/numbers/numbers_draw.h"
#include "games/numbers/numbers_editor.h"
#include "games/numbers/numbers_game.h"

namespace numbers {

namespace {

// The VGA editor draws every cell over the old one.
void NothingToClear() {}

constexpr uint32_t kVgaReplayTickMs = 10, kCgaReplayTickMs = 5;

}  // namespace

const NumbersDisplay kVgaNumbersDisplay = {
    NumbersVgaDrawCell, NumbersVgaDrawTileAt, NumbersVgaScoreAndNext, NumbersVgaPushColumnUp,
    NumbersVgaDropColumn, NumbersVgaSlideAboveSegment, NumbersVgaBevelFrame, NumbersVgaPlayScreen,
    1, NumbersVgaGameOverCaption, NumbersTimerTick, NumbersTimerTick, kVgaReplayTickMs, false,
    2, NumbersVgaEditorClearCell, NothingToClear, nullptr,
};

// No palette to rotate; the replay plays the level-start voice at a level change.
const NumbersDisplay kCgaNumbersDisplay = {
    NumbersCgaDrawCell, NumbersCgaDrawTileAt, NumbersCgaScoreAndNext, NumbersCgaPushColumnUp,
    NumbersCgaDropColumn, NumbersCgaSlideAboveSegment, NumbersCgaBevelFrame, NumbersCgaPlayScreen,
    0, NumbersCgaGameOverCaption, NumbersCgaTimerTick, IdleTickHandler, kCgaReplayTickMs, true,
    1, NumbersCgaEditorClearCell, NumbersCgaEditorClearBoard, NumbersCgaLegendWord,
};

const NumbersDisplay& NumbersScreen() {
    const NumbersDisplay* d = Game().display;
    return d ? *d : kVgaNumbersDisplay;
}

}  // namespace numbers
