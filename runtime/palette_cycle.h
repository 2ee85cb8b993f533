// Colour cycling: a range of palette entries turned one place a step, for pictures whose
// colours move while the program waits.
#pragma once

#include "runtime/palette.h"

// Entries first..last, first < last, both 0..255.
struct PaletteCycle {
    int first = 0;
    int last = 0;
    bool takesNextColour = true;  // every entry takes the next one's colour and the last the
                                  // first's; otherwise every entry takes the previous one's
                                  // and the first the last's
};

// Turns the range of the palette by one place, in the cycle's direction; a range that breaks
// the rule above leaves the palette as it is.
void RotatePaletteRange(Palette& palette, const PaletteCycle& cycle);
