// The shooting game's duel: two players at one keyboard, each with a field and a cannon of
// their own under the solo game's rules, fed the same patterns. The keyboard interrupt turns
// the raw scan codes of the two players' keys into a queue per player, so that both can press
// and hold keys at the same time.
#pragma once

#include <array>
#include <cstdint>

#include "games/shooting/shooting_game.h"

namespace shooting {

constexpr uint16_t kDuelQueueSlots = 16;

// Scan codes taken by the keyboard interrupt, one player's; a slot is free when 0. The
// interrupt fills only a free slot and the play loop empties only a taken one, so the slot's
// value hands it over and neither side needs a lock.
struct DuelKeyQueue {
    std::array<uint8_t, kDuelQueueSlots + 1> slots{};  // [1..16]
    uint16_t write = 1;
    uint16_t read = 1;
};

struct DuelKeyQueues {
    DuelKeyQueue left, right;
    uint8_t leftHeld = 0, rightHeld = 0;  // the key each player holds down, 0 when none
};
DuelKeyQueues& DuelQueues();

struct DuelPlayer {
    ShootingField field;
    FieldPlay play;  // rowsLeft, cannonColumn and the pattern sequence, which both run alike
    DrawnCells drawn{};
    int32_t score = 0;
};
struct ShootingDuelState {
    std::array<DuelPlayer, 2> players;  // player 1 on the left
};
ShootingDuelState& Duel();

// Interrupt 9 while the duel runs: empties the BIOS keyboard buffer, reads the scan code from
// port 60h and feeds the queues, then chains to the handler it replaced.
void DuelKeyboardHandler(vpc::Regs& r);

void DuelGame();
// One shot step of the duel: player 1's shots move, then player 2's; after each move both
// fields are drawn and their segments tested.
void StepDuelShots();

// Each player's score in the panel between the fields, brought down to 99999 first.
void ShowDuelScores();
// The duel's screen with both scores, on each build.
void VgaDrawDuelScreen();
void CgaDrawDuelScreen();

// Closes both fields, then tells who won: result 1 the left field is full, 2 the right one,
// 3 both (the higher score wins, equal scores draw); then waits for a key.
void DuelOverShow(int result);

}  // namespace shooting
