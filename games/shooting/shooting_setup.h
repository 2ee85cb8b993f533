// The shooting game's setup screen, menu item 3: the start level (0 to 10) and the switches of
// the music, the sound effects and the mouse. The choices live only in memory. The option
// changes are shared by the screens of both adapters; the VGA screen draws over SETUP.PIC.
#pragma once

#include <cstdint>

namespace shooting {

// The start level one step up (11 wraps to 0) or down (-1 wraps to 10).
int16_t StepStartLevel(int16_t level, int step);
// The music switch: switched on, song 1 starts from its beginning; switched off, the song
// stops at once.
void ToggleMusic();
void ToggleSoundEffects();
// Takes effect at the next solo game's set-up.
void ToggleMouse();

// The VGA screen over SETUP.PIC; runs until Esc.
void ShootingSetupScreen();
// The captions of the old item in 192, then those of the new one in 88; an item outside 1-4
// draws nothing.
void ShootingSetupHighlight(int16_t newItem, int16_t oldItem);

}  // namespace shooting
