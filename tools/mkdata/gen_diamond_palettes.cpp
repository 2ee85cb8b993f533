// PALETTE.BAL and Palette1.BAL, the diamond game's play and top-ten palettes (layout in
// gen_diamond.h); the title palette goes into T3.DAT.
#include "tools/mkdata/firework_colours.h"
#include "tools/mkdata/gen_balloon.h"
#include "tools/mkdata/gen_diamond.h"
#include "tools/mkdata/generators.h"

namespace mkdata {

namespace diamond_data {

namespace {

// Builds three 256-colour palettes for the diamond game, with channels running from 0 to 63. Each
// builder starts from a shared base set and then writes its own ranges over it, so a later call
// wins wherever two ranges meet. Play and top-ten palettes become files of their own here, while
// the title palette is called from the T3.DAT generator. Play and title gems share these face
// colours.
constexpr Rgb kGemFaces[kGems] = {
    {60, 8, 8}, {8, 52, 12}, {12, 24, 63}, {63, 56, 8}, {52, 12, 56}, {8, 54, 58}, {62, 32, 4},
};

// Fills four entries from first: a highlight, the plain face, then two steps towards black.
void SetShades(Palette& p, int first, Rgb face) {
    const Rgb white{63, 63, 63}, black{0, 0, 0};
    SetColour(p, first, Mix(face, white, 5, 8));
    SetColour(p, first + 1, face);
    SetColour(p, first + 2, Mix(face, black, 3, 8));
    SetColour(p, first + 3, Mix(face, black, 6, 8));
}

// Entry 255 - i the inverse of entry i, for the cells' colours first..last.
void SetInverses(Palette& p, int first, int last) {
    for (int i = first; i <= last; ++i) {
        const Rgb c = ColourAt(p, i);
        // Gem 1's face {60, 8, 8} gives {3, 55, 55}. A range must not cross from 127 to 128, or it
        // would overwrite entries it has yet to read.
        SetColour(p, 255 - i, {63 - c.r, 63 - c.g, 63 - c.b});
    }
}

}  // namespace

// k counts from 1 to kGems and is not checked.
Rgb GemFace(int k) { return kGemFaces[k - 1]; }

Palette PlayPalette() {
    Palette p;
    SetStandardColours(p);
    SetRamp(p, 9, 5, {63, 60, 36}, {36, 22, 2});  // the panel's rings; 12 reads on black
    SetColour(p, 2, {4, 30, 12});
    SetRamp(p, 56, 8, {63, 63, 24}, {63, 44, 8});
    SetRamp(p, 64, 8, {30, 50, 63}, {60, 63, 63});
    SetShades(p, kWallFirst, {20, 22, 30});
    SetShades(p, kSpecial8First, {63, 63, 63});
    SetShades(p, kSpecial9First, {16, 16, 20});
    // Fills only the even entries 90 to 98.
    for (int i = 0; i < 5; ++i) SetColour(p, 90 + 2 * i, Mix({63, 48, 56}, {40, 10, 30}, i, 4));
    for (int k = 1; k <= kGems; ++k) SetShades(p, kGemFirst + 4 * (k - 1), GemFace(k));
    for (int k = 0; k < 5; ++k) {
        const Rgb base = Mix({4, 6, 16}, {14, 4, 12}, k, 4);
        SetRamp(p, kTileColourFirst + 3 * k, 3, base, Mix(base, {30, 30, 40}, 1, 2));
    }
    SetColour(p, 175, {2, 1, 6});
    SetHueCycle(p, kCaptionCycleFirst, kCaptionCycleLast - kCaptionCycleFirst + 1, 28, 63);
    SetHueCycle(p, kWideCycleFirst, kWideCycleLast - kWideCycleFirst + 1, 28, 63);
    // Inverses are computed from the stored colours, so these calls must follow the SetShades
    // calls for the same ranges.
    SetInverses(p, kWallFirst, kSpecial8First + 3);
    SetInverses(p, kSpecial9First, kSpecial9First + 3);
    SetInverses(p, kGemFirst, kGemFirst + 4 * kGems - 1);
    SetFireworkColours(p);
    // Set last, so that entry 255 ends up white whatever was written before.
    SetColour(p, 255, {63, 63, 63});
    return p;
}

Palette MenuPalette() {
    Palette p;
    balloon_data::SetInterfaceColours(p);
    SetRamp(p, 64, 8, {44, 58, 63}, {16, 30, 60});  // column heads
    // T3.Hi draws its bands and gems directly in this range.
    SetHueCycle(p, kMenuCycleFirst, kMenuCycleCount, 12, 56);
    return p;
}

Palette TitlePalette() {
    Palette p;
    balloon_data::SetInterfaceColours(p);
    SetColour(p, 24, {63, 63, 30});
    SetColour(p, 150, {63, 63, 63});
    SetRamp(p, 136, 8, {63, 63, 50}, {63, 44, 10});
    SetRamp(p, 192, 8, {63, 63, 63}, {40, 52, 63});
    SetRamp(p, kTitleSkyFirst, kTitleSkyCount, {0, 0, 8}, {14, 6, 28});
    // Gem k starts at 4 * (k - 1), so gem 3 begins 8 entries in; the title's Gem relies on the
    // same layout.
    for (int k = 1; k <= kGems; ++k) SetShades(p, kTitleGemFirst + 4 * (k - 1), GemFace(k));
    SetTitleGold(p, kTitleGoldFirst);
    SetColour(p, kTitleOutline, {20, 6, 2});
    SetColour(p, kTitleShadow, {0, 0, 4});
    SetFireworkColours(p);
    return p;
}

}  // namespace diamond_data

void GenerateDiamondPalettes(const Sources&, Output& out) {
    AddFile(out, "PALETTE.BAL", PaletteBytes(diamond_data::PlayPalette()));
    AddFile(out, "Palette1.BAL", PaletteBytes(diamond_data::MenuPalette()));
}

}  // namespace mkdata
