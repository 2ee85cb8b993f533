// What the CGA builds' play and replay sessions do in their own way: the play screen, the
// game-over caption, the timer handlers that only count (or do nothing), and the editor
// legend's inverse words.
#include "games/balloon/frame/contest_clock.h"
#include "games/balloon/frame/panels.h"
#include "games/balloon/frame/session.h"
#include "games/numbers/numbers_cga.h"
#include "games/numbers/numbers_draw.h"
#include "games/numbers/numbers_game.h"
#include "platform/bgi.h"
#include "runtime/cga_kit.h"

namespace numbers {

void NumbersCgaPlayScreen() {
    NumbersGlobals& g = Game();
    // Backgrounds 1, 2, 3, 4, 1, ...: the session starts the number at 0.
    g.backgroundNumber = static_cast<uint8_t>(g.backgroundNumber % 4 + 1);
    gameframe::CgaFillBackground(g.backgroundNumber);
    vpc::SetFillStyle(vpc::SolidFill, 1);
    vpc::Bar(0, 0, 319, 10);
    DrawBevelFrame(25, 17, 164, 175, 5, 1);
    DrawBevelFrame(215, 15, 70, 90, 5, 3);
    DrawLevelGrid();
    for (const PlayCaption& c : kPlayCaptions) CgaDrawGlyph(c.x, c.y, c.glyph);
    DrawScoreAndNext();
    gameframe::CgaDrawLevelNumber(g.GameLevel);
    if (g.session.clockShown) gameframe::DrawContestClock();
}

void NumbersCgaGameOverCaption() {
    for (int i = 0; i < 4; ++i) {
        CgaDrawGlyph(static_cast<int16_t>(75 + 15 * i), 85, static_cast<int16_t>(121 + i));
        CgaDrawGlyph(static_cast<int16_t>(75 + 15 * i), 100, static_cast<int16_t>(125 + i));
    }
    gameframe::WaitHundredths(10);
}

void NumbersCgaTimerTick(vpc::Regs&) {
    if (gameframe::IsContest()) gameframe::ClockTimerTick();
}

void IdleTickHandler(vpc::Regs&) {}

void NumbersCgaLegendWord(int16_t x, int16_t y, int16_t glyph, uint16_t, bool) { CgaDrawGlyphInverse(x, y, glyph); }

}  // namespace numbers
