// PALETTE.NUM and PALETTE1.NUM, the numbers game's play and menu palettes (layout in
// gen_numbers.h).
#include "tools/mkdata/firework_colours.h"
#include "tools/mkdata/gen_numbers.h"
#include "tools/mkdata/generators.h"

namespace mkdata {

namespace numbers_data {

namespace {

const Rgb kBlack{0, 0, 0}, kWhite{63, 63, 63};

// What both palettes draw the frame's screens with.
void SetSharedColours(Palette& p) {
    SetStandardColours(p);
    SetRamp(p, 48, 8, {63, 63, 24}, {63, 34, 0});    // highlight, level caption, clock ridge
    SetRamp(p, 88, 15, {63, 48, 56}, {40, 10, 30});  // pink ramp
    SetColour(p, 150, {63, 63, 40});                 // typed text
    SetColour(p, kGlyphShadow, {2, 1, 6});
    SetRamp(p, 192, 8, {63, 63, 63}, {36, 48, 63});  // captions
    SetRamp(p, 200, 17, {10, 4, 18}, {44, 34, 58});  // dialog ramp, 202 the face
    SetFireworkColours(p);
    SetColour(p, 255, kWhite);
}

constexpr Rgb kFallingFaces[4] = {
    {60, 58, 44},  // digits: ivory
    {44, 58, 63},  // operators: ice blue
    {63, 50, 30},  // relations: amber
    {50, 60, 44},  // brackets: pale green
};

}  // namespace

Palette PlayPalette() {
    Palette p;
    SetSharedColours(p);
    SetRamp(p, 16, 8, {20, 34, 63}, {6, 10, 36});    // side panel rings, top strip (20)
    SetRamp(p, 24, 8, {30, 40, 63}, {8, 12, 30});
    SetRamp(p, 32, 16, {63, 56, 30}, {30, 16, 2});   // board rings, game-over line 1
    SetColour(p, 64, {6, 8, 26});                    // editor legend
    SetRamp(p, 72, 8, {63, 52, 20}, {60, 30, 4});    // editor keys
    SetColour(p, 103, {36, 6, 24});
    SetColour(p, kStoneFace, {14, 14, 22});
    SetColour(p, kStoneLight, {28, 28, 40});
    SetColour(p, kStoneDark, {6, 6, 10});
    SetColour(p, kStoneDeep, {2, 2, 4});
    SetRamp(p, kTileRampFirst, kTileRampCount, {2, 4, 10}, {12, 16, 26});  // as PALETTE.KID
    SetRamp(p, 200, 8, {40, 63, 40}, {10, 44, 16});  // editor level caption
    SetHueCycle(p, kShimmerFirst, kShimmerCount, 30, 63);
    for (int k = 0; k < 4; ++k) {
        const uint8_t first = static_cast<uint8_t>(kFallingFirst + 4 * k);
        SetColour(p, first, kFallingFaces[k]);
        SetColour(p, first + 1, Mix(kFallingFaces[k], kWhite, 2, 3));
        SetColour(p, first + 2, Mix(kFallingFaces[k], kBlack, 1, 2));
        SetColour(p, first + 3, {4, 6, 20});
    }
    return p;
}

Palette MenuPalette() {
    Palette p;
    SetHueCycle(p, 80, 160, 12, 56);  // the top-ten view turns it under T2.Hi's bands
    SetSharedColours(p);
    SetRamp(p, 16, 8, {4, 6, 18}, {12, 18, 40});     // the title's panel and blocks
    SetRamp(p, 24, 8, {63, 63, 40}, {40, 63, 40});   // top-ten glyphs
    SetRamp(p, 32, 16, {60, 44, 10}, {63, 63, 50});  // frames type 2, glyphs 40-47
    SetRamp(p, 136, 8, {63, 63, 50}, {63, 44, 10});  // quit question
    SetRamp(p, kTitleSkyFirst, kTitleSkyCount, {2, 4, 20}, {16, 30, 54});
    for (int k = 0; k < 4; ++k) {                    // 64-79: the title's tiles, as the game's
        const int first = 64 + 4 * k;
        SetColour(p, first, kFallingFaces[k]);
        SetColour(p, first + 1, Mix(kFallingFaces[k], kWhite, 2, 3));
        SetColour(p, first + 2, Mix(kFallingFaces[k], kBlack, 1, 2));
        SetColour(p, first + 3, {4, 6, 20});
    }
    return p;
}

}  // namespace numbers_data

void GenerateNumbersPalettes(const Sources&, Output& out) {
    AddFile(out, "PALETTE.NUM", PaletteBytes(numbers_data::PlayPalette()));
    AddFile(out, "PALETTE1.NUM", PaletteBytes(numbers_data::MenuPalette()));
}

}  // namespace mkdata
