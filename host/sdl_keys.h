// Host keys as a PC keyboard sends them: set-1 scan codes chosen by the key's physical position
// (SDL_Scancode), so the host's layout does not matter, and the typematic rules of a PC keyboard
// applied to the host's auto-repeat.
#pragma once

#include <SDL_scancode.h>

#include <bitset>
#include <cstdint>
#include <vector>

namespace vpc {

// A key of the PC keyboard: its set-1 code, and whether it is one of the grey keys that the
// keyboard sends behind an E0h prefix. Code 0: the PC keyboard has no such key.
struct PcKey {
    uint8_t code = 0;
    bool extended = false;
};

PcKey PcKeyFor(SDL_Scancode sc);

// The bytes the keyboard sends when the key goes down (make) or up (break: the code + 80h).
void AppendMake(PcKey key, std::vector<uint8_t>& out);
void AppendBreak(PcKey key, std::vector<uint8_t>& out);

// Which host keys are down, and which one repeats. A PC keyboard repeats only the key pressed
// last, by sending its make code again with no break in between; once that key is released
// nothing repeats until the next press.
struct HostKeyboard {
    std::bitset<SDL_NUM_SCANCODES> held;
    int repeating = -1;  // the scancode that repeats, or -1
};

// A host key went down; repeat: it is the host's auto-repeat of a key already down.
void HostKeyDown(HostKeyboard& kb, SDL_Scancode sc, bool repeat, std::vector<uint8_t>& out);
// A host key went up. Keys that were never seen going down send nothing.
void HostKeyUp(HostKeyboard& kb, SDL_Scancode sc, std::vector<uint8_t>& out);
// The window lost the keyboard: every key still down is released, so none sticks; the shift
// keys (Shift, Ctrl, Alt) go up last.
void HostReleaseAll(HostKeyboard& kb, std::vector<uint8_t>& out);

}  // namespace vpc
