/*
 * Draws backgrounds, framed panels and numbers in a VGA and a CGA set, and starts voice samples.
 * The short forms look up ring colours, ring counts and number places in Form() and hand them to
 * the general forms, which take them as parameters. The voice routines share the settings' sound
 * switch and the driver's status word, which tells them whether a sample is still playing.
 */
#include "games/balloon/frame/panels.h"

#include "games/balloon/frame/frame.h"
#include "platform/bgi.h"
#include "platform/machine.h"
#include "platform/rtl.h"
#include "platform/screen.h"
#include "runtime/cga_kit.h"
#include "runtime/vga_direct.h"
#include "sound/voice.h"

namespace gameframe {

void TileBackground(int16_t k) {
    if (k < 1 || k > kMaxBackgroundTiles) return;
    // Tiles lie one after another, 400 bytes each, so k = 3 starts at byte 800.
    const uint8_t* tile = Frame().BackgroundTiles.data() + kTileBytes * static_cast<uint32_t>(k - 1);
    auto& vga = vpc::Pc().vga;
    for (int ty = 0; ty < 10; ++ty) {
        for (int tx = 0; tx < 16; ++tx) {
            for (int r = 0; r < 20; ++r) {
                // On a screen 320 pixels wide, ty = 1, r = 3 and tx = 2 give (20 + 3) * 320 + 40 =
                // 7400.
                const int offset = (20 * ty + r) * vpc::kScreenWidth + 20 * tx;
                for (int c = 0; c < 20; ++c) vga[static_cast<size_t>(offset + c)] = tile[r * 20 + c];
            }
        }
    }
}

void DrawPanelFrame(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t ramp) {
    const GameForm& form = Form();
    const bool framed = ramp >= 1 && ramp <= 3;
    // A ramp outside 1 to 3 passes no colours but also zero rings, so the null pointer is not read
    // and only the inside is cleared.
    DrawRingsAndClear(x, y, w, h, framed ? form.panelRamps[ramp - 1u].data() : nullptr, framed ? form.panelRings : 0);
}

void DrawRingsAndClear(int16_t x, int16_t y, int16_t w, int16_t h, const uint8_t* colours, int rings) {
    for (int i = 1; i <= rings; ++i) {
        // Ring i lies i pixels outside the box. With w = 50 and i = 2 the horizontal sides are 54
        // long, and the four relative lines end where they began.
        vpc::MoveTo(static_cast<int16_t>(x - i), static_cast<int16_t>(y - i));
        vpc::SetColor(colours[i - 1]);
        vpc::LineRel(0, static_cast<int16_t>(h + 2 * i));
        vpc::LineRel(static_cast<int16_t>(w + 2 * i), 0);
        vpc::LineRel(0, static_cast<int16_t>(-(h + 2 * i)));
        vpc::LineRel(static_cast<int16_t>(-(w + 2 * i)), 0);
    }
    ClearVideoBox(x, y, static_cast<int16_t>(x + w), static_cast<int16_t>(y + h));
}

void DrawLevelNumber(uint8_t level) { DrawPanelNumber(Form().levelNumber, level, 3); }

void DrawPanelNumber(const LevelNumberPlace& place, int32_t value, uint8_t width) {
    // Text is drawn without a background of its own, so the old digits must be cleared first.
    ClearVideoBox(place.clearX1, place.clearY1, place.clearX2, place.clearY2);
    vpc::SetColor(12);
    vpc::OutTextXY(place.textX, place.textY, NumberText(value, width));
}

std::string NumberText(int32_t value, uint8_t width) { return vpc::IntToStr(value, width); }

void PlayVoice(int k) {
    if (k < 1 || k > kMaxVoiceSamples) return;
    if (!VoicePresent() || !Settings().SoundEffectsOn) return;
    if (VoiceStatusWord() != 0) VoiceStop();
    VoicePlay(Frame().voice[static_cast<size_t>(k - 1)]);
}

void PlayLevelStartVoice() {
    // PlayVoice makes the same tests, but the wait below must be skipped too when nothing was
    // started.
    if (!VoicePresent() || !Settings().SoundEffectsOn) return;
    PlayVoice(1);
    // The voice driver clears the word when the sample ends (or holds nothing to play).
    while (VoiceStatusWord() != 0) {
    }
}

void CgaFillBackground(int16_t k) { CgaFillBox(0, 0, 319, 199, k); }

void CgaDrawPanelFrame(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t style) {
    CgaDrawPatternFrame(x, y, w, h, static_cast<int16_t>(Form().panelRings), style);
}

void CgaDrawPatternFrame(int16_t x, int16_t y, int16_t w, int16_t h, int16_t border, uint8_t style) {
    // Styles 0, 1 and 2 select fill patterns 3, 5 and 7.
    vpc::SetFillStyle(static_cast<uint16_t>(2 * style + 3), 3);
    vpc::Bar(static_cast<int16_t>(x - border), static_cast<int16_t>(y - border), static_cast<int16_t>(x + w + border),
             static_cast<int16_t>(y + h + border));
    // The patterned bar also covered the inside, so the black one has to come second.
    vpc::SetFillStyle(vpc::SolidFill, 0);
    vpc::Bar(x, y, static_cast<int16_t>(x + w), static_cast<int16_t>(y + h));
}

void CgaDrawLevelNumber(uint8_t level) { CgaDrawPanelNumber(Form().levelNumber, level, 3); }

void CgaDrawPanelNumber(const LevelNumberPlace& place, int32_t value, uint8_t width) {
    vpc::SetFillStyle(vpc::SolidFill, 0);
    vpc::Bar(place.clearX1, place.clearY1, place.clearX2, place.clearY2);
    vpc::SetColor(1);
    vpc::OutTextXY(place.textX, place.textY, NumberText(value, width));
}

}  // namespace gameframe
