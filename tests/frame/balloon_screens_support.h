// Helpers of the settings-screen and top-ten-view tests: the balloon frame set up inside a test
// program on a copy of the package, the balloon program run headless, and the pictures, fonts
// and palettes of the package to compare the screen with.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "games/balloon/balloon_game.h"
#include "games/balloon/frame.h"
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

// A file of the package, found by its DOS name whatever the case of its letters.
inline Bytes PackageFile(const std::string& name) { return dialog_test::ReadHostFile(vpc::test::PackageDir(), name); }

// A graphics program on a fresh machine, drive C: a copy of the package, the balloon game's
// form, font, menu palette and free-play settings loaded as its start-up loads them.
inline void InBalloonProgram(const std::function<void(const std::string& dir)>& body,
                             const gameframe::GameForm* form = nullptr, const char* driver = "SVGA256") {
    dialog_test::InGraphicsProgram(driver, [&](const std::string& dir) {
        for (const auto& e : std::filesystem::directory_iterator(vpc::test::PackageDir()))
            if (e.is_regular_file()) std::filesystem::copy_file(e.path(), dir + "/" + e.path().filename().string());
        gameframe::FrameGlobals& f = gameframe::Frame();
        f.form = form ? form : &balloon::BalloonVgaForm();
        LoadGlyphFont("WordKid.BIN", 3840);
        const Bytes palette = PackageFile("PALETTE1.KID");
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

struct ProgramRun {
    std::string temp;  // screenshots and the sound go here
    std::string dir;   // the copy of the package: drive C:
    int exitCode = -1;
};

// Runs BLOKAN1V on a fresh copy of the package with the files given replaced; `extra` are
// further host options, in which "@" stands for the run's temp folder.
inline ProgramRun RunBalloonProgram(const std::string& tag, const std::string& keys,
                                    const std::vector<std::pair<std::string, Bytes>>& files, std::string extra) {
    ProgramRun run;
    run.temp = vpc::test::MakeTempDir(tag);
    run.dir = balloon_fixture::CopyPackage(vpc::test::PackageDir(), run.temp);
    for (const auto& [name, bytes] : files) balloon_fixture::WriteBytes(run.dir + "/" + name, bytes);
    balloon_fixture::WriteText(run.temp + "/keys.txt", keys);
    for (size_t at = extra.find('@'); at != std::string::npos; at = extra.find('@', at + 1))
        extra.replace(at, 1, run.temp);
    run.exitCode = vpc::test::RunExecutable(
        "Blokan1V", "--dir " + run.dir + " --keys " + run.temp + "/keys.txt --seed 7 " + extra);
    return run;
}

// The colour the screen shows for entry `index` of a palette file.
inline uint32_t ShownColour(const Bytes& palette, int index) {
    auto widen = [](uint8_t v) { return static_cast<uint32_t>((v & 63) * 255 / 63); };
    const size_t k = static_cast<size_t>(index) * 3;
    return (widen(palette[k]) << 16) | (widen(palette[k + 1]) << 8) | widen(palette[k + 2]);
}

struct Screenshot {
    std::vector<uint32_t> px;
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(320 * y + x)] & 0xFFFFFF; }
};

inline Screenshot ReadScreenshot(const std::string& path) {
    Screenshot s;
    int w = 0, h = 0;
    EXPECT_TRUE(vpc::ReadPng(path, w, h, s.px)) << path;
    if (w != 320 || h != 200) s.px.assign(64000, 0);
    return s;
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
