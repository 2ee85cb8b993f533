// The duel's play: two fields under the solo game's rules, the same patterns on both at the same
// descents, a score each, and the result when a field is full. Nothing is recorded; there is no
// special pattern, no level change, no clock and no top-ten entry.
#include "games/shooting/shooting_duel.h"

#include <algorithm>

#include "games/shooting/frame/shooting_program.h"
#include "games/shooting/shooting_mouse.h"
#include "platform/bgi.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "platform/rtl.h"
#include "runtime/key_codes.h"

namespace shooting {

namespace {

constexpr std::array<int16_t, 2> kFieldLeft = {1, 183};  // x of column 0 of each field

// A player's keys by scan code.
struct PlayerKeys {
    uint8_t left, right, fire, otherFire;
};
constexpr std::array<PlayerKeys, 2> kKeys = {{{30, 31, 57, 15}, {75, 77, 28, 72}}};
constexpr uint8_t kEscScan = 1;

FieldView View(size_t player) {
    DuelPlayer& p = Duel().players[player];
    return FieldView{&p.field, &p.drawn, kFieldLeft[player]};
}

// Player 1 or 2's cannon from its old column to its column now.
void DrawDuelCannon(size_t player, uint16_t oldColumn) {
    DrawCannonView(View(player - 1), Duel().players[player - 1].play.cannonColumn, oldColumn);
}

void NewDuelGame() {
    ShootingGlobals& g = Game();
    const uint16_t level = static_cast<uint16_t>(shootingframe::Frame().GameLevel);
    const uint16_t first = static_cast<uint16_t>(vpc::Random(99) + 1);
    for (size_t i = 0; i < 2; ++i) {
        DuelPlayer& p = Duel().players[i];
        p.field.patterns = ShootingScreen().patterns;
        SetUpField(p.field, p.play, first, level);
        p.score = 0;
        for (auto& column : p.drawn) column.fill(kUnknownCell);
    }
    g.shotGate = 1;
    ShootingScreen().drawDuelScreen();
    DrawDuelCannon(1, 7);
    DrawDuelCannon(2, 7);
    // so that mouse events put no keys in the buffer during the duel
    SwitchMouseOff();
    g.gameOver = false;
    g.quitFlag = false;
}

// At most one code of the player's queue.
void TakeDuelKey(size_t player) {
    DuelKeyQueue& q = player == 0 ? DuelQueues().left : DuelQueues().right;
    uint8_t& slot = q.slots[q.read];
    if (slot == 0) return;
    const uint8_t code = slot;
    slot = 0;
    q.read = static_cast<uint16_t>(q.read % kDuelQueueSlots + 1);
    DuelPlayer& p = Duel().players[player];
    const PlayerKeys& keys = kKeys[player];
    const uint16_t old = p.play.cannonColumn;
    if (code == keys.left && old != 1) {
        p.play.cannonColumn = static_cast<uint16_t>(old - 1);
        DrawDuelCannon(player + 1, old);
    } else if (code == keys.right && old != 15) {
        p.play.cannonColumn = static_cast<uint16_t>(old + 1);
        DrawDuelCannon(player + 1, old);
    } else if (code == keys.fire || code == keys.otherFire) {
        if (FireShot(p.field, old)) PlaySample(kShotSample);
    } else if (code == kEscScan) {
        Game().quitFlag = true;
    }
}

void ClearDuelSegmentsOf(size_t player) {
    DuelPlayer& p = Duel().players[player];
    const SegmentClear clear = ClearSegments(p.field);
    if (!clear.any) return;
    PlaySample(kSegmentSample);
    p.score += kPointsPerCell * clear.cells;
    ShowDuelScores();
}

void DuelKeysLeft() { TakeDuelKey(0); }
void DuelKeysRight() { TakeDuelKey(1); }
void ClearDuelSegmentsLeft() { ClearDuelSegmentsOf(0); }
void ClearDuelSegmentsRight() { ClearDuelSegmentsOf(1); }

void DrawDuelFields() {
    for (size_t i = 0; i < 2; ++i) DrawFieldView(View(i));
}

void DrawDuelShots() {
    for (size_t i = 0; i < 2; ++i) DrawShotsView(View(i));
}

// Both fields move in step: their pattern counters and rowsLeft run alike, so both take the
// same pattern at the same descent.
void DescendDuelFields() {
    for (DuelPlayer& p : Duel().players) DescendField(p.field, p.play, 0, false);
}

void CheckDuelOver() {
    const int result = (RowTwentyHoldsBlock(Duel().players[0].field) ? 1 : 0) + (RowTwentyHoldsBlock(Duel().players[1].field) ? 2 : 0);
    if (result == 0) return;
    Game().gameOver = true;
    DuelOverShow(result);
}

}  // namespace

ShootingDuelState& Duel() { return vpc::ProgramState<ShootingDuelState>(); }

// Both fields are drawn and tested after each player's shots move, so a segment that the left
// field's move frees can go in the same step as the right field's move.
void StepDuelShots() {
    for (DuelPlayer& p : Duel().players) {
        StepShots(p.field);
        DrawDuelShots();
        ClearDuelSegmentsLeft();
        ClearDuelSegmentsRight();
    }
    Game().shotGate = 1;
}

void ShowDuelScores() {
    for (int i = 1; i <= 2; ++i) {
        int32_t& score = Duel().players[static_cast<size_t>(i - 1)].score;
        score = std::min(score, shootingframe::kTopScore);
        shootingframe::Frame().form->screen->boxFill(141, static_cast<int16_t>(30 * i + 9), 180, static_cast<int16_t>(30 * i + 17), 0);
        vpc::SetColor(15);
        vpc::OutTextXY(141, static_cast<int16_t>(30 * i + 10), vpc::IntToStr(score, 5));
    }
}

void DuelOverShow(int result) {
    for (int p = 1; p <= 10; ++p) {
        for (size_t i = 0; i < 2; ++i) CloseFieldRows(View(i), p);
        vpc::Delay(100);
    }
    const int32_t left = Duel().players[0].score, right = Duel().players[1].score;
    if (result == 3 && left != right) result = left > right ? 2 : 1;
    if (result == 1) {
        FullFieldGlyph(55, 90, 71);
        FullFieldGlyph(240, 90, 72);
    } else if (result == 2) {
        FullFieldGlyph(55, 90, 72);
        FullFieldGlyph(240, 90, 71);
    } else {
        for (int x : {45, 225}) {
            FullFieldGlyph(static_cast<int16_t>(x), 90, 73);
            FullFieldGlyph(static_cast<int16_t>(x + 30), 90, 74);
        }
    }
    vpc::Delay(2500);
    // The whole key, an extended one's scan code too, so nothing is left to move the menu.
    ReadKeyCode();
}

void DuelGame() {
    ShootingGlobals& g = Game();
    DuelQueues() = DuelKeyQueues{};
    NewDuelGame();
    const int16_t interval = BaseInterval(static_cast<uint16_t>(shootingframe::Frame().GameLevel));
    do {
        g.descentCountdown = interval;
        do {
            DrawDuelFields();
            // The queues are memory the keyboard interrupt fills: looking at them is a poll,
            // so the interrupts come while the loop runs.
            vpc::Yield(vpc::kPollCostNs, vpc::YieldKind::Poll);
            DuelKeysLeft();
            DuelKeysRight();
            if (g.shotGate == 0) StepDuelShots();
        } while (g.descentCountdown >= 1 && !g.quitFlag);
        CheckDuelOver();
        if (!g.gameOver) DescendDuelFields();
    } while (!g.gameOver && !g.quitFlag);
}

}  // namespace shooting
