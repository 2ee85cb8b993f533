#include "games/balloon/balloon_display.h"

#include "games/balloon/balloon_cga.h"
#include "games/balloon/balloon_game.h"
#include "games/balloon/balloon_well.h"

namespace balloon {

namespace {

// The VGA timer handler moves the balloon itself.
void NothingForTheTimer() {}

}  // namespace

const BalloonDisplay kVgaBalloonDisplay = {
    BalloonVgaDrawCell, BalloonVgaClearCell, BalloonVgaDrawBalloonAt, BalloonVgaDrawBalloon,
    BalloonVgaGameOverFill, BalloonVgaScorePanel, BalloonVgaPlayScreen, BalloonTimerTick,
    NothingForTheTimer, 10, &kVgaEditorCells, kVgaExchangeChars,
};

// No palette to rotate and no flashing; the play loop moves the balloon.
const BalloonDisplay kCgaBalloonDisplay = {
    BalloonCgaDrawCell, BalloonCgaClearCell, BalloonCgaDrawBalloonAt, BalloonCgaDrawBalloon,
    BalloonCgaGameOverFill, BalloonCgaScorePanel, BalloonCgaPlayScreen, BalloonCgaTimerTick,
    BalloonCgaLoopBalloonStep, 0, &kCgaEditorCells, kCgaExchangeChars,
};

const BalloonDisplay& BalloonScreen() {
    const BalloonDisplay* d = Game().display;
    return d ? *d : kVgaBalloonDisplay;
}

}  // namespace balloon
