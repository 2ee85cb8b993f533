// Helpers of the settings-screen and top-ten-view tests: the balloon frame set up inside a test
// program on a copy of the package, the balloon program run headless, and the pictures, fonts
// and palettes of the package to compare the screen with.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "games/balloon/balloon_game.h"
#include "games/balloon/frame/frame.h"
#include "host/png.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "runtime/glyph.h"
#include "tests/support/balloon_fixture.h"
#include "tests/support/dialog_test_util.h"
#include "tests/support/test_support.h"

namespace balloon_screens {

using balloon_fixture::Bytes;

// A graphics program on a fresh machine, drive C: a copy of the package, the balloon game's
// form, font, menu palette and free-play settings loaded as its start-up loads them.
inline void InBalloonProgram(const std::function<void(const std::string& dir)>& body,
                             const gameframe::GameForm* form = nullptr, const char* driver = "SVGA256") {
    vpc::test::InGraphicsProgram(driver, [&](const std::string& dir) {
        vpc::test::CopyFolderFiles(vpc::test::PackageDir(), dir);
        gameframe::FrameGlobals& f = gameframe::Frame();
        f.form = form ? form : &balloon::BalloonVgaForm();
        LoadGlyphFont("WordKid.BIN", 3840);
        const Bytes palette = vpc::test::PackageFile("PALETTE1.KID");
        ASSERT_EQ(palette.size(), 768u);
        std::copy(palette.begin(), palette.end(), f.MenuPalette.begin());
        gameframe::GameSettings& s = gameframe::Settings();
        s = gameframe::GameSettings{};
        s.LevelLimit = 99;
        body(dir);
    });
}

// --- what the screen should show -------------------------------------------------------------

// Glyph n's ink at (column, row) in a font file's bytes.
inline bool GlyphInk(const Bytes& font, int n, int column, int row) {
    const size_t at = static_cast<size_t>((n - 1) * 30 + 2 * row + column / 8);
    return at < font.size() && ((font[at] >> (7 - column % 8)) & 1);
}

// The library's 8x8 text font: character ch's ink at (column, row).
inline bool TextInk(uint8_t ch, int column, int row) {
    return (vpc::DefaultFont8x8()[ch * 8 + row] >> (7 - column)) & 1;
}

// Where text drawn at (x, y) puts ink.
inline bool TextInkAt(const std::string& text, int x, int y, int px, int py) {
    if (py < y || py >= y + 8 || px < x || px >= x + 8 * static_cast<int>(text.size())) return false;
    return TextInk(static_cast<uint8_t>(text[static_cast<size_t>((px - x) / 8)]), (px - x) % 8, py - y);
}

// --- the balloon program, headless -------------------------------------------------------------

// Runs BLOKAN1V on a fresh copy of the package with the files given replaced; `extra` are
// further host options, in which "@" stands for the run's temp folder.
inline vpc::test::PackageRun RunBalloonProgram(const std::string& tag, const std::string& keys,
                                               const vpc::test::PackageChanges& files, const std::string& extra) {
    return vpc::test::RunOnPackageCopy("Blokan1V", tag, keys, files, "--seed 7 " + extra);
}

// The largest sample magnitude of a 16-bit mono WAV file between two timer ticks.
inline int PeakBetweenTicks(const Bytes& wav, double fromTick, double toTick) {
    constexpr size_t kHeader = 44;
    constexpr double kRate = 44100, kTickSeconds = 65536.0 / 1193182.0;
    const size_t samples = wav.size() > kHeader ? (wav.size() - kHeader) / 2 : 0;
    int peak = 0;
    for (size_t i = static_cast<size_t>(fromTick * kTickSeconds * kRate);
         i < samples && i < static_cast<size_t>(toTick * kTickSeconds * kRate); ++i) {
        const int16_t v = static_cast<int16_t>(wav[kHeader + 2 * i] | (wav[kHeader + 2 * i + 1] << 8));
        peak = std::max(peak, v < 0 ? -v : static_cast<int>(v));
    }
    return peak;
}

}  // namespace balloon_screens
