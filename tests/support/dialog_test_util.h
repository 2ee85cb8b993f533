// Helpers of the dialog and top-ten tests: graphics programs on either driver, keys typed
// later in machine time, a fresh drive C:, and reading pixels back.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/keyscript.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "runtime/blit.h"
#include "runtime/glyph.h"
#include "tests/support/test_support.h"

namespace dialog_test {

// A program on a fresh machine with graphics started on the named driver and drive C: mapped
// to an empty folder (returned through dir).
inline void InGraphicsProgram(const char* driverName, const std::function<void(const std::string& dir)>& body) {
    vpc::test::TestMachine tm;
    const std::string dir = vpc::test::MakeTempDir("dialog");
    vpc::MapDrive(tm.m, 'C', dir);
    tm.m.maxNs = tm.m.now + 600ull * vpc::kNsPerSec;  // a test that waits for a key it never gets ends
    const int code = vpc::test::RunAsProgram([&] {
        vpc::InstallUserDriver(driverName, DetectGraphMode);
        int16_t driver = 0, mode = 0;
        vpc::InitGraph(driver, mode, "");
        ASSERT_EQ(vpc::GraphResult(), vpc::grOk);
        body(dir);
    });
    EXPECT_EQ(code, 0) << "the program did not end normally (124: it waited for a key)";
    std::filesystem::remove_all(dir);
}
inline void InVgaProgram(const std::function<void(const std::string&)>& body) { InGraphicsProgram("SVGA256", body); }
inline void InCgaProgram(const std::function<void(const std::string&)>& body) { InGraphicsProgram("CGA", body); }

// Keys of the script language ("a", "Enter", "Left", ...) typed one after another, the first
// `gapMs` from now, each a further `gapMs` later: they arrive while the code under test runs.
inline void TypeLater(const std::vector<std::string>& keys, uint32_t gapMs = 200) {
    uint64_t t = vpc::Pc().now;
    for (const std::string& key : keys) {
        std::vector<uint8_t> makes, breaks;
        ASSERT_TRUE(vpc::KeyNameToScans(key, makes, breaks)) << key;
        t += static_cast<uint64_t>(gapMs) * 1'000'000ull;
        for (uint8_t c : makes) vpc::QueueScanCode(c, t += 1000);
        for (uint8_t c : breaks) vpc::QueueScanCode(c, t += 1000);
    }
}

// Every glyph of the font given ink only in row n % 15 across its 15 left columns, so a
// pixel row tells which glyph was drawn; count glyphs.
inline void UseRowMarkerFont(int count) {
    std::vector<uint8_t>& bytes = GlyphFontState().bytes;
    bytes.assign(static_cast<size_t>(count) * kGlyphBytes, 0);
    for (int n = 1; n <= count; ++n) {
        const size_t row = static_cast<size_t>((n - 1) * 30 + 2 * (n % 15));
        bytes[row] = 0xFF;
        bytes[row + 1] = 0xFE;
    }
}
inline int MarkerRow(int n) { return n % 15; }

inline uint8_t VgaPixel(int x, int y) { return vpc::Pc().vga[static_cast<size_t>(320 * y + x)]; }

inline int CgaPixel(int x, int y) {
    const auto& cga = vpc::Pc().cga;
    const size_t offset = static_cast<size_t>((y & 1) * 0x2000 + (y >> 1) * 80 + x / 4);
    return (cga[offset] >> (6 - 2 * (x & 3))) & 3;
}

// Pixels of the rectangle (corners included) whose VGA colour lies in [lo, hi].
inline int CountVga(int x1, int y1, int x2, int y2, int lo, int hi) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += VgaPixel(x, y) >= lo && VgaPixel(x, y) <= hi;
    return n;
}

inline void WriteHostFile(const std::string& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The host file of that DOS name, whatever the case of its letters; empty when there is none.
inline std::vector<uint8_t> ReadHostFile(const std::string& dir, const std::string& name) {
    std::vector<uint8_t> bytes;
    const auto upper = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    std::string found;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (upper(e.path().filename().string()) == upper(name)) found = e.path().string();
    if (found.empty()) return bytes;
    FILE* f = std::fopen(found.c_str(), "rb");
    if (!f) return bytes;
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    return bytes;
}

}  // namespace dialog_test
