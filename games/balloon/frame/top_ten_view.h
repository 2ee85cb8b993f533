// The top-ten view of the balloon and numbers games (title-menu item 4): the game's ten best
// results over its high-score picture, whose colours keep moving until a key is pressed. The
// picture loader and the colour cycling serve the diamond game's view as well, so they take
// the picture's name and the palette range.
//
// HiScorePicture (T1.Hi balloon, T2.Hi numbers, T3.Hi diamond): 64000 bytes, a 320x200 picture
// of one byte a pixel, rows from the top; no header, no palette.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/palette.h"

namespace gameframe {

// A range of palette entries turned one place a step.
struct PaletteCycle {
    int first = 0;
    int last = 0;                 // first < last, both 0..255
    bool takesNextColour = true;  // every entry takes the next one's colour and the last the
                                  // first's; otherwise every entry takes the previous one's
};
constexpr PaletteCycle kBalloonHiScoreCycle{224, 239, true};  // also the diamond game's
constexpr PaletteCycle kNumbersHiScoreCycle{80, 239, false};

// The view of the running game (balloon or numbers, by the form's digit): it fades in to
// MenuPalette, cycles until a key, reads the keys away and returns faded to black.
void ShowHiScoreTable();
// The frame and title of the balloon game's view, which the diamond game's view shares: ramp
// frame type 3 round the screen, type 5 round the title box, the title glyphs 7-9 shadowed
// in colour 48.
void DrawHiScoreFrameAndTitle();
// The end of a view: faded in to MenuPalette, its colours cycled until a key, the waiting keys
// read away, faded to black.
void CycleHiScoreViewUntilKey(const PaletteCycle& cycle);
// The CGA builds' item 4: the runtime's CGA table of the running game.
void CgaShowHiScoreTable();

// "T" + game digit + ".Hi".
std::string HiScorePictureName(uint8_t gameDigit);
// The picture straight into video memory; a missing or short file leaves what it does not
// cover as it was.
void LoadHiScorePicture(const std::string& fileName);

// Turns the range of palette by one place, in the cycle's direction.
void RotatePaletteRange(Palette& palette, const PaletteCycle& cycle);
// Waits for the start of a vertical retrace: while bit 3 of port 3DAh is set, then until it is.
void WaitForRetraceStart();
// Writes entries first..last of palette to the DAC through ports 3C8h and 3C9h.
void WritePaletteRange(const Palette& palette, int first, int last);
// One step per retrace until a key is waiting (tested after each step; the key is not read):
// palette is rotated in place, so the rotation stays in it after the view, and only the
// cycled range is written to the DAC, right at the start of the retrace.
void CycleHiScorePalette(Palette& palette, const PaletteCycle& cycle);

}  // namespace gameframe
