// The shooting game's duel: the keyboard interrupt's two queues fed by raw scan codes, the
// result over the fields, and duels played headless from the menu with raw key presses and
// releases.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "games/shooting/frame/shooting_program.h"
#include "games/shooting/shooting_duel.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "runtime/glyph.h"
#include "tests/support/host_files.h"
#include "tests/support/shooting_duel_runs.h"
#include "tests/support/test_support.h"

using vpc::test::Bytes;

namespace {

std::vector<uint8_t> Queued(const shooting::DuelKeyQueue& q) {
    std::vector<uint8_t> codes;
    for (uint16_t i = q.read, n = 0; n < shooting::kDuelQueueSlots && q.slots[i] != 0; ++n, i = static_cast<uint16_t>(i % 16 + 1))
        codes.push_back(q.slots[i]);
    return codes;
}

// The interrupt as the keyboard raises it: the code latched at port 60h, the handler called.
void Interrupt(uint8_t code) {
    vpc::Pc().kbc.port60 = code;
    vpc::Regs r;
    shooting::DuelKeyboardHandler(r);
}

vpc::test::PackageRun RunDuel(const std::string& tag, const std::string& keys, const std::string& shots) {
    return vpc::test::RunOnPackageCopy("Blokan5V", tag, keys, {}, "--seed 7 --max-ticks 30000 " + shots);
}

vpc::test::Screenshot Shot(const vpc::test::PackageRun& run, const std::string& name) {
    return vpc::test::ReadScreenshot(run.temp + "/" + name + ".png");
}

// The column (1-15) whose cannon barrel shows at y 172 in the field whose column 0 is at
// `left`; 0 when none does.
int CannonColumn(const vpc::test::Screenshot& s, int left) {
    const uint32_t barrel = vpc::test::ShownColour(vpc::test::PackageFile("pilado4.plt"), 7);
    for (int c = 1; c <= 15; ++c)
        if (s.at(left + 8 * c + 3, 172) == barrel) return c;
    return 0;
}

int CountShown(const vpc::test::Screenshot& s, int x1, int y1, int x2, int y2, uint32_t colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += s.at(x, y) == colour;
    return n;
}

using shooting_duel::kQuitYes;
using shooting_duel::kStartDuel;

}  // namespace

TEST(ShootingDuel, TheKeyboardInterruptQueuesEachPlayersKeysAndTheOtherPlayersHeldKey) {
    const struct {
        const char* what;
        std::vector<uint8_t> codes;
        std::vector<uint8_t> left, right;
    } cases[] = {
        {"Space and Enter together: Enter queues the held Space again", {57, 28, 185, 156}, {57, 57}, {28}},
        {"S held while Left is tapped five times", {31, 75, 203, 75, 203, 75, 203, 75, 203, 75, 203}, {31, 31, 31, 31, 31, 31}, {75, 75, 75, 75, 75}},
        {"releasing A ends player 1's held key only", {30, 75, 158, 75, 30}, {30, 30, 30}, {75, 75, 75}},
        {"a release of player 2's key keeps player 1's", {30, 205, 75}, {30, 30}, {75}},
        {"Esc with nothing held reaches both", {1}, {1, 1}, {1}},
        {"the E0h prefix and Esc's release change nothing", {0xE0, 129, 0xE0, 72}, {}, {72}},
    };
    vpc::test::TestMachine machine;
    vpc::test::RunAsProgram([&] {
        shootingframe::Resources().savedKeyboard = vpc::GetIntVec(9);
        for (const auto& c : cases) {
            shooting::DuelQueues() = shooting::DuelKeyQueues{};
            for (uint8_t code : c.codes) Interrupt(code);
            EXPECT_EQ(Queued(shooting::DuelQueues().left), c.left) << c.what;
            EXPECT_EQ(Queued(shooting::DuelQueues().right), c.right) << c.what;
        }
        // Sixteen presses fill player 1's queue; the seventeenth is dropped until the play loop
        // takes one.
        shooting::DuelQueues() = shooting::DuelKeyQueues{};
        for (int i = 0; i < 17; ++i) Interrupt(static_cast<uint8_t>(i % 2 == 0 ? 30 : 31));
        const std::vector<uint8_t> left = Queued(shooting::DuelQueues().left);
        ASSERT_EQ(left.size(), 16u);
        EXPECT_EQ(left.back(), 31) << "the sixteenth press; the seventeenth (an A) is lost";
        EXPECT_EQ(shooting::DuelQueues().left.write, 1) << "the write index went round";
        // Each interrupt empties the BIOS buffer of the key the one before stored.
        Interrupt(158);
        EXPECT_TRUE(vpc::BiosRingEmpty(vpc::Pc()));
    });
}

TEST(ShootingDuel, TheResultStandsOverEachFieldOrADrawOverBoth) {
    vpc::test::InVgaProgram([&](const std::string& dir) {
        vpc::test::WriteHostFile(dir + "/CHINESE5.BIN", vpc::test::PackageFile("CHINESE5.BIN"));
        LoadGlyphFont("CHINESE5.BIN", 2220);
        for (const shooting_duel::Result& c : shooting_duel::Results()) {
            shooting::Duel().players[0].score = c.left;
            shooting::Duel().players[1].score = c.right;
            vpc::Pc().vga.fill(0);
            // the closing key, an extended one
            vpc::QueueScanCode(0xE0, vpc::Pc().now + vpc::TicksToNs(80));
            vpc::QueueScanCode(0x4B, vpc::Pc().now + vpc::TicksToNs(80));
            shooting::DuelOverShow(c.result);
            EXPECT_FALSE(vpc::KeyPressed()) << "the key was read whole: no scan code is left";
            const std::vector<uint8_t> shown(vpc::Pc().vga.begin(), vpc::Pc().vga.begin() + 64000);
            vpc::Pc().vga.fill(0);
            for (const auto& [x, glyph] : c.glyphs) DrawGlyphShadow(x, 90, glyph, 56);
            EXPECT_TRUE(std::equal(shown.begin(), shown.end(), vpc::Pc().vga.begin())) << "result " << c.result << " " << c.left << "/" << c.right;
        }
    });
}

TEST(ShootingDuel, BothCannonsFireInOneTickAndEscReturnsAtOnceToTheMenu) {
    const std::string keys = std::string(kStartDuel) + "+30 press:57\n+0 press:28\n+1 release:57\n+0 release:28\n" +
                             "+20 press:1\n+1 release:1\n" + kQuitYes;
    const vpc::test::PackageRun run = RunDuel("duel-fire", keys, " --screenshot 67:@/menu.png --screenshot 103:@/shots.png --screenshot 150:@/back.png");
    EXPECT_EQ(run.exitCode, 0) << "the menu's keys work again: interrupt 9 is the BIOS's";
    const auto shots = Shot(run, "shots");
    const uint32_t shot = vpc::test::ShownColour(vpc::test::PackageFile("pilado4.plt"), 14);
    EXPECT_GT(CountShown(shots, 9, 10, 128, 169, shot), 0) << "player 1's shot";
    EXPECT_GT(CountShown(shots, 191, 10, 310, 169, shot), 0) << "player 2's shot";
    EXPECT_EQ(CannonColumn(shots, 1), 7);
    EXPECT_EQ(CannonColumn(shots, 183), 7);
    EXPECT_EQ(Shot(run, "back").px, Shot(run, "menu").px) << "Esc: no result, no key wait, the menu as it was";
}

TEST(ShootingDuel, AHeldKeyActsAgainAtEachPressOfTheOtherPlayersKey) {
    for (const shooting_duel::HeldKeys& c : shooting_duel::HeldKeyScripts()) {
        const vpc::test::PackageRun run = RunDuel("duel-held", std::string(kStartDuel) + c.keys, " --screenshot 150:@/cannons.png");
        const auto cannons = Shot(run, "cannons");
        EXPECT_EQ(CannonColumn(cannons, 1), c.left) << c.what;
        EXPECT_EQ(CannonColumn(cannons, 183), c.right) << c.what;
    }
}

TEST(ShootingDuel, FieldsFullAtOnceWithEqualScoresDrawAndTheClosingKeyIsReadWhole) {
    // No keys: both fields take the same patterns and fill at the same descent. Left closes
    // the result show; read whole, it leaves nothing that would move the menu off item 2.
    const std::string keys = std::string(kStartDuel) + "2200 Left\n" + kQuitYes;
    const vpc::test::PackageRun run =
        RunDuel("duel-draw", keys, " --screenshot 67:@/menu.png --screenshot 2150:@/result.png --screenshot 2250:@/back.png");
    EXPECT_EQ(run.exitCode, 0);
    const auto result = Shot(run, "result");
    const Bytes palette = vpc::test::PackageFile("pilado4.plt");
    int leftInk = 0, rightInk = 0;
    for (int colour = 56; colour <= 63; ++colour) {
        leftInk += CountShown(result, 45, 90, 91, 105, vpc::test::ShownColour(palette, colour));
        rightInk += CountShown(result, 225, 90, 271, 105, vpc::test::ShownColour(palette, colour));
    }
    EXPECT_GT(leftInk, 20) << "the draw over the left field";
    EXPECT_GT(rightInk, 20) << "and over the right one";
    EXPECT_EQ(Shot(run, "back").px, Shot(run, "menu").px) << "back on the menu, item 2 still chosen";
}

// On the left field pattern A's segment 1 (rows 1-5) stands on a narrower segment 1 of pattern
// B of the same colour (rows 6-7), which keeps it. In one shot step of the duel B vanishes at
// the test after player 1's move, and A, freed, at the test after player 2's.
TEST(ShootingDuel, ASegmentFreedInAShotStepGoesInThatSameStep) {
    vpc::test::InVgaProgram([](const std::string&) {
        using namespace shooting;
        shootingframe::Frame().form = &shootingframe::ShootingFrameForm();
        int wide = 0, narrow = 0;
        for (int id = 1; id <= 99 && (wide == 0 || narrow == 0); ++id) {
            const int w = SegmentWidth(id, 1);
            if (w >= 3 && wide == 0) wide = id;
            else if (w >= 1 && w <= 2 && narrow == 0) narrow = id;
        }
        ASSERT_NE(wide, 0);
        ASSERT_NE(narrow, 0);
        const int wa = SegmentWidth(wide, 1), wb = SegmentWidth(narrow, 1);
        constexpr uint8_t kColour = 3;
        for (DuelPlayer& p : Duel().players) p = DuelPlayer{};
        ShootingField& f = Duel().players[0].field;
        f.At(0, 1) = static_cast<uint8_t>(wide);
        f.Segment(1, 1) = 1;
        f.At(0, 6) = static_cast<uint8_t>(narrow);
        f.Segment(1, 6) = 1;
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= wa; ++c) f.At(c, r) = kColour;
        for (int r = 6; r <= 7; ++r)
            for (int c = 1; c <= wb; ++c) f.At(c, r) = kColour;
        StepDuelShots();
        EXPECT_EQ(Duel().players[0].score, kPointsPerCell * (5 * wa + 2 * wb));
        for (int r = 1; r <= 7; ++r)
            for (int c = 1; c <= wa; ++c) EXPECT_EQ(f.At(c, r), kEmpty) << c << "," << r;
        EXPECT_EQ(Duel().players[1].score, 0);
    });
}
