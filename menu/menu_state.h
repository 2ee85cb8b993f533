// The menu program's state, kept for the whole run of the menu and shared by its start-up, its
// item loop, its program runs and its drawing routines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/palette.h"
#include "sound/song_format.h"

constexpr int kMenuGlyphCodes = 52;            // glyphs of the menu font, codes of MENU.INX
constexpr uint32_t kMenuGlyphIndexBytes = 2 * kMenuGlyphCodes;
constexpr uint32_t kMenuFontBytes = 30 * kMenuGlyphCodes;

struct MenuGlobals {
    // Drive letter and colon put in front of the result-sheet names and passed to the games:
    // the current drive at start-up, "B:" once the data-disk prompt has been shown.
    std::string DataDrive = "C:";
    // Exit code of the last program run (1 also when its file stayed missing).
    uint8_t LastExitCode = 0;
    // First the input of the compressed menu picture, then the copy of the menu screen kept
    // while an item or a program runs. Zero at start, so nothing stale is ever decoded.
    std::vector<uint8_t> SavedScreen;
    // The title song as read from TITLE.ADD; zeros where the file gave nothing.
    std::array<uint8_t, song::kTitleSongBytes> TitleSong{};
    // MENU.INX: Big5 code k (lead byte first) is drawn with glyph k of the menu font.
    std::array<uint8_t, kMenuGlyphIndexBytes> MenuGlyphIndex{};
};

MenuGlobals& MenuState();

// The menu's palette read from pilado4.plt: the target of its fade-in and the start of its
// fade-out. It is the program's stored palette, so the runtime's FadeOut starts from it.
Palette& MenuScreenPalette();
// The menu's scratch palette for its fade-in.
Palette& MenuWorkPalette();
