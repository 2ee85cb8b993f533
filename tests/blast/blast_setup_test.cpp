// The blast game's setup screen run headless: over SETUP.PIC with its values erased by the
// patch under the first, the wraps of the start level and the speed with the typed letters as
// arrows, and the next free game starting at the set level and speed with the set pieces, in
// the VGA build and in the CGA build, whose screen reads the same keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "games/blast/blast_game.h"
#include "games/blast/blast_setup.h"
#include "games/shooting/frame/shooting_frame.h"
#include "programs/entries.h"
#include "tests/frame/balloon_screens_support.h"
#include "tests/support/host_files.h"
#include "tests/support/test_support.h"

using vpc::test::Bytes;

namespace {

// From the menu's item 1: Down, Down and Enter open the setup screen; its keys; Esc back to
// the menu on item 3, Up, Up and Enter start a free game; after a while Esc leaves the game and
// the quit question ends the run.
std::string SetupThenGame(const std::string& setupKeys) {
    return "60 Down\n+10 Down\n+10 Enter\n+60 " + setupKeys + "+20 Esc\n+60 Up\n+10 Up\n+10 Enter\n+1500 Esc\n+100 Up\n+20 Enter\n+40 Enter\n";
}

// What the free game started with, and the piece types it drew.
class GameWatch : public vpc::test::FrameHost {
public:
    bool started = false;
    int16_t level = -1, baseInterval = -1, pieceCount = -1;
    blast::BlastLevelRecord record{};
    std::set<int> types;
    void OnFrame(vpc::Machine& m) override {
        if (m.programStack.empty()) return;
        const blast::BlastGlobals& g = blast::Game();
        if (g.play.levelsPlayed == 0) return;  // until the game has read its first level
        if (!started) {
            started = true;
            level = shootingframe::Frame().GameLevel;
            baseInterval = g.play.baseInterval;
            pieceCount = g.play.pieceCount;
            record = g.record;
        }
        if (g.play.shape >= 1 && g.play.shape <= 52) types.insert((g.play.shape - 1) % 13 + 1);
    }
};

struct GameStart {
    int exitCode;
    GameWatch watch;
};

GameStart RunSetupThenGame(void (*program)(), const std::string& tag, const std::string& setupKeys) {
    const std::string dir = vpc::test::CopyPackage(vpc::test::PackageDir(), vpc::test::MakeTempDir(tag));
    GameStart out{};
    const vpc::test::EntryRun run = vpc::test::RunEntryOnDrive(program, dir, "", SetupThenGame(setupKeys), 30000,
                                                               [&](const vpc::Machine&) { return &out.watch; });
    out.exitCode = run.exitCode;
    std::filesystem::remove_all(std::filesystem::path(dir).parent_path());
    return out;
}

std::string Keys(const std::string& key, int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += (i == 0 ? "" : "+5 ") + key + "\n";
    return keys;
}

Bytes LevelRecord(int n) {
    const Bytes file = vpc::test::PackageFile("T4B.LLL");
    return Bytes(file.begin() + 200 * n, file.begin() + 200 * (n + 1));
}

}  // namespace

TEST(BlastSetup, TheValuesWrapBothWaysAndTheNextGameStartsWithThem) {
    const struct {
        const char* what;
        std::string keys;
        int16_t level, speed;
        bool pieceSet13;
    } cases[] = {
        // Left on level 0 gives 29; Up on item 1 is item 5, where Left on speed 3 goes down to
        // 0 and round to 10.
        {"arrows", Keys("Left", 1) + "+5 Up\n+5 " + Keys("Left", 4), 29, 10, false},
        // The same with the letters; Down to item 2 and the piece set on.
        {"letters", Keys("K", 1) + "+5 P\n+5 M\n+5 H\n+5 H\n+5 " + Keys("K", 4), 29, 10, true},
        // Enter on 29 gives 0; the speed from 3 up to 10 and round to 0; Down from item 5 is 1.
        {"round up", Keys("Left", 1) + "+5 Enter\n+5 Up\n+5 " + Keys("Right", 8) + "+5 Down\n+5 Right\n", 1, 0, false},
    };
    // The VGA screen and the CGA one read the same keys.
    const struct {
        const char* name;
        void (*main)();
    } programs[] = {{"Blokan4V", programs::Blokan4VMain}, {"Blokan4C", programs::Blokan4CMain}};
    for (const auto& program : programs) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(program.name) + " " + c.what);
            const GameStart run = RunSetupThenGame(program.main, std::string("blast-setup-") + c.what, c.keys);
            EXPECT_EQ(run.exitCode, 0);
            ASSERT_TRUE(run.watch.started);
            EXPECT_EQ(run.watch.level, c.level);
            EXPECT_EQ(Bytes(run.watch.record.begin(), run.watch.record.end()), LevelRecord(c.level)) << "the level's record";
            EXPECT_EQ(run.watch.baseInterval, 25 - 2 * c.speed);
            EXPECT_EQ(run.watch.pieceCount, c.pieceSet13 ? 13 : 7);
            const bool extraTypes = run.watch.types.lower_bound(8) != run.watch.types.end();
            EXPECT_EQ(extraTypes, c.pieceSet13) << "types 8-13";
            EXPECT_GE(run.watch.types.size(), 3u) << "a game of many pieces";
        }
    }
}

// The patch taken under the start level erases every value before it is drawn again: a value
// stepped round to where it was shows the same pixels, on the picture as it was.
TEST(BlastSetup, AValueSteppedRoundShowsTheSamePixelsOverThePicture) {
    const std::string keys = "60 Down\n+10 Down\n+10 Enter\n200 Left\n210 Down\n220 Enter\n230 Down\n+5 Down\n+5 Down\n+5 Left\n"
                             "400 Right\n410 Up\n+5 Up\n+5 Up\n430 Enter\n440 Up\n450 Right\n600 Esc\n+60 Down\n+10 Down\n+20 Enter\n+40 Enter\n";
    const vpc::test::PackageRun run = vpc::test::RunOnPackageCopy(
        "Blokan4V", "blast-setup-shown", keys, {}, "--seed 7 --max-ticks 30000 --screenshot 190:@/before.png --screenshot 300:@/changed.png --screenshot 590:@/after.png");
    EXPECT_EQ(run.exitCode, 0);
    const auto before = vpc::test::ReadScreenshot(run.temp + "/before.png"), changed = vpc::test::ReadScreenshot(run.temp + "/changed.png"),
               after = vpc::test::ReadScreenshot(run.temp + "/after.png");
    const Bytes palette = vpc::test::PackageFile("pilado4.plt"), picture = vpc::test::PackageFile("SETUP.PIC");
    for (const auto& [x, y] : {std::pair{5, 5}, {160, 100}, {300, 190}, {110, 70}})
        EXPECT_EQ(before.at(x, y), vpc::test::ShownColour(palette, picture[static_cast<size_t>(4 + 320 * y + x)])) << x << "," << y;
    const uint32_t white = vpc::test::ShownColour(palette, 15), on = vpc::test::ShownColour(palette, 136);
    // Each item's value box: level 0 then 29, the piece set off then on, speed 3 then 2.
    for (const int y : {65, 81, 129}) {
        bool differs = false, inked = false;
        for (int yy = y; yy <= y + 15; ++yy)
            for (int x = 125; x <= 141; ++x) {
                differs = differs || before.at(x, yy) != changed.at(x, yy);
                inked = inked || changed.at(x, yy) == white || changed.at(x, yy) == on;
                EXPECT_EQ(before.at(x, yy), after.at(x, yy)) << x << "," << yy;
            }
        EXPECT_TRUE(differs) << "item at " << y;
        EXPECT_TRUE(inked) << "item at " << y;
    }
}

// Item 3 chosen at tick 140: the music off at 150 stops song 1 at once, on at 250 starts it
// again; back to the menu at 350, Down, Down and Enter ask the quit question.
TEST(BlastSetup, TheMusicSwitchStopsTheSongAndSwitchedOnPlaysSongOneAgain) {
    const std::string keys = "60 Down\n+10 Down\n+10 Enter\n135 Down\n140 Down\n150 Enter\n250 Enter\n350 Esc\n+60 Down\n+10 Down\n+20 Enter\n+40 Enter\n";
    const vpc::test::PackageRun run = vpc::test::RunOnPackageCopy("Blokan4V", "blast-setup-music", keys, {}, "--seed 7 --max-ticks 30000 --audio @/sound.wav");
    EXPECT_EQ(run.exitCode, 0);
    const Bytes wav = vpc::test::ReadHostBytes(run.temp + "/sound.wav");
    using balloon_screens::PeakBetweenTicks;
    EXPECT_GT(PeakBetweenTicks(wav, 100, 145), 1000) << "song 1 plays on the setup screen";
    EXPECT_LT(PeakBetweenTicks(wav, 200, 245), 16) << "switched off: silence";
    EXPECT_GT(PeakBetweenTicks(wav, 255, 345), 1000) << "switched on: a song again";
}
