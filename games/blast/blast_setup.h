// The blast game's setup screen, menu item 3: the start level (0 to 29), the piece set (7 or 13
// types), the music and sound-effect switches and the speed (0 to 10). The choices live only in
// memory. The value changes are shared by the screens of both adapters; the VGA screen draws
// over SETUP.PIC.
#pragma once

#include <cstdint>

namespace blast {

constexpr int kSetupItems = 5;

// A value one step up (step 1) or down (step -1) within 0 to `highest`, wrapping at both ends.
int16_t StepWrapping(int16_t value, int step, int16_t highest);
// The piece set and the pieces a spawn draws from, together: 13 types with the set on, 7 off.
void TogglePieceSet();
// The next (step 1) or previous (step -1) value of setup item 1-5; the switches toggle for
// both. With `musicFollows` the music switch also starts song 1 or stops the song.
void ChangeSetupValue(int item, int step, bool musicFollows);
// The item after a Down (5 wraps to 1) or an Up (1 wraps to 5); any other key keeps it.
int MoveSetupItem(int item, uint8_t code);

// The VGA screen over SETUP.PIC; runs until Esc, always starting on item 1.
void BlastSetupScreen();
// The captions of the old item in 192, then those of the new one in 88; an item outside 1-5
// draws nothing.
void BlastHighlightSetupItem(int16_t newItem, int16_t oldItem);

}  // namespace blast
