// The blast game's setup screen, menu item 3: the start level (0 to 29), the piece set (7 or 13
// types), the music and sound-effect switches and the speed (0 to 10). The choices live only in
// memory. The value changes are shared by the screens of both adapters; the VGA screen draws
// over SETUP.PIC.
#pragma once

#include <cstdint>
#include <functional>

namespace blast {

constexpr int kSetupItems = 5;

// Whether switch item 2 (the piece set), 3 (music) or 4 (sound effects) is on.
bool SetupSwitchOn(int item);
// A value one step up (step 1) or down (step -1) within 0 to `highest`, wrapping at both ends.
int16_t StepWrapping(int16_t value, int step, int16_t highest);
// The piece set and the pieces a spawn draws from, together: 13 types with the set on, 7 off.
void TogglePieceSet();
// The next (step 1) or previous (step -1) value of setup item 1-5; the switches toggle for
// both. With `musicFollows` the music switch also starts song 1 or stops the song.
void ChangeSetupValue(int item, int step, bool musicFollows);
// The item after a Down (5 wraps to 1) or an Up (1 wraps to 5); any other key keeps it.
int MoveSetupItem(int item, uint8_t code);

// What a setup screen draws for the keys. The key loop is the same on both adapters: Enter and
// Right step the chosen value up, Left down, Down and Up choose the item, Esc leaves.
struct SetupScreenForm {
    bool musicFollows;         // the music switch also starts song 1 or stops the song
    bool markAfterEveryKey;    // the marker is redrawn after any key, not only after a move
    std::function<void(int item)> showValue;                 // erases the value, draws the new one
    std::function<void(int item, int previous)> markItem;    // previous: before the last move
};
// Reads keys from item 1 until Esc.
void RunSetupKeys(const SetupScreenForm& form);

// The VGA screen over SETUP.PIC; runs until Esc, always starting on item 1.
void BlastSetupScreen();
// The captions of the old item in 192, then those of the new one in 88; an item outside 1-5
// draws nothing.
void BlastHighlightSetupItem(int16_t newItem, int16_t oldItem);
// The CGA screen of frames and glyphs with a help box; the music switch only changes the
// setting here. Runs until Esc, always starting on item 1.
void BlastCgaSetupScreen();

}  // namespace blast
