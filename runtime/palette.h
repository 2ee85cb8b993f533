// The VGA colour table (DAC): loading it, reading it back, and the 64-step fades to black and
// back. All loads go through the video BIOS block call, so a fade lasts as long as its 64 loads.
#pragma once

#include <array>
#include <cstdint>

// 256 entries of red, green, blue (entry k at 3k, 3k+1, 3k+2), each a 6-bit intensity 0-63.
// The layout of the palette files and of the DAC block transfer.
using Palette = std::array<uint8_t, 768>;

// The program's palettes: GamePalette is the loaded palette the stored-palette fades start
// from and end on (set by the program's start-up); WorkPalette is their scratch.
struct PaletteGlobals {
    Palette GamePalette{};
    Palette WorkPalette{};
};
PaletteGlobals& PaletteState();

// Loads DAC registers 0-255 from a copy of p (int 10h AX=1012h).
void SetPalette(Palette p);
// Reads DAC registers 0-255 into p (int 10h AX=1017h).
void GetPalette(Palette& p);

// GamePalette to black, through WorkPalette.
void FadeOut();
// Black to GamePalette, through WorkPalette; leaves GamePalette loaded.
void FadeInPalette();
// The DAC's present contents to black.
void FadeToBlack();
// Black to target; leaves target loaded.
void FadeFromBlack(Palette target);
