// The menu runs the numbers game: its second item starts BLOKAN2V, whose title menu comes up
// over T2.DAT and is left with its quit question; the menu then takes over again. Its replay
// series runs RERUN_2V.
#include <gtest/gtest.h>

#include <filesystem>

#include "menu/menu_state.h"
#include "programs/entries.h"
#include "programs/registry.h"
#include "tests/menu/menu_test_support.h"

using namespace menutest;

namespace {

// The package's files that the menu's rig did not copy.
void CopyRestOfPackage(const std::string& dir) {
    for (const auto& e : std::filesystem::directory_iterator(vpc::test::PackageDir())) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && !std::filesystem::exists(dir + "/" + name)) std::filesystem::copy_file(e.path(), dir + "/" + name);
    }
}

}  // namespace

TEST(NumbersMenu, TheMenusSecondItemRunsTheNumbersGameAndTakesItsExitCode) {
    MenuRig rig("numbers-menu");
    CopyRestOfPackage(rig.dir);
    rig.programs.push_back(programs::PackageProgram(programs::Blokan2VMain));
    uint8_t underCaptions = 0;
    rig.At(150, [&](Machine& m) { underCaptions = m.vga[320 * 178 + 222]; });
    uint8_t lastExit = 99;
    rig.At(300, [&](Machine& m) {
        (void)m;
        lastExit = MenuState().LastExitCode;
    });
    rig.Keys(std::to_string(kMenuReady) + " Down\n" + std::to_string(kMenuReady + 2) +
             " Enter\n"
             "170 Up\n180 Enter\n200 Enter\n"  // the numbers title menu: quit, yes
             "320 Up\n322 Up\n324 Enter\n");
    EXPECT_EQ(rig.Run(), 1);
    EXPECT_EQ(underCaptions, 17) << "the numbers title picture's calm panel";
    EXPECT_EQ(lastExit, 0);
}

// The menu's replay series runs RERUN_2V for the slot: it replays the slot's numbers log (a game
// the player ended with Esc) to its end with exit code 0 and the series goes on; a real Esc
// during the replay ends it with 1 and the series stops.
TEST(NumbersMenu, TheReplaySeriesRunsTheNumbersReplayAndStopsOnlyAtARealEsc) {
    struct Case {
        bool realEsc;
        std::vector<std::string> runs;
    };
    const Case cases[] = {
        {false, {"RERUN_1V.EXE 6 C:", "RERUN_3V.EXE 6 C:", "RERUN_4V.EXE 6 C:", "RERUN_5V.EXE 6 C:"}},
        {true, {"RERUN_1V.EXE 6 C:"}},
    };
    for (const Case& c : cases) {
        MenuRig rig("numbers-menu-replay");
        CopyRestOfPackage(rig.dir);
        std::vector<uint8_t> log{5};
        log.insert(log.end(), 30, 0);
        log.push_back(27);
        vpc::test::WriteHostFile(rig.dir + "/T26.REC", log);
        rig.programs.push_back(Game(1));  // the slot choice looks for the first game
        for (int n : {1, 3, 4, 5}) rig.programs.push_back(Replay(n));
        rig.programs.push_back(programs::PackageProgram(programs::Rerun2VMain));
        const uint64_t choose = kMenuReady + 4, slot = choose + 30, done = slot + 1500;
        std::string keys = std::to_string(kMenuReady) + " Up\n" + std::to_string(kMenuReady + 2) + " Up\n" +
                           std::to_string(choose) + " Enter\n" + std::to_string(slot) + " Up\n" + std::to_string(slot + 2) +
                           " Enter\n";
        if (c.realEsc)
            for (uint64_t t = slot + 60; t < slot + 66; t += 2) keys += std::to_string(t) + " Esc\n";
        keys += std::to_string(done) + " Down\n" + std::to_string(done + 2) + " Enter\n";
        rig.Keys(keys);
        EXPECT_EQ(rig.Run(), 1);
        EXPECT_EQ(rig.RunTails(), c.runs) << (c.realEsc ? "a real Esc" : "no key");
    }
}
