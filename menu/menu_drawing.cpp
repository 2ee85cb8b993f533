/*
 * Draws the menu's captions and frames and brings its picture up by palette or by scan-line
 * height. DrawCaption finds each glyph through MenuGlyphNumber and pauses through WaitKeyOrMs. The
 * zoom writes one CRTC register per step; the fade changes only the scratch palette, so its target
 * stays intact.
 */
#include "menu/menu_drawing.h"

#include "menu/menu_state.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/rtl.h"
#include "runtime/frames.h"
#include "runtime/glyph.h"
#include "runtime/vga_direct.h"

namespace {

constexpr uint16_t kCrtcIndexPort = 0x3D4;
constexpr uint8_t kMaxScanLineRegister = 9;
constexpr uint8_t kZoomStart = 30;  // the step after the callers' 31
constexpr int kFadeRounds = 64;

}  // namespace

void SetDacPalette() {
    WaitVerticalRetrace();
    WriteDacPalette(MenuScreenPalette());
}

void SetMaxScanLine(uint8_t value) {
    // The low byte goes to the index port and the high byte to the data port after it: value 31 is
    // sent as 1F09h.
    vpc::PortOutW(kCrtcIndexPort, static_cast<uint16_t>(value * 256u + kMaxScanLineRegister));
}

void ZoomInScanlines() {
    for (uint8_t v = kZoomStart; v >= 1; --v) {
        WaitVerticalRetrace();
        SetMaxScanLine(v);
        WaitVerticalRetrace();
    }
}

void MenuFadeIn() {
    Palette& work = MenuWorkPalette();
    const Palette& target = MenuScreenPalette();
    work.fill(0);
    for (int round = 0; round < kFadeRounds; ++round) {
        for (size_t i = 0; i < work.size(); ++i) {
            const uint8_t next = static_cast<uint8_t>(work[i] + 1);
            // A component that reaches its target is held there: a target of 40 is met in round 40
            // and kept for the other 24.
            work[i] = next > target[i] ? target[i] : next;
        }
        SetPalette(work);
    }
}

// With n = 0 it returns at once; otherwise at least 1 ms passes before the keyboard is looked at.
void WaitKeyOrMs(uint16_t n) {
    while (n != 0) {
        --n;
        vpc::Delay(1);
        if (n == 0 || vpc::KeyPressed()) return;
    }
}

void DrawDoubleFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    static constexpr int16_t kRingColours[5] = {39, 35, 32, 35, 39};
    for (int16_t i = 0; i < 5; ++i) {
        DrawRect(static_cast<int16_t>(x1 + i), static_cast<int16_t>(y1 + i), static_cast<int16_t>(x2 - i),
                 static_cast<int16_t>(y2 - i), kRingColours[i]);
    }
}

int16_t MenuGlyphNumber(uint8_t lead, uint8_t trail) {
    const auto& index = MenuState().MenuGlyphIndex;
    int16_t glyph = 0;
    for (int16_t k = 1; k <= kMenuGlyphCodes; ++k) {
        // Codes count from 1, so code 3 is at bytes 4 and 5.
        const size_t at = 2 * static_cast<size_t>(k - 1);
        if (index[at] == lead && index[at + 1] == trail) glyph = k;
    }
    return glyph;
}

void DrawCaption(int16_t x, int16_t y, const std::string& text, uint8_t colour, uint8_t spacing,
                 uint8_t delay) {
    const size_t characters = text.size() / 2;
    for (size_t i = 0; i < characters; ++i) {
        // At spacing 10 from x = 25 the characters stand at 25, 51 and 77.
        const int16_t glyph = MenuGlyphNumber(static_cast<uint8_t>(text[2 * i]), static_cast<uint8_t>(text[2 * i + 1]));
        // 16-bit position, as the unclipped blit takes it
        const int16_t left = static_cast<int16_t>(x + static_cast<int16_t>((16 + spacing) * i));
        if (glyph != 0) DrawGlyphShadow(left, y, glyph, colour);
        WaitKeyOrMs(delay);
    }
}
