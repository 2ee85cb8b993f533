// The shooting game's mouse: the driver's services and the handler that makes keys of its
// events.
#include "games/shooting/shooting_mouse.h"

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/programs.h"
#include "runtime/key_codes.h"

namespace shooting {

namespace {

constexpr uint8_t kMouseInt = 0x33;
constexpr uint16_t kLeftUp = 4, kRightUp = 16;
constexpr uint16_t kSoloMask = 1 + kLeftUp + kRightUp;  // movement and both buttons
constexpr uint16_t kSoloRatio = 32;                     // mickeys per 8 pixels
constexpr uint8_t kEnterScan = 28;

}  // namespace

ShootingMouse& Mouse() { return vpc::ProgramState<ShootingMouse>(); }

void FitMouse() { Mouse().fitted = true; }

bool MouseReset(uint16_t& buttons) {
    vpc::Regs r;
    r.ax = 0x00;
    vpc::Intr(kMouseInt, r);
    buttons = r.bx;
    return r.ax == 0xFFFF;
}

void MouseSetRatio(uint16_t horizontal, uint16_t vertical) {
    vpc::Regs r;
    r.ax = 0x0F;
    r.cx = horizontal & 0x7FFF;
    r.dx = vertical & 0x7FFF;
    vpc::Intr(kMouseInt, r);
}

void MouseSetHandler(uint16_t mask, void (*handler)(vpc::Regs& r)) { vpc::MouseSetHandler(mask, vpc::MakeVector(handler)); }

// The first event after start-up at any x above 0 gives a Right too: lastX starts at 0 and the
// driver's reset puts the position in the middle. Kept, as the game always behaved.
void MouseToKeys(vpc::Regs& r) {
    ShootingMouse& m = Mouse();
    m.lastMask = r.ax;
    m.lastEventX = r.cx;
    if (r.ax == kLeftUp) StuffBiosKey(kKeyEnter, kEnterScan);
    if (r.ax == kRightUp) StuffBiosKey(0, kKeyDown);
    if (r.cx > m.lastX) {
        StuffBiosKey(0, kKeyRight);
        m.lastX = r.cx;
    } else if (r.cx < m.lastX) {
        StuffBiosKey(0, kKeyLeft);
        m.lastX = r.cx;
    }
}

// The ring is full when the entry after the tail is the head, at every place of the ring, the
// wrap from the end to the start included: the BIOS's own rule, so a full ring of 15 keys
// keeps them and drops the new one. The driver calls the handler with interrupts held back,
// so the keyboard's own appends never come between the test and the new tail.
void StuffBiosKey(uint8_t character, uint8_t scan) { vpc::BiosRingAppend(vpc::Pc(), character, scan); }

void MouseStartUp() {
    ShootingMouse& m = Mouse();
    if (!m.fitted) return;
    uint16_t buttons = 0;
    m.MousePresent = MouseReset(buttons);
    m.MouseOn = true;
}

// The handler stays installed across the menus after the game, so the mouse then moves the
// menus too, until a later set-up switches it off, a duel starts or the program ends.
void InstallSoloMouse() {
    const ShootingMouse& m = Mouse();
    if (!m.fitted || !m.MousePresent) return;
    if (m.MouseOn) {
        MouseSetHandler(kSoloMask, MouseToKeys);
        MouseSetRatio(kSoloRatio, kSoloRatio);
    } else {
        MouseSetHandler(0, MouseToKeys);
    }
}

void SwitchMouseOff() {
    const ShootingMouse& m = Mouse();
    if (m.fitted && m.MousePresent) MouseSetHandler(0, MouseToKeys);
}

}  // namespace shooting
