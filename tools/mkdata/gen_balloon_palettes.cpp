// PALETTE.KID and PALETTE1.KID, the balloon game's play and menu palettes (layout in
// gen_balloon.h).
#include "tools/mkdata/firework_colours.h"
#include "tools/mkdata/gen_balloon.h"
#include "tools/mkdata/generators.h"

namespace mkdata {

namespace balloon_data {

// Lays down the entries that both palettes share, so PlayPalette and MenuPalette call it before
// anything else and whatever they set later wins. In the play palette the wave from 96 on replaces
// the upper end of the pink ramp, which covers 88-102.
void SetInterfaceColours(Palette& p) {
    const Rgb kWhite{63, 63, 63};
    SetStandardColours(p);
    SetRamp(p, 48, 8, {63, 63, 24}, {63, 34, 0});   // highlight
    SetRamp(p, 88, 15, {63, 48, 56}, {40, 10, 30});  // pink ramp
    SetColour(p, kGlyphShadow, {2, 1, 6});
    // Fills 200-216, dark to light. DrawCaptionPlaque steps its rings from 216 down to 202 by twos
    // and fills the middle with 202, so the ramp's place and direction must stay as they are.
    SetRamp(p, 200, 17, {10, 4, 18}, {44, 34, 58});  // dialog ramp, 202 the face
    SetColour(p, 255, kWhite);
}

namespace {

const Rgb kBlack{0, 0, 0}, kWhite{63, 63, 63};

// Components run from 0 to 63. The menu palette draws on this table too, so a change here also
// recolours the title picture's blocks and balloons.
constexpr Rgb kPieceFaces[8] = {
    {58, 12, 12}, {62, 38, 6}, {60, 56, 10}, {12, 52, 16},
    {8, 48, 58},  {16, 26, 62}, {44, 16, 58}, {58, 20, 44},
};
constexpr Rgb kLevelBlockFaces[5] = {
    {36, 30, 24}, {28, 34, 40}, {34, 40, 26}, {40, 28, 34}, {30, 30, 36},
};

}  // namespace

Palette PlayPalette() {
    Palette p;
    SetInterfaceColours(p);
    SetRamp(p, 16, 8, {63, 63, 30}, {63, 40, 8});
    SetRamp(p, 24, 8, {44, 63, 36}, {16, 46, 10});
    SetRamp(p, 32, 16, {40, 28, 6}, {63, 60, 40});
    // the game-over lines over the red of the filled well; 64 is also the editor's legend panel
    SetRamp(p, 56, 8, {63, 63, 20}, {63, 63, 58});
    SetColour(p, 64, {6, 8, 26});
    SetRamp(p, 65, 7, {24, 40, 63}, {50, 63, 63});
    SetRamp(p, 72, 8, {63, 52, 20}, {60, 30, 4});
    // 96-122: a wave of sea blues, dark to light and back, so that turning it shimmers evenly
    for (int i = 0; i <= kWaveLast - kWaveFirst; ++i) {
        // With 27 entries n / 2 is 13: t climbs from 0 at 96 to 13 at 109, the full light blue,
        // and falls back to 0 at 122. Both ends are equally dark, so the turning wave shows no
        // jump where it wraps.
        const int n = kWaveLast - kWaveFirst + 1;
        const int t = i < n / 2 ? i : n - 1 - i;
        SetColour(p, kWaveFirst + i, Mix({4, 10, 24}, {24, 44, 60}, t, n / 2));
    }
    SetHueCycle(p, kRainbowFirst, kRainbowLast - kRainbowFirst + 1, 20, 63);
    for (int k = 0; k < 5; ++k) {
        SetColour(p, kLevelBlockFace + k, kLevelBlockFaces[k]);
        SetColour(p, kLevelBlockEdge + k, Mix(kLevelBlockFaces[k], kBlack, 1, 2));
    }
    SetRamp(p, kTileFirst, kTileCount, {2, 4, 10}, {12, 16, 26});
    for (int k = 0; k < 8; ++k) {
        SetColour(p, kPieceFace + k, kPieceFaces[k]);
        SetColour(p, kPieceLight + k, Mix(kPieceFaces[k], kWhite, 1, 2));
        // Halfway to black halves each component: {58, 12, 12} becomes {29, 6, 6}.
        SetColour(p, kPieceDark + k, Mix(kPieceFaces[k], kBlack, 1, 2));
    }
    SetColour(p, 192, {6, 8, 22});
    SetColour(p, kToughFace, {46, 46, 50});
    SetColour(p, kToughEdge, {24, 24, 30});
    SetColour(p, kTougherFace, {50, 40, 18});
    SetColour(p, kTougherEdge, {28, 20, 6});
    SetColour(p, kFixedFace, {20, 22, 26});
    SetColour(p, kFixedLight, {44, 46, 52});
    SetColour(p, kFixedDark, {8, 8, 12});
    SetColour(p, kBalloonRed, {60, 10, 14});
    SetColour(p, kBalloonLight, {63, 46, 46});
    SetColour(p, kBalloonDark, {36, 2, 8});
    SetColour(p, kBalloonString, {56, 56, 50});
    SetFireworkColours(p);
    return p;
}

// T1.DAT carries this same palette at its head and its pixels are indices into it, so moving an
// entry changes the picture as well as PALETTE1.KID.
Palette MenuPalette() {
    Palette p;
    SetInterfaceColours(p);
    SetRamp(p, kMenuSkyFirst, kMenuSkyCount, {4, 10, 30}, {40, 54, 63});
    SetRamp(p, 64, 8, {40, 63, 40}, {10, 44, 16});        // top-ten heads
    // The title's hilltops index this ramp directly, at offsets up to 8.
    SetRamp(p, kMenuHillFirst, kMenuHillCount, {18, 46, 14}, {4, 20, 6});
    SetRamp(p, kMenuTitleFirst, kMenuTitleCount, {63, 63, 44}, {58, 22, 4});
    SetColour(p, kMenuTitleOutline, {24, 4, 2});
    SetColour(p, kMenuTitleShadow, {2, 4, 14});
    SetColour(p, kMenuCloud, {58, 60, 63});
    SetColour(p, kMenuCloudShade, {40, 44, 54});
    SetRamp(p, 136, 8, {63, 63, 50}, {63, 44, 10});      // quit question
    // Four shades a block, from light to deep, in the order the title's Block hands them to
    // DrawBevelBlock. Its wells pick colours modulo 7, so the eighth face is left out.
    for (int k = 0; k < 7; ++k) {
        const Rgb face = kPieceFaces[k];
        SetColour(p, kMenuBlockFirst + 4 * k + 0, Mix(face, kWhite, 5, 8));
        SetColour(p, kMenuBlockFirst + 4 * k + 1, face);
        SetColour(p, kMenuBlockFirst + 4 * k + 2, Mix(face, kBlack, 3, 8));
        SetColour(p, kMenuBlockFirst + 4 * k + 3, Mix(face, kBlack, 5, 8));
    }
    // Takes every second face (0, 2, 4, 6) to keep the four balloons distinct. FloatingBalloon
    // expects the order face, light, dark, string.
    for (int k = 0; k < 4; ++k) {
        const Rgb face = kPieceFaces[(2 * k + 0) % 8];
        SetColour(p, kMenuBalloonFirst + 4 * k + 0, face);
        SetColour(p, kMenuBalloonFirst + 4 * k + 1, Mix(face, kWhite, 1, 2));
        SetColour(p, kMenuBalloonFirst + 4 * k + 2, Mix(face, kBlack, 1, 2));
        SetColour(p, kMenuBalloonFirst + 4 * k + 3, {54, 54, 48});
    }
    SetRamp(p, 192, 8, {63, 63, 63}, {36, 48, 63});      // captions
    SetHueCycle(p, kMenuCycleFirst, kMenuCycleCount, 16, 60);
    return p;
}

}  // namespace balloon_data

void GenerateBalloonPalettes(const Sources&, Output& out) {
    AddFile(out, "PALETTE.KID", PaletteBytes(balloon_data::PlayPalette()));
    AddFile(out, "PALETTE1.KID", PaletteBytes(balloon_data::MenuPalette()));
}

}  // namespace mkdata
