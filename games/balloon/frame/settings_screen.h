// The settings screen of the balloon and numbers games (title-menu item 3): three rows, the
// start level, music on or off and sound effects on or off. Left and Right change the current
// row's value, Up and Down move between the rows (both wrapping), Esc leaves. The VGA form
// draws over the shared setup picture SETUP.PIC; the CGA form draws its own frames, a key-help
// box and a frame around the current row's caption. Nothing is saved: the settings live in
// memory until the program ends.
#pragma once

#include <cstdint>

namespace gameframe {

// The VGA screen; returns faded to black.
void SettingsScreen();
// Redraws the captions of oldRow in the normal colour, then those of newRow in the highlight
// colour (rows 1-3; any other number draws nothing for that argument).
void SettingsHighlight(int16_t newRow, int16_t oldRow);
// The CGA screen; returns at once on Esc, without a fade.
void CgaSettingsScreen();

// The music switch turned: on starts the song in the music buffer from its beginning, off
// stops it (both only with a chip).
void ToggleMusic();
// SETUP.PIC straight into video memory: its 4-byte header first, then the 64000 pixels over
// it, both from the start of the screen. A missing file leaves the screen as it was.
void LoadSetupPicture();

// The start level one step (+1 or -1) on from level, wrapping within 1..limit: past the limit
// comes 1, below 1 comes the limit. Worked out in int, so a limit of 255 still wraps to 1.
int StepStartLevel(int level, int limit, int step);

}  // namespace gameframe
