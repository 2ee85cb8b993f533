// What the CGA builds' play and replay sessions do in their own way: the play screen and the
// score panel, the timer handler that only counts, and the balloon's step from the play loop.
#include "games/balloon/balloon_cga.h"
#include "games/balloon/balloon_well.h"
#include "games/balloon/frame/contest_clock.h"
#include "games/balloon/frame/levels.h"
#include "games/balloon/frame/panels.h"
#include "platform/bgi.h"
#include "runtime/cga_kit.h"

namespace balloon {

namespace {

bool Contest() { return gameframe::Frame().ContestMode == 1; }

void BlackBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    vpc::SetFillStyle(vpc::SolidFill, 0);
    vpc::Bar(x1, y1, x2, y2);
}

struct Caption {
    int16_t x, y, glyph;
};
// The play screen's captions, at the places of the VGA play screen.
constexpr Caption kPlayCaptions[] = {
    {219, 15, 69}, {243, 15, 70}, {219, 40, 35}, {243, 40, 36},
    {209, 69, 75}, {225, 69, 76}, {241, 69, 77}, {257, 69, 78},
};

}  // namespace

void BalloonCgaScorePanel() {
    const BalloonGlobals& g = Game();
    BlackBar(214, 57, 268, 65);
    vpc::SetColor(1);
    vpc::OutTextXY(214, 58, gameframe::NumberText(g.GameScore, 7));
    BlackBar(219, 89, 262, 111);
    // The next piece at the VGA preview's places, in the falling piece's rotation (0 here).
    const std::vector<uint8_t>& image = CgaGame().cellImages[g.nextColour < kCgaCellImages ? g.nextColour : kFixedBlock];
    if (image.size() < 4) return;
    for (int i = 0; i < 4; ++i) {
        const PreviewPlace place = PreviewCellPlace(g.nextShape, g.rotation, i);
        vpc::PutImage(place.x, place.y, image.data(), vpc::CopyPut);
    }
}

void BalloonCgaPlayScreen() {
    BalloonGlobals& g = Game();
    g.background = static_cast<uint8_t>(g.background % 4 + 1);
    gameframe::CgaFillBackground(g.background);
    gameframe::CgaDrawPanelFrame(67, 11, 120, 180, 1);
    gameframe::CgaDrawPanelFrame(209, 11, 66, 105, 3);
    BalloonDrawBoard();
    for (const Caption& c : kPlayCaptions) CgaDrawGlyph(c.x, c.y, c.glyph);
    BalloonCgaScorePanel();
    gameframe::CgaDrawLevelNumber(g.GameLevel);
    if (g.session.clockShown) gameframe::DrawContestClock();
}

void BalloonCgaTimerTick(vpc::Regs&) {
    BalloonGlobals& g = Game();
    // The replay is never a contest: its clock counts only the logged seconds.
    if (Contest()) gameframe::ClockTimerTick();
    gameframe::CountLevelPlayTick();
    const uint16_t period = g.fallPeriod == 0 ? 1 : g.fallPeriod;
    g.gravityCounter = static_cast<uint16_t>((g.gravityCounter + 1) % period);
    g.balloonTicks = static_cast<uint16_t>(g.balloonTicks + 1);
}

void BalloonCgaLoopBalloonStep() {
    BalloonGlobals& g = Game();
    if (g.balloonTicks % 3 != 0) return;
    g.balloonTicks = static_cast<uint16_t>(g.balloonTicks + 1);
    BalloonStep();
}

}  // namespace balloon
