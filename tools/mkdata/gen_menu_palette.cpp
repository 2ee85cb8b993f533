// pilado4.plt: the menu's palette, under the menu screen and the result table, and the shooting
// and blast games' under all their VGA screens. Besides the pictures' own colours it gives the
// programs' drawing its look: white numbers (15), the gold double frame (39 outer, 35, 32 in
// the middle), the selected caption and the disk prompt box in deep orange rising to light
// yellow (48..55, so the text on the box in 49..55 stands out from the box's 48), the
// near-black glyph shadow (175), the captions in white fading to light blue (192..199), and the
// games' gradients and target rings (gen_menu.h), where the pictures' colours of the first
// layout moved away from.
#include <array>

#include "tools/mkdata/firework_colours.h"
#include "tools/mkdata/gen_menu.h"

namespace mkdata {

namespace {

constexpr std::array<Rgb, kBlockColours> kBlockFaces = {{
    {58, 10, 12},  // red
    {62, 36, 4},   // orange
    {62, 56, 8},   // yellow
    {10, 52, 14},  // green
    {6, 50, 58},   // cyan
    {14, 24, 62},  // blue
    {44, 14, 58},  // purple
}};

}  // namespace

Palette MenuPictureColours() {
    Palette p;
    SetStandardColours(p);
    SetRamp(p, 16, 16, {4, 4, 4}, {60, 60, 60});  // greys

    SetRamp(p, kFrameFirst, 16, {63, 60, 34}, {22, 10, 0});
    SetRamp(p, kSelectedFirst, 8, {40, 12, 0}, {63, 63, 36});

    SetColour(p, kPlaqueFace, {6, 8, 26});
    SetColour(p, kPlaqueLight, {22, 26, 50});
    SetColour(p, kPlaqueDark, {3, 4, 16});
    SetColour(p, kPlaqueDeep, {1, 1, 8});
    SetColour(p, kPanelFace, {14, 10, 28});
    SetColour(p, kPanelLight, {34, 28, 50});
    SetColour(p, kPanelDark, {8, 5, 18});
    SetColour(p, kPanelDeep, {3, 2, 9});

    const Rgb skyTop{2, 3, 16}, skyMiddle{20, 10, 36}, skyLow{52, 26, 30};
    SetRamp(p, kSkyFirst, 28, skyTop, skyMiddle);
    SetRamp(p, kSkyFirst + 28, kSkyCount - 28, Mix(skyMiddle, skyLow, 1, 20), skyLow);

    SetBlockShades(p, kBlockFirst, kBlockFaces.data(), kBlockColours);

    SetTitleGold(p, kGoldFirst);
    SetColour(p, kTitleOutline, {18, 6, 2});
    SetColour(p, kTitleShadow, {2, 1, 6});

    SetColour(p, kBalloonRed, {58, 8, 10});
    SetColour(p, kBalloonLight, {63, 44, 44});
    SetColour(p, kBalloonDark, {34, 2, 6});
    SetColour(p, kBalloonString, {50, 50, 44});
    SetColour(p, kTileFace, {56, 52, 40});
    SetColour(p, kTileInk, {8, 6, 20});
    SetColour(p, kTileEdge, {30, 26, 16});
    SetColour(p, kCannonFace, {40, 44, 50});
    SetColour(p, kCannonDark, {16, 18, 24});
    SetColour(p, kShotColour, {63, 63, 40});
    SetColour(p, kTargetFace, {63, 63, 63});
    SetColour(p, kTargetLight, {63, 56, 20});

    SetColour(p, kCaptionShadow, {2, 1, 6});

    SetColour(p, kTableBack, {4, 6, 18});
    SetColour(p, kTableCell, {1, 2, 8});
    SetColour(p, kTableCellEdge, {14, 18, 36});
    SetColour(p, kTableLabel, {10, 14, 34});
    SetColour(p, kTableHeading, {60, 60, 63});
    SetColour(p, kTableRowBack, {8, 10, 26});

    SetRamp(p, kCaptionFirst, 8, {63, 63, 63}, {30, 44, 63});
    // The shooting and blast games draw their dialogs under this palette: the congratulation
    // box is filled with 202 inside ramp frames that step from 216 down to 202.
    SetRamp(p, 202, 15, {10, 12, 30}, {48, 50, 63});
    // they also show their top-ten fireworks under it
    SetFireworkColours(p);
    return p;
}

namespace {

// The picture colours on entries the games draw with, and the spare entries (of no picture and
// no drawing) they moved to, in the same order.
struct MovedColours {
    std::array<uint8_t, 40> from{}, to{};
};

MovedColours Moves() {
    MovedColours m;
    size_t n = 0;
    const auto from = [&](int first, int count) {
        for (int i = 0; i < count; ++i) m.from[n++] = static_cast<uint8_t>(first + i);
    };
    from(kResultFirst, 8);
    from(kChosenFirst, 8);
    from(kHeadingFirst, kHeadingRampCount);
    for (uint8_t ring : kTargetRings) from(ring, 1);
    n = 0;
    const auto to = [&](int first, int count) {
        for (int i = 0; i < count; ++i) m.to[n++] = static_cast<uint8_t>(first + i);
    };
    to(217, 23);
    to(182, 10);
    to(172, 3);
    to(158, 2);
    to(200, 2);
    return m;
}

}  // namespace

uint8_t MenuPaletteEntry(uint8_t pictureColour) {
    const MovedColours m = Moves();
    for (size_t i = 0; i < m.from.size(); ++i)
        if (m.from[i] == pictureColour) return m.to[i];
    return pictureColour;
}

Canvas InMenuPalette(Canvas c) {
    std::array<uint8_t, 256> entry{};
    for (int i = 0; i < 256; ++i) entry[static_cast<size_t>(i)] = MenuPaletteEntry(static_cast<uint8_t>(i));
    for (uint8_t& px : c.pixels) px = entry[px];
    return c;
}

Palette MenuPalette() {
    const Palette pictures = MenuPictureColours();
    Palette p = pictures;
    const MovedColours m = Moves();
    for (size_t i = 0; i < m.from.size(); ++i) SetColour(p, m.to[i], ColourAt(pictures, m.from[i]));
    // Each gradient runs from the top row of a glyph down and stands out from its ground.
    SetRamp(p, kResultFirst, 8, {44, 0, 6}, {63, 20, 10});  // deep red to red, on white
    SetRamp(p, kChosenFirst, 8, {63, 63, 24}, {63, 42, 0}); // light yellow to gold, on blue
    // light green, darker on down the frames' ramp
    SetRamp(p, kHeadingFirst, 8, {46, 63, 46}, {16, 54, 24});
    SetRamp(p, kHeadingFirst + 8, kHeadingRampCount - 8, {14, 48, 22}, {2, 14, 6});
    // the target's rings, outer to inner: dark red, red, orange, yellow
    constexpr std::array<Rgb, 4> kRings = {{{36, 4, 4}, {56, 12, 6}, {63, 34, 8}, {63, 58, 30}}};
    for (size_t i = 0; i < kTargetRings.size(); ++i) SetColour(p, kTargetRings[i], kRings[i]);
    return p;
}

}  // namespace mkdata
