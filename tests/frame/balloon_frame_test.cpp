// The frame shared by the balloon, numbers and diamond games: the contest clock with its
// dropped seconds, the busy wait, number text, the panels and tiles, song loading and the
// hidden sequence's setting.
#include <gtest/gtest.h>

#include <cstdlib>

#include "games/balloon/balloon_game.h"
#include "games/balloon/frame/contest_clock.h"
#include "games/balloon/frame/panels.h"
#include "games/balloon/frame/title_menu.h"
#include "platform/machine.h"
#include "platform/rtl.h"
#include "sound/recorder.h"
#include "tests/support/balloon_fixture.h"
#include "tests/support/test_support.h"

using namespace gameframe;

namespace {

void InBalloonFrame(const std::function<void()>& body) {
    vpc::test::TestMachine machine;
    vpc::test::RunInVgaProgram([&] {
        Frame().form = &balloon::BalloonVgaForm();
        body();
    });
}

}  // namespace

TEST(BalloonFrame, TheClockCountsDownShowsItsTimeAndEndsAtZero) {
    InBalloonFrame([] {
        RecorderOpen("");
        ResetContestClock();
        EXPECT_EQ(ContestClockText(Clock()), "05:00");
        struct Step {
            // Seconds counted since the reset, not since the previous step: the loop below carries
            // counted on from one step to the next.
            int seconds;
            const char* shown;
        };
        int counted = 0;
        for (const Step& s : {Step{1, "04:59"}, Step{61, "03:59"}, Step{299, "00:01"}}) {
            while (counted < s.seconds) {
                EXPECT_FALSE(ContestClockTick());
                ++counted;
            }
            EXPECT_EQ(ContestClockText(Clock()), s.shown);
        }
        EXPECT_TRUE(ContestClockTick()) << "0:01 to 0:00 ends the game";
        EXPECT_EQ(ContestClockText(Clock()), "00:00");
        EXPECT_TRUE(ContestClockTick()) << "and a stray second never wraps below 0:00";
        EXPECT_EQ(ContestClockText(Clock()), "00:00");
        // The log holds the 299 seconds of the steps, the one that ends the game and the stray one
        // after it.
        EXPECT_EQ(RecorderCount(), 301) << "every counted second is logged";
        RecorderClose();
    });
}

TEST(BalloonFrame, ASecondTakenAfterTheNextTickIsDropped) {
    InBalloonFrame([] {
        RecorderOpen("");
        ResetContestClock();
        ContestClock& c = Clock();
        c.running = true;
        // Eighteen timer ticks make one second: the counter returns to 0 and secondPending is
        // raised for the game loop to collect.
        for (int i = 0; i < 18; ++i) ClockTimerTick();
        EXPECT_TRUE(c.secondPending);
        EXPECT_EQ(c.tickCounter, 0);
        ClockTimerTick();  // the loop comes one tick late
        // The flag is cleared by hand, as a loop taking the second would do. By now tickCounter
        // stands at 1 instead of 0, which is what marks the second as late.
        c.secondPending = false;
        EXPECT_FALSE(ContestClockTick());
        EXPECT_EQ(ContestClockText(c), "05:00") << "the second is neither counted";
        EXPECT_EQ(RecorderCount(), 0) << "nor logged";
        c.running = false;
        // Forty ticks would be more than two seconds on a running clock.
        for (int i = 0; i < 40; ++i) ClockTimerTick();
        EXPECT_EQ(c.tickCounter, 1) << "a stopped clock counts no ticks";
        RecorderClose();
    });
}

TEST(BalloonFrame, WaitHundredthsWaitsForTheDosClockToMoveOnByMoreThanN) {
    InBalloonFrame([] {
        struct Case {
            uint16_t n;
            int minTicks, maxTicks;
        };
        // A BIOS tick is about 5.5 hundredths of a second. One tick therefore already exceeds 1
        // and 4, while 15 needs three: two ticks are about 11 hundredths and three about 16. The
        // fourth tick is allowed as slack for rounding.
        for (const Case& c : {Case{1, 1, 1}, Case{4, 1, 1}, Case{15, 3, 4}}) {
            // start just after a tick, so that the first step of the clock is a whole tick away
            const uint32_t start = vpc::BiosTickCount();
            while (vpc::BiosTickCount() == start) vpc::Delay(1);
            const uint32_t from = vpc::BiosTickCount();
            WaitHundredths(c.n);
            const int waited = static_cast<int>(vpc::BiosTickCount() - from);
            EXPECT_GE(waited, c.minTicks) << c.n;
            EXPECT_LE(waited, c.maxTicks) << c.n;
        }
    });
}

// The width is a minimum, not a limit: 1234 in a field of 3 keeps all its digits, and a minus sign
// takes one of the places.
TEST(BalloonFrame, NumberTextRightAlignsInItsField) {
    EXPECT_EQ(NumberText(7, 3), "  7");
    EXPECT_EQ(NumberText(1234, 3), "1234");
    EXPECT_EQ(NumberText(-5, 3), " -5");
    EXPECT_EQ(NumberText(0, 7), "      0");
}

TEST(BalloonFrame, PanelFramesAndTilesAreDrawnWhereTheGameExpectsThem) {
    InBalloonFrame([] {
        auto& vga = vpc::Pc().vga;
        auto at = [&](int x, int y) { return vga[static_cast<size_t>(320 * y + x)]; };
        // The buffer holds four tiles of 20 by 20 bytes. The values run from 1 to 251, so a 0 on
        // the screen can only come from clearing, and bytes 400 apart differ, so a wrong tile
        // shows. Tiles count from 1, which puts tile 2 at byte 400.
        for (size_t i = 0; i < 1600; ++i) Frame().BackgroundTiles[i] = static_cast<uint8_t>(i % 251 + 1);
        TileBackground(2);
        for (int y : {0, 19, 20, 199})
            for (int x : {0, 19, 20, 319}) EXPECT_EQ(at(x, y), Frame().BackgroundTiles[400 + (y % 20) * 20 + x % 20]);
        // The inside runs from (67, 11) to (187, 191), both included, since width and height are
        // added to the corner. Seven rings surround it, so the outermost passes through (60, 4)
        // and (194, 198).
        DrawPanelFrame(67, 11, 120, 180, 1);
        EXPECT_EQ(at(60, 4), 54) << "outermost ring";
        EXPECT_EQ(at(194, 198), 54);
        EXPECT_EQ(at(66, 10), 48) << "innermost ring";
        EXPECT_EQ(at(67, 11), 0) << "the inside is cleared";
        EXPECT_EQ(at(187, 191), 0);
        EXPECT_EQ(at(59, 3), Frame().BackgroundTiles[400 + 3 * 20 + 19]) << "nothing outside the rings";
        DrawLevelNumber(100);
        int ink = 0;
        for (int y = 31; y < 39; ++y)
            for (int x = 230; x < 254; ++x) ink += at(x, y) == 12;
        // The tile pattern itself has the value 12 at one pixel of this box, (244, 38), so the
        // threshold lies well above what the background could add.
        EXPECT_GT(ink, 10) << "the level in colour 12 at (230, 31)";
    });
}

// Song 1 is GameOver.Mus and a higher number n is T followed by n + 9, so 3 loads T12.Mus and 7
// loads T16.Mus. The three files differ in length and content, which shows which one was read
// last.
TEST(BalloonFrame, SongsLoadByNumberAndAMissingFileLeavesTheBufferAsItWas) {
    const std::string dir = vpc::test::MakeTempDir("balloon-songs");
    vpc::test::WriteHostFile(dir + "/GameOver.Mus", {1, 1, 1});
    vpc::test::WriteHostFile(dir + "/T12.Mus", {2, 2, 2, 2, 2});
    vpc::test::WriteHostFile(dir + "/T16.Mus", {6, 6});
    InBalloonFrame([&] {
        vpc::MapDrive(vpc::Pc(), 'C', dir);
        FrameGlobals& f = Frame();
        // The size is kept beside the pointer because FreeMem needs the same number that GetMem
        // was given.
        f.musicBufferBytes = 27199;
        f.musicBuffer = static_cast<uint8_t*>(vpc::GetMem(f.musicBufferBytes));
        LoadMusic(3);
        EXPECT_EQ(f.musicLoadedBytes, 5u);
        LoadMusic(7);
        EXPECT_EQ(f.musicLoadedBytes, 2u);
        EXPECT_EQ(f.musicBuffer[0], 6);
        EXPECT_EQ(f.musicBuffer[2], 2) << "a shorter song leaves the tail of the one before";
        LoadMusic(2);  // T11.Mus is missing
        EXPECT_EQ(f.musicLoadedBytes, 2u);
        EXPECT_EQ(f.musicBuffer[0], 6);
        LoadMusic(1);
        EXPECT_EQ(f.musicBuffer[0], 1);
        vpc::FreeMem(f.musicBuffer, f.musicBufferBytes);
        f.musicBuffer = nullptr;
    });
}

TEST(BalloonFrame, TheHiddenSequenceIsASettingOfThreeLetters) {
    struct Case {
        const char* value;  // nullptr: not set
        bool overrides;
    };
    vpc::test::TestMachine tm;
    const std::string builtIn = UnlockSequence();
    EXPECT_EQ(builtIn.size(), 3u);
    // A setting counts only if it is exactly three letters, in either case, and comes back in
    // capitals. Anything shorter, longer or with a digit falls back to the built-in sequence.
    for (const Case& c : {Case{"abc", true}, Case{"QRS", true}, Case{"ab", false}, Case{"ab1", false}, Case{"abcd", false}}) {
        tm.m.unlockLetters = c.value;
        std::string expected = c.overrides ? c.value : builtIn;
        for (char& ch : expected) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
        EXPECT_EQ(UnlockSequence(), expected) << c.value;
    }
    tm.m.unlockLetters.clear();
    for (char ch : builtIn) EXPECT_TRUE(ch != 'H' && ch != 'K' && ch != 'M' && ch != 'P') << "no letter that moves the menu";
}

namespace {

// Types the keys (set-1 make codes; E0-prefixed for the grey keys) into the keyboard, one
// every 1.2 s of machine time from 2 s on: after the title's fade-in and the two tones, and
// never two keys waiting across the keyboard flush around a menu item.
void TypeKeys(const std::vector<std::vector<uint8_t>>& keys) {
    // The loop adds 1.2 s before each key, so the first one arrives 2 s from now.
    uint64_t at = vpc::Pc().now + 800'000'000;
    for (const auto& make : keys) {
        at += 1'200'000'000;
        for (uint8_t code : make) vpc::QueueScanCode(code, at);
        // The release follows 1000 ns later with bit 7 set in the code, while the E0 prefix is
        // repeated as it is: Up is pressed as E0 48 and released as E0 C8.
        for (uint8_t code : make) vpc::QueueScanCode(code == 0xE0 ? code : static_cast<uint8_t>(code | 0x80), at + 1000);
    }
}

const std::vector<uint8_t> kKeyUp{0xE0, 0x48}, kKeyEnter{0x1C}, kKeyTab{0x0F};

// Set-1 codes run along each keyboard row, from 0x10 at q, 0x1E at a and 0x2C at z, so e gives
// 0x12. Only lower-case letters are found. For anything else the result is empty, and TypeKeys
// then queues nothing but still lets that key's time pass.
std::vector<uint8_t> LetterKey(char c) {
    static const char* kRow1 = "qwertyuiop";
    static const char* kRow2 = "asdfghjkl";
    static const char* kRow3 = "zxcvbnm";
    for (int i = 0; kRow1[i]; ++i)
        if (kRow1[i] == c) return {static_cast<uint8_t>(0x10 + i)};
    for (int i = 0; kRow2[i]; ++i)
        if (kRow2[i] == c) return {static_cast<uint8_t>(0x1E + i)};
    for (int i = 0; kRow3[i]; ++i)
        if (kRow3[i] == c) return {static_cast<uint8_t>(0x2C + i)};
    return {};
}

}  // namespace

TEST(BalloonFrame, TheHiddenSequenceOnTheTitleMenuOffersEveryLevelOfTheFile) {
    struct Case {
        const char* what;
        int typed;        // letters of the sequence typed (lower case)
        bool tabAfter;
        bool unlocked;
    };
    for (const Case& c : {Case{"the whole sequence", 3, false, true}, Case{"two letters, then Tab", 2, true, false}}) {
        InBalloonFrame([&] {
            vpc::MapDrive(vpc::Pc(), 'C', vpc::test::PackageDir());
            FrameGlobals& f = Frame();
            vpc::Assign(f.levelFile, "LEVEL.KID");
            // The level file has to be open before the menu runs, since unlocking sets the limit
            // to the number of its records.
            ASSERT_TRUE(vpc::Reset(f.levelFile, 1));
            Settings().LevelLimit = 99;
            vpc::Pc().maxNs = vpc::Pc().now + 60 * vpc::kNsPerSec;  // a menu that never ends fails, not hangs
            const std::string sequence = UnlockSequence();
            std::vector<std::vector<uint8_t>> keys;
            // The sequence is in capitals and LetterKey knows small letters, hence the 32.
            for (int i = 0; i < c.typed; ++i) keys.push_back(LetterKey(static_cast<char>(sequence[static_cast<size_t>(i)] + 32)));
            if (c.tabAfter) keys.push_back(kKeyTab);
            // then to the quit item and yes: from item 1 (or 2 after the Tab) up to item 5
            keys.push_back(kKeyUp);
            // Tab has moved the menu to item 2, so it takes one Up more to reach item 1 and wrap
            // round to item 5. The letters themselves leave the selection alone.
            if (c.tabAfter) keys.push_back(kKeyUp);
            // The first Enter picks the quit item and the second answers its question; without
            // both, TitleMenu would not return.
            keys.push_back(kKeyEnter);
            keys.push_back(kKeyEnter);
            TypeKeys(keys);
            TitleMenu();
            EXPECT_EQ(Settings().LevelLimit, c.unlocked ? LevelFileRecords() : 99) << c.what;
            EXPECT_EQ(Settings().AllLevelsUnlocked, c.unlocked) << c.what;
            vpc::Close(f.levelFile);
        });
    }
}
