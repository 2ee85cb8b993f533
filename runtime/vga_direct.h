// The VGA reached directly, past the BIOS and the graphics library: boxes of video memory, the
// wait for the vertical retrace and the DAC's write ports. Every port access is a yield point
// that costs machine time, so these keep the accesses the programs make, in their order.
#pragma once

#include <cstdint>

#include "runtime/palette.h"

// Every pixel of the box (corners included) in colour, straight into video memory at
// 320 * y + x computed in 16 bits, so that a box off the screen wraps within the 64 KB window.
void ClearVideoBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour = 0);

// Waits for the start of a vertical retrace: reads port 3DAh while its bit 3 is set, then until
// it is set again.
void WaitVerticalRetrace();

// Entries first..last of the palette to the DAC: first to port 3C8h, then their components in
// order to port 3C9h. A range outside 0..255 or the wrong way round writes nothing.
void WriteDacRange(const Palette& palette, int first, int last);
// All 256 entries, from index 0.
void WriteDacPalette(const Palette& palette);
