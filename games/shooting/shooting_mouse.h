// The mouse of the shooting game's keyboard build: the game never reads the mouse in its loops;
// an event handler turns mouse events into keys appended to the BIOS keyboard buffer, so the
// play keys, a contest's log and the menus all see ordinary keys. The replay and CGA builds
// have no mouse: for them every routine here does nothing.
#pragma once

#include <cstdint>

namespace vpc {
struct Regs;
}

namespace shooting {

struct ShootingMouse {
    bool fitted = false;        // this build has the mouse
    bool MousePresent = false;  // the driver answered the reset at start-up
    bool MouseOn = true;        // the setup screen's switch
    uint16_t lastMask = 0;      // the last event's condition bits and x
    uint16_t lastEventX = 0;
    uint16_t lastX = 0;         // x of the last event that gave a move key; never reset
};
ShootingMouse& Mouse();

// The keyboard build has the mouse: called once before the program starts up.
void FitMouse();

// The three driver services the game uses (interrupt 33h).
bool MouseReset(uint16_t& buttons);
void MouseSetRatio(uint16_t horizontal, uint16_t vertical);
void MouseSetHandler(uint16_t mask, void (*handler)(vpc::Regs& r));

// The driver's event handler: AX the condition bits, CX the x position. Exactly 4 (the left
// button coming up) gives Enter, exactly 16 (the right button coming up) Down; x above the
// last x gives Right, below it Left; one move key an event at the most.
void MouseToKeys(vpc::Regs& r);
// Appends one (character, scan code) entry to the BIOS keyboard buffer, or drops it when the
// ring is full.
void StuffBiosKey(uint8_t character, uint8_t scan);

// Start-up: detects the mouse and switches it on.
void MouseStartUp();
// A solo game's set-up: the handler for movement and both buttons when the mouse is on,
// no events when it is off.
void InstallSoloMouse();
// The duel and the shut-down: no more events.
void SwitchMouseOff();

}  // namespace shooting
