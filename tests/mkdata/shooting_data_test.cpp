// The shooting game's generated files: the sizes the game reads, the sprite headers its
// unclipped blits trust, samples whose blocks end inside the file, the plain places the
// programs draw captions and text on, and the game-over glyphs.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/host_files.h"
#include "tests/support/test_support.h"
#include "tests/support/voc_files.h"

using vpc::test::Bytes;

namespace {

Bytes Package(const char* name) { return vpc::test::ReadHostBytes(vpc::test::PackageDir() + "/" + name); }

uint32_t Le(const Bytes& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v * 256 + b.at(at + static_cast<size_t>(i));
    return v;
}

// The colours of a rectangle of a 320-wide picture starting at offset `at`.
std::set<uint8_t> Colours(const Bytes& picture, size_t at, int x1, int y1, int x2, int y2) {
    std::set<uint8_t> colours;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) colours.insert(picture.at(at + static_cast<size_t>(320 * y + x)));
    return colours;
}

}  // namespace

TEST(ShootingData, TheFilesHaveTheSizesTheGameReads) {
    const struct {
        const char* file;
        size_t size;
    } cases[] = {{"T5B.DAT", 1220},  {"T5.PIC", 64004},  {"HISCORE.PIC", 64004}, {"Pilado4.dat", 64000},
                 {"T51.VOC", 1730},  {"T52.VOC", 1826},  {"T53.VOC", 10967},     {"T54.VOC", 5185},
                 {"T55.VOC", 8312},  {"CHINESE5.BIN", 2220}};
    for (const auto& c : cases) EXPECT_EQ(Package(c.file).size(), c.size) << c.file;
}

TEST(ShootingData, SpritesAreEightByEightAndTheCannonEightBySixteen) {
    const Bytes sprites = Package("T5B.DAT");
    std::set<uint32_t> blockLooks;
    for (size_t k = 0; k < 17; ++k) {
        const size_t at = 68 * k;
        EXPECT_EQ(Le(sprites, at, 2), 7u) << k;
        EXPECT_EQ(Le(sprites, at + 2, 2), k == 16 ? 15u : 7u) << k;
    }
    for (size_t k = 0; k < 15; ++k) {
        // the middle of block k + 1 is its own colour
        EXPECT_EQ(sprites.at(68 * k + 4 + 8 * 4 + 4), k + 1) << k + 1;
    }
    // the shot stands on black: its corners are the field's colour
    EXPECT_EQ(sprites.at(1020 + 4), 0);
    EXPECT_EQ(sprites.at(1020 + 4 + 63), 0);
}

TEST(ShootingData, SampleBlocksEndInsideTheirFiles) {
    for (const char* name : {"T51.VOC", "T52.VOC", "T53.VOC", "T54.VOC", "T55.VOC"}) {
        const Bytes v = Package(name);
        EXPECT_EQ(vpc::test::VocTerminatorAt(v), v.size() - 1) << name;
    }
}

TEST(ShootingData, CaptionsAndTextLieOnPlainGround) {
    const struct {
        const char* file;
        size_t header;
        int x1, y1, x2, y2;
    } plain[] = {{"T5.PIC", 4, 232, 88, 288, 176},      {"HISCORE.PIC", 4, 134, 24, 185, 40},
                 {"HISCORE.PIC", 4, 20, 50, 280, 178}, {"Pilado4.dat", 0, 141, 23, 180, 77}};
    for (const auto& p : plain) {
        EXPECT_EQ(Colours(Package(p.file), p.header, p.x1, p.y1, p.x2, p.y2).size(), 1u) << p.file << " at " << p.x1 << "," << p.y1;
    }
}

TEST(ShootingData, GameOverGlyphsHaveInk) {
    const Bytes font = Package("CHINESE5.BIN");
    for (size_t glyph : {69u, 70u}) {
        int ink = 0;
        for (size_t i = 0; i < 30; ++i) ink += font.at(30 * (glyph - 1) + i) != 0;
        EXPECT_GT(ink, 4) << glyph;
    }
}
