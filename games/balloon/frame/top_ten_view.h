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

#include "runtime/game_id.h"
#include "runtime/palette.h"
#include "runtime/palette_cycle.h"

namespace gameframe {

constexpr PaletteCycle kBalloonHiScoreCycle{224, 239, true};  // also the diamond game's
constexpr PaletteCycle kNumbersHiScoreCycle{80, 239, false};

// How a game draws its view; the places are the same in every game.
struct HiScoreLayout {
    int16_t outerFrameType;
    int16_t titleFrameType;
    bool titleShadowed;
    uint16_t titleColour;
    uint16_t headColour;
    uint16_t textColour;
    bool clearsScreenFirst;
    PaletteCycle cycle;
};
extern const HiScoreLayout kBalloonHiScoreLayout;
extern const HiScoreLayout kNumbersHiScoreLayout;

// The view of the running game (its form's layout and its top-ten table): it fades in to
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
std::string HiScorePictureName(GameId game);
// The picture straight into video memory; a missing or short file leaves what it does not
// cover as it was.
void LoadHiScorePicture(const std::string& fileName);

// One step per retrace until a key is waiting (tested after each step; the key is not read):
// palette is rotated in place, so the rotation stays in it after the view, and only the
// cycled range is written to the DAC, right at the start of the retrace.
void CycleHiScorePalette(Palette& palette, const PaletteCycle& cycle);

}  // namespace gameframe
