// The balloon's movement, one step every third timer tick: it rises 5 pixels a step while the
// two cells above its top row are empty, drifts at random towards a free side of its top row
// when it cannot rise, and bobs when it can do neither. Reaching row 1 wins the level.
#include "games/balloon/balloon_well.h"
#include "platform/rtl.h"

namespace balloon {

namespace {

int16_t TowardsZero(int16_t v) { return static_cast<int16_t>(v > 0 ? v - 5 : v + 5); }

}  // namespace

void BalloonStep() {
    BalloonGlobals& g = Game();
    if (g.balloonColumn == 0) return;  // a level without a balloon has nothing to move
    DrawBalloon(false);
    if (g.balloonDy == -10) {
        g.balloonRow = static_cast<int16_t>(g.balloonRow - 1);
        g.balloonDy = 0;
    }
    if (g.balloonDx == 10) {
        g.balloonColumn = static_cast<int16_t>(g.balloonColumn + 1);
        g.balloonDx = 0;
    } else if (g.balloonDx == -10) {
        g.balloonColumn = static_cast<int16_t>(g.balloonColumn - 1);
        g.balloonDx = 0;
    }
    const size_t r = static_cast<size_t>(g.balloonRow);
    const size_t c = static_cast<size_t>(g.balloonColumn);
    if (r == 1) {
        // The replay's level ends on the logged level-won mark: its balloon waits at the top.
        if (g.session.levelEndsOnLogMark) {
            DrawBalloon(true);
            return;
        }
        g.levelWon = true;
        return;
    }
    const auto& b = g.board;
    const bool rightFree = b[r][c + 2] == kEmpty;
    const bool leftFree = b[r][c - 1] == kEmpty;
    if (b[r - 1][c] == kEmpty && b[r - 1][c + 1] == kEmpty) {
        g.balloonDy = static_cast<int16_t>(g.balloonDy - 5);
    } else if (rightFree || leftFree) {
        const uint16_t a = vpc::Random(2);
        if (a == 0 && rightFree) g.balloonDx = static_cast<int16_t>(g.balloonDx + 5);
        else if (a == 1 && leftFree) g.balloonDx = static_cast<int16_t>(g.balloonDx - 5);
    } else {
        if (g.balloonDx != 0) {
            if (vpc::Random(2) == 0) g.balloonDx = TowardsZero(g.balloonDx);
        } else if (vpc::Random(2) == 0) {
            if (b[r][c + 2] != kWall) g.balloonDx = 5;
        } else if (b[r][c - 1] != kWall) {
            g.balloonDx = -5;
        }
        if (g.balloonDy != 0) {
            if (vpc::Random(2) == 0) g.balloonDy = TowardsZero(g.balloonDy);
        } else if (vpc::Random(2) == 0) {
            if (b[r + 2][c] != kWall) g.balloonDy = 5;
        } else {
            g.balloonDy = -5;
        }
    }
    if (!g.levelWon) DrawBalloon(true);
}

}  // namespace balloon
