// The shooting game's mouse: events made keys in the BIOS keyboard buffer, a full ring at any
// place keeping its keys, and the mouse in a contest, in the menu after a solo game, and
// switched off on the setup screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/shooting/shooting_mouse.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "tests/support/host_files.h"
#include "tests/support/test_support.h"

using vpc::test::Bytes;

namespace {

// The (character, scan code) entries waiting in the BIOS ring, oldest first.
std::vector<std::pair<int, int>> Waiting() {
    std::vector<std::pair<int, int>> keys;
    const uint16_t start = vpc::BdaWord(vpc::kBdaKbdBufStart), end = vpc::BdaWord(vpc::kBdaKbdBufEnd);
    for (uint16_t at = vpc::BdaWord(vpc::kBdaKbdHead); at != vpc::BdaWord(vpc::kBdaKbdTail);) {
        keys.emplace_back(vpc::Pc().bda[at], vpc::Pc().bda[at + 1u]);
        at = static_cast<uint16_t>(at + 2 == end ? start : at + 2);
    }
    return keys;
}

void EmptyRingAt(uint16_t offset) {
    vpc::SetBdaWord(vpc::kBdaKbdHead, offset);
    vpc::SetBdaWord(vpc::kBdaKbdTail, offset);
}

vpc::test::PackageRun RunWithMouse(const std::string& tag, const std::string& args, const std::string& keys, const std::string& shots = "") {
    return vpc::test::RunOnPackageCopy("Blokan5V", tag, keys, {}, "--seed 7 --max-ticks 30000 " + shots + " " + args);
}

// From item 2 of the menu: item 5 and "yes".
const char* const kQuitFromItemTwo = "+60 Down\n+10 Down\n+10 Down\n+20 Enter\n+40 Enter\n";

}  // namespace

TEST(ShootingMouse, EventsBecomeKeysAndAButtonWithMotionGivesOnlyItsMoveKey) {
    const struct {
        const char* what;
        std::vector<std::pair<uint16_t, uint16_t>> events;  // condition bits, x
        std::vector<std::pair<int, int>> keys;
    } cases[] = {
        {"a first left click in the middle: Enter, and Right from x 0", {{4, 320}}, {{13, 28}, {0, 77}}},
        {"the right button", {{16, 0}}, {{0, 80}}},
        {"motion one way and back, one key an event", {{1, 8}, {1, 9}, {1, 5}, {1, 5}}, {{0, 77}, {0, 77}, {0, 75}}},
        {"a release that moves", {{5, 3}, {17, 1}}, {{0, 77}, {0, 75}}},
        {"a button going down is not a key", {{2, 0}, {8, 0}}, {}},
    };
    vpc::test::TestMachine machine;
    vpc::test::RunAsProgram([&] {
        for (const auto& c : cases) {
            shooting::Mouse() = shooting::ShootingMouse{};
            EmptyRingAt(vpc::kBdaKbdRingStart);
            for (const auto& [mask, x] : c.events) {
                vpc::Regs r;
                r.ax = mask;
                r.cx = x;
                shooting::MouseToKeys(r);
            }
            EXPECT_EQ(Waiting(), c.keys) << c.what;
        }
    });
}

TEST(ShootingMouse, AFullRingKeepsItsFifteenKeysAtEveryPlaceAndDropsTheMouseKey) {
    vpc::test::TestMachine machine;
    vpc::test::RunAsProgram([&] {
        for (uint16_t head = vpc::kBdaKbdRingStart; head < vpc::kBdaKbdRingEnd; head = static_cast<uint16_t>(head + 2)) {
            EmptyRingAt(head);
            for (int i = 0; i < 15; ++i) ASSERT_TRUE(vpc::BiosRingAppend(vpc::Pc(), static_cast<uint8_t>('a' + i), 30));
            const auto full = Waiting();
            ASSERT_EQ(full.size(), 15u);
            shooting::StuffBiosKey(13, 28);
            EXPECT_EQ(Waiting(), full) << "head at " << head;
            // with room for one more, the key goes in
            vpc::Regs r;
            r.setAh(0x00);
            vpc::Intr(0x16, r);
            shooting::StuffBiosKey(13, 28);
            const auto after = Waiting();
            ASSERT_EQ(after.size(), 15u) << "head at " << head;
            EXPECT_EQ(after.back(), (std::pair<int, int>{13, 28}));
        }
    });
}

TEST(ShootingMouse, InAContestAClickFiresOnceAndEachMotionEventMovesAColumn) {
    const std::string keys =
        "200 mouse 0 0 1\n+2 mouse 0 0 0\n"                         // a click: Enter, and the first Right
        "+10 mouse -4 0 0\n+10 mouse -4 0 0\n+10 mouse -4 0 0\n"   // three events: three Lefts
        "+10 mouse 0 0 1\n+2 mouse 8 0 0\n"                         // a release that moves: Right only
        "+10 Esc\n";
    const vpc::test::PackageRun run = RunWithMouse("mouse-contest", "RACE 3 C:", keys);
    EXPECT_EQ(run.exitCode, 1);
    const Bytes log = vpc::test::ReadHostBytes(run.dir + "/T53.REC");
    std::vector<int> keysLogged;
    for (size_t i = 2; i < log.size(); ++i)
        if (log[i] == 13 || log[i] == 75 || log[i] == 77 || log[i] == 27) keysLogged.push_back(log[i]);
    EXPECT_EQ(keysLogged, (std::vector<int>{13, 77, 75, 75, 75, 77, 27}));
}

TEST(ShootingMouse, AfterASoloGameTheRightButtonMovesTheMenuUntilTheMouseIsSwitchedOffForTheNextGame) {
    // A solo game with a little motion (its first Right), left with Esc; in the menu the right
    // button gives Down.
    const std::string solo = "60 Enter\n+20 mouse 4 0 0\n+20 Esc\n";
    const vpc::test::PackageRun byMouse = RunWithMouse("mouse-menu", "", solo + "+60 mouse 0 0 2\n+2 mouse 0 0 0\n" + kQuitFromItemTwo,
                                                       " --screenshot 190:@/menu.png");
    const vpc::test::PackageRun byKey = RunWithMouse("mouse-menu-key", "", solo + "+60 Down\n" + kQuitFromItemTwo, " --screenshot 190:@/menu.png");
    EXPECT_EQ(byMouse.exitCode, 0);
    EXPECT_EQ(vpc::test::ReadScreenshot(byMouse.temp + "/menu.png").px, vpc::test::ReadScreenshot(byKey.temp + "/menu.png").px);
    // The same after the mouse was switched off on the setup screen: the next solo game stops
    // the mouse keys, and the menu stays on item 1.
    const std::string off = "60 Down\n+10 Down\n+10 Enter\n+60 Down\n+10 Down\n+10 Down\n+10 Enter\n+10 Esc\n"
                            "+60 Up\n+10 Up\n+10 Enter\n+20 mouse 4 0 0\n+20 Esc\n";
    const vpc::test::PackageRun switchedOff =
        RunWithMouse("mouse-off", "", off + "+60 mouse 0 0 2\n+2 mouse 0 0 0\n+60 Up\n+20 Enter\n+40 Enter\n",
                     " --screenshot 340:@/before.png --screenshot 400:@/after.png");
    EXPECT_EQ(switchedOff.exitCode, 0);
    const auto before = vpc::test::ReadScreenshot(switchedOff.temp + "/before.png");
    EXPECT_EQ(vpc::test::ReadScreenshot(switchedOff.temp + "/after.png").px, before.px);
}
