// The drawing routines only the menu uses: its palette loads and fade-in, the zoom-in done with
// the CRTC's maximum-scan-line register, the double frame of its boxes and its Big5 captions.
#pragma once

#include <cstdint>
#include <string>

// Colours the menu draws with (pilado4.plt gives them their look).
constexpr uint8_t kCaptionColour = 192;          // captions, rising to 199 towards the bottom
constexpr uint8_t kSelectedCaptionColour = 48;   // the selected item, and the disk prompts

// Loads MenuScreenPalette into the colour table through the DAC ports, after a retrace.
void SetDacPalette();
// Shrinks every pixel row from 31 scan lines down to the normal 2, two retraces a step, so the
// picture grows from its top rows into the whole screen. The caller first sets 31 (1Fh).
void ZoomInScanlines();
// Writes CRTC register 9 (maximum scan line) in one word access.
void SetMaxScanLine(uint8_t value);
// Black to MenuScreenPalette in 64 rounds, every component rising by one a round up to its
// target.
void MenuFadeIn();
// Pauses up to n milliseconds, less when a key is waiting (the key stays unread).
void WaitKeyOrMs(uint16_t n);
// Five outlines, outside in, in colours 39, 35, 32, 35, 39.
void DrawDoubleFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The glyph number of a Big5 code in MenuGlyphIndex: the last of codes 1-52 equal to it, or 0.
int16_t MenuGlyphNumber(uint8_t lead, uint8_t trail);
// Draws a Big5 text, two bytes a character (an odd last byte is ignored), with the menu font:
// each glyph over its shadow, 16 + spacing pixels apart; a character without a glyph leaves
// its place empty. After each character, a pause of `delay` milliseconds that a key cuts
// short.
void DrawCaption(int16_t x, int16_t y, const std::string& text, uint8_t colour, uint8_t spacing,
                 uint8_t delay);
