// The shooting game's CGA files: T5BC.DAT's records hold library images of the headers the
// game checks with their rows inside the record, the trail record is an empty cell; T4C2.PIC
// and T5C.PIC are whole-screen library images, black where the programs put boxes, frames and
// captions over them; the CGA setup screen's help glyphs have ink.
#include <gtest/gtest.h>

#include "tests/support/host_files.h"
#include "tests/support/test_support.h"

using vpc::test::Bytes;

namespace {

Bytes Package(const char* name) { return vpc::test::ReadHostBytes(vpc::test::PackageDir() + "/" + name); }

uint32_t Word(const Bytes& b, size_t at) { return static_cast<uint32_t>(b.at(at) | (b.at(at + 1) << 8)); }

// Pixel (x, y) of a CGA library image that starts at `at`.
int Pixel(const Bytes& b, size_t at, int x, int y) {
    const size_t rowBytes = (Word(b, at) + 1 + 3) / 4;
    const uint8_t byte = b.at(at + 4 + static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x) / 4);
    return (byte >> (6 - 2 * (x % 4))) & 3;
}

int Ink(const Bytes& b, size_t at, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += Pixel(b, at, x, y) != 0;
    return n;
}

}  // namespace

TEST(ShootingCgaData, SpriteRecordsAreLibraryImagesWithTheirRowsInsideTheRecord) {
    const Bytes sprites = Package("T5BC.DAT");
    ASSERT_EQ(sprites.size(), 1220u);
    for (size_t k = 1; k <= 17; ++k) {
        const bool cannon = k == 17;
        const size_t at = 68 * (k - 1), record = cannon ? 132 : 68, image = cannon ? 36 : 20;
        EXPECT_EQ(Word(sprites, at), 7u) << k;
        EXPECT_EQ(Word(sprites, at + 2), cannon ? 15u : 7u) << k;
        for (size_t i = image; i < record; ++i) ASSERT_EQ(sprites.at(at + i), 0) << "padding of record " << k;
    }
    EXPECT_EQ(Ink(sprites, 68 * 1, 0, 0, 7, 7), 0) << "the trail is an empty cell";
    EXPECT_GT(Ink(sprites, 0, 0, 0, 7, 7), 4) << "the replay's shot";
    EXPECT_GT(Ink(sprites, 68 * 7, 0, 0, 7, 7), 40) << "the wipe's flash";
    EXPECT_GT(Ink(sprites, 68 * 16, 0, 0, 7, 15), 40) << "the cannon";
}

TEST(ShootingCgaData, PicturesAreWholeScreenImagesBlackWhereTheProgramsDrawOnThem) {
    const struct {
        const char* file;
        int x1, y1, x2, y2;
    } plain[] = {
        {"T5C.PIC", 232, 88, 288, 176},    // the menu's captions
        {"T4C2.PIC", 92, 2, 227, 185},     // the shooting game's field frame
        {"T4C2.PIC", 245, 5, 305, 123},    // the side panels of both games
        {"T4C2.PIC", 245, 125, 305, 150},  // the clock panel
        {"T4C2.PIC", 1, 2, 136, 185},      // the duel's fields
        {"T4C2.PIC", 183, 2, 318, 185},
        {"T4C2.PIC", 141, 23, 180, 77},    // the duel's scores
        {"T4C2.PIC", 112, 2, 207, 177},    // the blast game's well
        {"T4C2.PIC", 5, 10, 105, 80},      // the blast editor's level box and legend
        {"T4C2.PIC", 210, 3, 317, 165},
    };
    for (const char* file : {"T5C.PIC", "T4C2.PIC"}) {
        const Bytes picture = Package(file);
        ASSERT_EQ(picture.size(), 16004u) << file;
        EXPECT_EQ(Word(picture, 0), 319u) << file;
        EXPECT_EQ(Word(picture, 2), 199u) << file;
        EXPECT_GT(Ink(picture, 0, 0, 0, 319, 199), 500) << file << " is a picture";
    }
    for (const auto& p : plain) EXPECT_EQ(Ink(Package(p.file), 0, p.x1, p.y1, p.x2, p.y2), 0) << p.file << " at " << p.x1 << "," << p.y1;
}

TEST(ShootingCgaData, TheSetupScreensHelpGlyphsHaveInk) {
    const Bytes font = Package("CHINESE5.BIN");
    ASSERT_EQ(font.size(), 2220u);
    for (size_t glyph = 50; glyph <= 66; ++glyph) {
        int ink = 0;
        for (size_t i = 0; i < 30; ++i) ink += font.at(30 * (glyph - 1) + i) != 0;
        EXPECT_GT(ink, 4) << glyph;
    }
}
