// The duel's keyboard interrupt: the scan codes of the two players' keys go into a queue per
// player. Each press of one player's key, and each repeat the keyboard sends for it, queues
// the key the other player holds once more, so a held key keeps acting while the other
// player's key repeats (the keyboard repeats only the key pressed last).
#include <algorithm>

#include "games/shooting/frame/shooting_program.h"
#include "games/shooting/shooting_duel.h"
#include "platform/machine.h"
#include "platform/programs.h"

namespace shooting {

namespace {

constexpr uint16_t kKeyboardPort = 0x60;
constexpr uint8_t kReleaseBit = 0x80;
constexpr uint8_t kEscScan = 1;

// Player 1: Esc, Tab, A, S, Space; player 2: Esc, Enter, Up, Left, Right. Esc reaches both.
constexpr std::array<uint8_t, 5> kLeftKeys = {1, 15, 30, 31, 57};
constexpr std::array<uint8_t, 5> kRightKeys = {1, 28, 72, 75, 77};

bool Holds(const std::array<uint8_t, 5>& keys, uint8_t code) {
    return std::find(keys.begin(), keys.end(), code) != keys.end();
}

// Drops the code when the slot is still taken (16 codes waiting).
void Put(DuelKeyQueue& q, uint8_t code) {
    uint8_t& slot = q.slots[q.write];
    if (slot != 0) return;
    slot = code;
    q.write = static_cast<uint16_t>(q.write % kDuelQueueSlots + 1);
}

void TakeCode(DuelKeyQueues& q, uint8_t code) {
    if (code > 128) {
        const uint8_t released = static_cast<uint8_t>(code & ~kReleaseBit);
        // Esc's release (and the E0h prefix) ends no held key.
        if (released != kEscScan && Holds(kLeftKeys, released)) q.leftHeld = 0;
        if (released != kEscScan && Holds(kRightKeys, released)) q.rightHeld = 0;
        return;
    }
    if (Holds(kLeftKeys, code)) {
        Put(q.left, code);
        if (q.rightHeld != 0) Put(q.right, q.rightHeld);
        q.leftHeld = code;
    }
    if (Holds(kRightKeys, code)) {
        Put(q.right, code);
        if (q.leftHeld != 0) Put(q.left, q.leftHeld);
        q.rightHeld = code;
    }
}

}  // namespace

DuelKeyQueues& DuelQueues() { return vpc::ProgramState<DuelKeyQueues>(); }

void DuelKeyboardHandler(vpc::Regs& r) {
    // The buffer only ever holds the key the previous interrupt stored, which the duel does
    // not use.
    shootingframe::FlushKeyboard();
    TakeCode(DuelQueues(), vpc::PortIn(kKeyboardPort));
    shootingframe::ChainKeyboard(r);
}

}  // namespace shooting
