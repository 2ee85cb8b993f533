// The blast game's generated files: the sizes the game reads, samples whose blocks end inside
// their fixed counts, the menu picture's plain caption column, the "next" caption's glyphs and
// every level record as the game needs it, harder as they go.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/support/host_files.h"
#include "tests/support/test_support.h"
#include "tests/support/voc_files.h"
#include "tools/mkdata/gen_blast.h"

using vpc::test::Bytes;

namespace {

Bytes Package(const char* name) { return vpc::test::PackageFile(name); }

// Cuts out record n, counted from 0, as 200 bytes for 10 columns of 20 rows. The range is not
// checked here, so the callers first assert the file's size.
Bytes Record(const Bytes& file, int n) {
    return Bytes(file.begin() + 200 * n, file.begin() + 200 * (n + 1));
}

// Rows count downwards from 1, so the highest row has the smallest number and a top of 0 means no
// block was found.
struct Pile {
    int top = 0;  // the highest row that holds a block
    int targetRow = 0;
    double holesPerRow = 0;
};

// Relies on scanning from the top row down and from left to right: the first block met fixes top,
// and empty cells count as holes only from then on. Swapping the two loops would change both
// results.
Pile PileOf(const Bytes& record) {
    using mkdata::blast_data::RecordCell;
    Pile p;
    int holes = 0;
    for (int y = 1; y <= 20; ++y)
        for (int x = 1; x <= 10; ++x) {
            const uint8_t v = RecordCell(record, x, y);
            if (v != 0 && p.top == 0) p.top = y;
            if (v == 8) p.targetRow = y;
            if (p.top != 0 && v == 0) ++holes;
        }
    // Rows top to 20 number 21 - top, so a pile starting at row 11 is divided by 10. An empty
    // record divides 0 by 21 and gives 0.
    p.holesPerRow = static_cast<double>(holes) / (21 - p.top);
    return p;
}

}  // namespace

// Some sizes follow from the layouts used below: 100 and 30 records of 200 bytes, 108 glyphs of 30
// bytes, and pictures of 320 * 200 pixels behind a 4-byte header.
TEST(BlastData, TheFilesHaveTheSizesTheGameReads) {
    const struct {
        const char* file;
        size_t size;
    } cases[] = {{"T4B.LLL", 20000}, {"T4B.UUU", 6000}, {"T4.PIC", 64004},  {"T41.VOC", 4897}, {"T42.VOC", 2007},  {"T43.VOC", 5558},
                 {"T55.VOC", 8312},  {"CHINESE4.BIN", 3240}, {"TOPTEN4.DAT", 220}, {"Pilado4.dat", 64000}, {"HISCORE.PIC", 64004}};
    for (const auto& c : cases) EXPECT_EQ(Package(c.file).size(), c.size) << c.file;
}

TEST(BlastData, SampleBlocksEndOnATerminatorWithinTheCountTheGameReads) {
    for (const char* name : {"T41.VOC", "T42.VOC", "T43.VOC", "T55.VOC"}) {
        const Bytes v = Package(name);
        // The terminator must lie behind the 26-byte file header and still inside the file, so a
        // reader that takes the whole count meets it.
        const size_t end = vpc::test::VocTerminatorAt(v);
        EXPECT_GT(end, 26u) << name;
        EXPECT_LT(end, v.size()) << name;
    }
}

TEST(BlastData, TheMenuCaptionsLieOnAPlainDarkColumnAndTheNextCaptionHasInk) {
    const Bytes picture = Package("T4.PIC");
    std::set<uint8_t> colours;
    for (int y = 84; y <= 179; ++y)
        for (int x = 228; x <= 292; ++x) colours.insert(picture.at(4 + static_cast<size_t>(320 * y + x)));
    // Asserted, since the next line takes the set's only element as the background colour.
    ASSERT_EQ(colours.size(), 1u);
    const uint8_t ground = *colours.begin();
    // A ground inside the two caption gradients, 48 to 55 and 192 to 199, or equal to the glyph
    // shadow 175, would swallow part of the text.
    EXPECT_FALSE((ground >= 48 && ground <= 55) || (ground >= 192 && ground <= 199) || ground == 175) << int(ground);
    const Bytes palette = Package("pilado4.plt");
    // Components run from 0 to 63, so the sum can reach 189 and 60 is under a third of that.
    EXPECT_LT(palette.at(3 * ground) + palette.at(3 * ground + 1) + palette.at(3 * ground + 2), 60) << "dark";
    const Bytes font = Package("CHINESE4.BIN");
    // Glyph numbers count from 1, so glyph 75 starts at byte 30 * 74 = 2220.
    for (size_t glyph : {75u, 76u, 77u}) {
        int ink = 0;
        for (size_t i = 0; i < 30; ++i) ink += font.at(30 * (glyph - 1) + i) != 0;
        EXPECT_GE(ink, 2) << glyph;
    }
}

TEST(BlastData, EveryLevelIsPlayableAndTheyGrowHarder) {
    const Bytes file = Package("T4B.LLL");
    ASSERT_EQ(file.size(), 20000u);
    // From record 30 on the strict flag is set, which also refuses a target row that lies open;
    // the last test shows the difference on one record.
    for (int n = 0; n < 100; ++n)
        EXPECT_NO_THROW(mkdata::blast_data::CheckBlastLevel("record " + std::to_string(n), Record(file, n), n >= 30)) << n;
    double earlyDepth = 0, lateDepth = 0, earlyHoles = 0, lateHoles = 0;
    // Compares sums over the first ten and the last ten records, so a single odd level does not
    // decide the result.
    for (int n = 0; n < 10; ++n) {
        const Pile early = PileOf(Record(file, n)), late = PileOf(Record(file, 90 + n));
        // Rows between the top of the pile and the target: a top of 11 and a target in row 20 give
        // 9.
        earlyDepth += early.targetRow - early.top;
        lateDepth += late.targetRow - late.top;
        earlyHoles += early.holesPerRow;
        lateHoles += late.holesPerRow;
    }
    // A margin of 20 over ten levels means the target lies more than two rows deeper on average.
    EXPECT_GT(lateDepth, earlyDepth + 20) << "the target lies deeper";
    EXPECT_LT(lateHoles, earlyHoles) << "fewer holes a row";
}

// The editor's play command plays a user level from any start level: each is a level the game
// can play, easy as the free-play ones.
TEST(BlastData, EveryUserLevelIsPlayable) {
    const Bytes file = Package("T4B.UUU");
    ASSERT_EQ(file.size(), 6000u);
    // The strict flag is false for all thirty, the same setting the first thirty built-in records
    // are checked with.
    for (int n = 0; n < 30; ++n) EXPECT_NO_THROW(mkdata::blast_data::CheckBlastLevel("user record " + std::to_string(n), Record(file, n), false)) << n;
}

// The captions of the setup screens, their help box and the level editor all have ink; those drawn 15 pixels
// apart keep their last column blank, so the next glyph does not cover it.
TEST(BlastData, TheSetupAndEditorCaptionsHaveInk) {
    const Bytes font = Package("CHINESE4.BIN");
    // Turns a glyph number counted from 1 into its 30 bytes: glyph 25 is bytes 720 to 749.
    const auto glyph = [&](size_t n) { return Bytes(font.begin() + static_cast<long>(30 * (n - 1)), font.begin() + static_cast<long>(30 * n)); };
    for (size_t n = 25; n <= 108; ++n) {
        // Leaves 25 to 36, 56 to 72 and 78 to 108 to be checked. Glyphs 75 to 77 have their own
        // check in the menu caption test.
        if ((n > 36 && n < 56) || (n > 72 && n < 78)) continue;
        const Bytes g = glyph(n);
        EXPECT_GE(std::count_if(g.begin(), g.end(), [](uint8_t b) { return b != 0; }), 2) << n;
    }
    for (size_t n : {101u, 102u}) {
        const Bytes g = glyph(n);
        // Bit 0 of a row's second byte is column 15, where a glyph drawn 15 pixels further on
        // begins.
        for (size_t row = 0; row < 15; ++row) EXPECT_EQ(g[2 * row + 1] & 1, 0) << n << " row " << row;
    }
}

TEST(BlastData, TheLevelCheckRefusesWhatTheGameCannotPlay) {
    using mkdata::blast_data::CheckBlastLevel;
    // Records are stored column by column: (1, 1) is byte 0, (1, 20) is byte 19 and (10, 20) is
    // byte 199.
    const auto at = [](int x, int y) { return static_cast<size_t>(20 * (x - 1) + (y - 1)); };
    // The smallest playable record: one row with a hole and one target. Each refusal below changes
    // a copy of it in a single point, so only one rule is broken at a time.
    Bytes good(200, 0);
    for (int x = 1; x <= 9; ++x) good[at(x, 20)] = 3;  // one hole at column 10
    good[at(4, 20)] = 8;
    EXPECT_NO_THROW(CheckBlastLevel("good", good, false));
    // The same bytes passed with the flag off. Nothing lies above the target row here, so its hole
    // at column 10 can be reached from the top.
    EXPECT_THROW(CheckBlastLevel("open target row", good, true), mkdata::DataError);
    Bytes sealed = good;
    // Row 19 is open only at column 2, so it covers the hole at column 10. It is not full itself,
    // which would be refused for another reason.
    for (int x = 1; x <= 10; ++x) sealed[at(x, 19)] = x == 2 ? 0 : 5;
    EXPECT_NO_THROW(CheckBlastLevel("sealed", sealed, true));
    Bytes full = good;
    full[at(10, 20)] = 1;
    EXPECT_THROW(CheckBlastLevel("full row", full, false), mkdata::DataError);
    Bytes high = good;
    high[at(5, 4)] = 2;
    EXPECT_THROW(CheckBlastLevel("row 4", high, false), mkdata::DataError);
    Bytes two = good;
    two[at(5, 20)] = 8;
    EXPECT_THROW(CheckBlastLevel("two targets", two, false), mkdata::DataError);
    Bytes none = good;
    none[at(4, 20)] = 1;
    EXPECT_THROW(CheckBlastLevel("no target", none, false), mkdata::DataError);
    Bytes odd = good;
    // Cell values end at 8, the target, so 9 is the first one out of range.
    odd[at(1, 20)] = 9;
    EXPECT_THROW(CheckBlastLevel("value 9", odd, false), mkdata::DataError);
}
