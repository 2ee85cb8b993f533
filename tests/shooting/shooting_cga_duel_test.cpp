// Blokan5C's duel: item 2 over T4C2.PIC in the four CGA colours, both fields drawn as patterned
// boxes, the raw scan codes of both players through the duel's keyboard interrupt, the result's
// glyphs over the fields, and Esc back to the menu as it was.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "games/shooting/shooting_duel.h"
#include "games/shooting/shooting_game.h"
#include "platform/bgi.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "runtime/cga_kit.h"
#include "runtime/glyph.h"
#include "tests/support/host_files.h"
#include "tests/support/shooting_duel_runs.h"
#include "tests/support/test_support.h"

namespace {

constexpr uint32_t kC0[4] = {0x000000, 0x55FF55, 0xFF5555, 0xFFFF55};  // black, green, red, yellow
constexpr std::array<int, 2> kFieldLeft = {1, 183};                   // x of each field's column 0

using Pixels = std::vector<uint32_t>;
using vpc::test::Bytes;

vpc::test::PackageRun RunDuel(const std::string& tag, const std::string& keys, const std::string& shots) {
    return vpc::test::RunOnPackageCopy("Blokan5C", tag, keys, {}, "--seed 7 --max-ticks 30000 " + shots);
}

Pixels Shot(const vpc::test::PackageRun& run, const std::string& name) {
    return vpc::test::ReadScreenshot(run.temp + "/" + name + ".png").px;
}

uint32_t At(const Pixels& px, int x, int y) { return px[static_cast<size_t>(y * 320 + x)]; }

void ExpectOnlyCgaColours(const Pixels& px, const std::string& what) {
    const std::set<uint32_t> seen(px.begin(), px.end());
    for (uint32_t c : seen) EXPECT_TRUE(c == kC0[0] || c == kC0[1] || c == kC0[2] || c == kC0[3]) << what << std::hex << ": colour " << c;
    EXPECT_GE(seen.size(), 3u) << what << ": a picture, not a blank screen";
}

int Ink(const Pixels& px, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += At(px, x, y) != kC0[0];
    return n;
}

// The column (1-15) of the field whose cannon stands in the cannon row, 0 when none does.
int CannonColumn(const Pixels& px, int player) {
    int found = 0;
    for (int c = 1; c <= 15; ++c) {
        const int x = kFieldLeft[static_cast<size_t>(player)] + 8 * c;
        if (Ink(px, x, 170, x + 7, 177) > 4) found = found ? -1 : c;
    }
    return found;
}

// Each visible cell of a field: how many of its pixels show ink. A cell's box holds one whole
// period of its fill pattern, so the same cell in either field shows the same count.
using CellInk = std::array<std::array<int, 21>, 16>;
CellInk FieldInk(const Pixels& px, int player) {
    CellInk ink{};
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 20; ++r) {
            const int x = kFieldLeft[static_cast<size_t>(player)] + 8 * c, y = 2 + 8 * r;
            ink[static_cast<size_t>(c)][static_cast<size_t>(r)] = Ink(px, x, y, x + 7, y + 7);
        }
    return ink;
}

int FilledCells(const CellInk& ink, int column) {
    int n = 0;
    for (int r = 1; r <= 20; ++r) n += ink[static_cast<size_t>(column)][static_cast<size_t>(r)] > 0;
    return n;
}

using shooting_duel::kQuitYes;
using shooting_duel::kStartDuel;

}  // namespace

TEST(ShootingCgaDuel, BothCannonsFireInOneTickOverTheSamePatternsAndEscReturnsToTheMenu) {
    // With and without Space and Enter pressed in one tick: the same seed gives the same
    // patterns, so the shots are all that differs once they have hit the blocks above.
    const std::string fire = "+30 press:57\n+0 press:28\n+1 release:57\n+0 release:28\n";
    const std::string rest = "+40 press:1\n+1 release:1\n" + std::string(kQuitYes);
    const std::string shots = " --screenshot 67:@/menu.png --screenshot 80:@/duel.png --screenshot 120:@/after.png --screenshot 150:@/back.png";
    const vpc::test::PackageRun fired = RunDuel("cga-duel-fire", kStartDuel + fire + rest, shots);
    const vpc::test::PackageRun idle = RunDuel("cga-duel-idle", kStartDuel + std::string("+31 Z\n") + rest, shots);
    EXPECT_EQ(fired.exitCode, 0) << "the menu's keys work again: interrupt 9 is the BIOS's";
    EXPECT_EQ(idle.exitCode, 0);

    const Pixels duel = Shot(fired, "duel");
    ExpectOnlyCgaColours(duel, "the duel's screen");
    EXPECT_EQ(CannonColumn(duel, 0), 7);
    EXPECT_EQ(CannonColumn(duel, 1), 7);
    const Bytes background = vpc::test::PackageFile("T4C2.PIC");
    for (int y = 187; y <= 199; ++y)
        for (int x = 0; x <= 319; ++x) {
            const int v = (background.at(4 + static_cast<size_t>(80 * y + x / 4)) >> (6 - 2 * (x % 4))) & 3;
            ASSERT_EQ(At(duel, x, y), kC0[v]) << "T4C2.PIC below the fields, at " << x << "," << y;
        }

    // The first pattern's cells, from the CGA table: boxes of fill types 1 and 2, or 3 and 4,
    // segment by segment.
    std::array<std::set<int>, 2> types;
    vpc::test::InCgaProgram([&](const std::string&) {
        for (int player = 0; player < 2; ++player)
            for (int c = 1; c <= 15; ++c)
                for (int r = 1; r <= 20; ++r) {
                    const int x = kFieldLeft[static_cast<size_t>(player)] + 8 * c, y = 2 + 8 * r;
                    if (Ink(duel, x, y, x + 7, y + 7) == 0) continue;
                    int type = 0;
                    for (int t = 1; t <= 4 && type == 0; ++t) {
                        CgaFillBox(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + 7), static_cast<int16_t>(y + 7), static_cast<int16_t>(t));
                        bool same = true;
                        for (int yy = y; yy < y + 8; ++yy)
                            for (int xx = x; xx < x + 8; ++xx)
                                same = same && At(duel, xx, yy) == kC0[vpc::GetPixel(static_cast<int16_t>(xx), static_cast<int16_t>(yy))];
                        if (same) type = t;
                    }
                    EXPECT_NE(type, 0) << "player " << player + 1 << "'s cell " << c << "," << r;
                    types[static_cast<size_t>(player)].insert(type);
                }
    });
    for (const std::set<int>& field : types) EXPECT_TRUE(field == std::set<int>({1, 2}) || field == std::set<int>({3, 4}));

    const Pixels after = Shot(fired, "after"), without = Shot(idle, "after");
    ExpectOnlyCgaColours(after, "the duel after the shots");
    for (int player = 0; player < 2; ++player) {
        const CellInk shot = FieldInk(after, player), none = FieldInk(without, player);
        EXPECT_GT(FilledCells(none, 7), 0) << "player " << player + 1 << ": the first pattern over the cannon";
        EXPECT_EQ(FilledCells(shot, 7), FilledCells(none, 7) + 1) << "player " << player + 1 << "'s shot became a block";
        for (int c = 1; c <= 15; ++c) {
            if (c != 7) {
                EXPECT_EQ(shot[static_cast<size_t>(c)], none[static_cast<size_t>(c)]) << "player " << player + 1 << ", column " << c;
            }
        }
    }
    EXPECT_EQ(FieldInk(after, 0), FieldInk(after, 1)) << "both fields the same patterns, both shots alike";
    EXPECT_EQ(Shot(fired, "back"), Shot(fired, "menu")) << "Esc: no result, no key wait, the menu as it was";
}

TEST(ShootingCgaDuel, AHeldKeyActsAgainAtEachPressOfTheOtherPlayersKey) {
    for (const shooting_duel::HeldKeys& c : shooting_duel::HeldKeyScripts()) {
        const vpc::test::PackageRun run = RunDuel("cga-duel-held", std::string(kStartDuel) + c.keys, " --screenshot 150:@/cannons.png");
        const Pixels cannons = Shot(run, "cannons");
        EXPECT_EQ(CannonColumn(cannons, 0), c.left) << c.what;
        EXPECT_EQ(CannonColumn(cannons, 1), c.right) << c.what;
    }
}

namespace {

// The 16x15 area of a glyph put at (x, 90).
std::vector<int> GlyphArea(int x) {
    std::vector<int> area;
    for (int y = 90; y < 105; ++y)
        for (int xx = x; xx < x + 16; ++xx) area.push_back(vpc::GetPixel(static_cast<int16_t>(xx), static_cast<int16_t>(y)));
    return area;
}

}  // namespace

TEST(ShootingCgaDuel, TheResultStandsOverEachFieldOrADrawOverBothInInverseGlyphs) {
    vpc::test::InCgaProgram([&](const std::string& dir) {
        vpc::test::WriteHostFile(dir + "/CHINESE5.BIN", vpc::test::PackageFile("CHINESE5.BIN"));
        LoadGlyphFont("CHINESE5.BIN", 2220);
        shooting::UseShootingDisplay(shooting::kCgaShootingDisplay);
        for (const shooting_duel::Result& c : shooting_duel::Results()) {
            shooting::Duel().players[0].score = c.left;
            shooting::Duel().players[1].score = c.right;
            vpc::ClearViewPort();
            vpc::QueueScanCode(0xE0, vpc::Pc().now + vpc::TicksToNs(80));
            vpc::QueueScanCode(0x4B, vpc::Pc().now + vpc::TicksToNs(80));
            shooting::DuelOverShow(c.result);
            EXPECT_FALSE(vpc::KeyPressed()) << "the closing key was read whole";
            // Both fields closed in solid boxes, the panel between them untouched.
            for (int player = 0; player < 2; ++player)
                for (int y = 10; y < 170; y += 8)
                    for (int x = kFieldLeft[static_cast<size_t>(player)] + 8; x < kFieldLeft[static_cast<size_t>(player)] + 128; x += 8)
                        if (y < 90 || y >= 105) {
                            EXPECT_EQ(vpc::GetPixel(static_cast<int16_t>(x), static_cast<int16_t>(y)), 1) << x << "," << y;
                        }
            for (int x = 137; x < 183; ++x) EXPECT_EQ(vpc::GetPixel(static_cast<int16_t>(x), 60), 0);
            std::vector<std::vector<int>> shown;
            for (const auto& [x, glyph] : c.glyphs) shown.push_back(GlyphArea(x));
            vpc::ClearViewPort();
            for (size_t i = 0; i < c.glyphs.size(); ++i) {
                CgaDrawGlyphInverse(static_cast<int16_t>(c.glyphs[i].first), 90, c.glyphs[i].second);
                EXPECT_EQ(shown[i], GlyphArea(c.glyphs[i].first))
                    << "result " << c.result << " " << c.left << "/" << c.right << ": glyph " << c.glyphs[i].second << " at " << c.glyphs[i].first;
            }
        }
    });
}

TEST(ShootingCgaDuel, FieldsFullAtOnceWithEqualScoresShowTheDrawOverBoth) {
    // No keys: both fields take the same patterns and fill at the same descent. Left closes
    // the result show; read whole, it leaves nothing that would move the menu off item 2.
    const std::string keys = std::string(kStartDuel) + "2200 Left\n" + kQuitYes;
    const vpc::test::PackageRun run =
        RunDuel("cga-duel-draw", keys, " --screenshot 67:@/menu.png --screenshot 2150:@/result.png --screenshot 2250:@/back.png");
    EXPECT_EQ(run.exitCode, 0);
    const Pixels result = Shot(run, "result");
    ExpectOnlyCgaColours(result, "the result");
    const auto& glyphs = shooting_duel::Results().back().glyphs;  // the draw's
    vpc::test::InCgaProgram([&](const std::string& dir) {
        vpc::test::WriteHostFile(dir + "/CHINESE5.BIN", vpc::test::PackageFile("CHINESE5.BIN"));
        LoadGlyphFont("CHINESE5.BIN", 2220);
        for (const auto& [x, glyph] : glyphs) {
            CgaDrawGlyphInverse(x, 90, glyph);
            for (int y = 90; y < 105; ++y)
                for (int xx = x; xx < x + 16; ++xx)
                    ASSERT_EQ(At(result, xx, y), kC0[vpc::GetPixel(static_cast<int16_t>(xx), static_cast<int16_t>(y))])
                        << "glyph " << glyph << " at " << x << ": pixel " << xx << "," << y;
        }
    });
    EXPECT_EQ(Shot(run, "back"), Shot(run, "menu")) << "back on the menu, item 2 still chosen";
}
