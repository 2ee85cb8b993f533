// Building 256-colour palettes in the DAC's 6-bit components.
#pragma once

#include <array>
#include <cstdint>

#include "tools/mkdata/mkdata.h"

namespace mkdata {

struct Rgb {
    int r = 0, g = 0, b = 0;  // 0..63 each
};

struct Palette {
    std::array<uint8_t, 768> rgb{};  // entry k: red at 3k, green 3k+1, blue 3k+2
};

// A colour given in 8-bit components (as picked in a paint program), rounded to 6 bits.
Rgb FromRgb8(int r, int g, int b);

// Mixes a and b: weight 0 gives a, weight `scale` gives b; rounded to nearest.
Rgb Mix(Rgb a, Rgb b, int weight, int scale);

// Sets one entry; a component outside 0..63 is an error (the DAC would drop its top bits).
void SetColour(Palette& p, int index, Rgb c);

// Entries first..first+count-1 run evenly from `from` to `to`, both ends included.
void SetRamp(Palette& p, int first, int count, Rgb from, Rgb to);

Rgb ColourAt(const Palette& p, int index);

// Entries 0..15: the sixteen standard PC colours, the same in every palette of the package, so
// pictures drawn in them (SETUP.PIC) read alike under each.
void SetStandardColours(Palette& p);

// Bevelled blocks: for each face colour four entries from `first` on: light, face, dark, deep.
void SetBlockShades(Palette& p, int first, const Rgb* faces, int count);

// The gold face of the big title lettering, 16 entries from the top of a letter down.
void SetTitleGold(Palette& p, int first);

// A smooth closed loop of colours: entries first..first+count-1 run round the hue circle,
// each component between low and high.
void SetHueCycle(Palette& p, int first, int count, int low, int high);

Bytes PaletteBytes(const Palette& p);

}  // namespace mkdata
