// A one-line text editor in the library's 8x8 font: the name typed for the top-ten table, or
// the level number typed in the level editors. A "#" at the end is the blinking cursor.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/box_fill_routine.h"

// What the editor does while it waits for a key, up to 20 times per cursor blink; null: no
// action, only the 20 key tests.
using EditIdleAction = void (*)();

struct EditNameForm {
    EditIdleAction idle;
    BoxFillRoutine box;  // the box under the text
    int16_t boxColourOrType;
    int16_t boxWidth;  // right edge at x + boxWidth; 0: x + (maxLen + 1) * 8
    uint16_t textColour;
};

// The idle actions of the level editors and of the shooting and blast games' CGA entries.
void EditIdleWait25ms();
void EditIdleWait10ms();

// The forms that do not depend on a game's own routines (the VGA top-ten entry idles with the
// fireworks step and is built where that is known; the blast game's CGA entry puts its own
// box fill into its form).
extern const EditNameForm kVgaLevelNumberForm;       // level editors, VGA
extern const EditNameForm kCgaLevelNumberForm;       // level editors, CGA
extern const EditNameForm kCgaTopTenNameForm;        // CGA entries of balloon, numbers, diamond
extern const EditNameForm kCgaShootingTopTenNameForm;
extern const EditNameForm kCgaBlastTopTenNameForm;

// Edits name in place at text position (x, y) until Enter or Esc (Esc keeps what was typed,
// like Enter). Characters 32-255 are appended while the name is shorter than maxLen and than
// the name's capacity; Backspace removes the last one; the 0 of an extended key does nothing,
// and its scan code then arrives as a character of its own. The name returned has no cursor.
// A name handed in longer than the capacity is cut to it first.
void EditName(int16_t x, int16_t y, int16_t maxLen, std::string& name, size_t capacity, const EditNameForm& form);
