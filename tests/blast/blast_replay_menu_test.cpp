// The menu's replay series runs RERUN_4V for the slot after the first three games' replays: it
// replays the slot's blast log to its end with exit code 0 and the series goes on to the fifth
// game, or a real Esc ends it with 1 and the series stops there.
#include <gtest/gtest.h>

#include <filesystem>

#include "menu/menu_state.h"
#include "programs/entries.h"
#include "programs/registry.h"
#include "tests/menu/menu_test_support.h"

using namespace menutest;

TEST(BlastMenu, TheReplaySeriesRunsTheBlastReplayToItsEndOrToARealEsc) {
    for (bool realEsc : {false, true}) {
        SCOPED_TRACE(realEsc ? "a real Esc" : "no key");
        MenuRig rig("blast-menu-replay");
        for (const auto& e : std::filesystem::directory_iterator(vpc::test::PackageDir())) {
            const std::string name = e.path().filename().string();
            if (e.is_regular_file() && !std::filesystem::exists(rig.dir + "/" + name)) std::filesystem::copy_file(e.path(), rig.dir + "/" + name);
        }
        // Five pieces, each falling a row a step: before each step's marker the bytes 1, keys
        // of no use, more of them than the fifteen-tick wait reads.
        std::vector<uint8_t> log{250, 1, 3, 3};
        for (uint8_t colour = 2; colour <= 6; ++colour) {
            log.insert(log.end(), {250, colour, 3, 3});
            for (uint8_t marker = 100; marker < 130; ++marker) {
                log.insert(log.end(), 30, 1);
                log.push_back(marker);
            }
        }
        vpc::test::WriteHostFile(rig.dir + "/T46.REC", log);
        rig.programs.push_back(Game(1));  // the slot choice looks for the first game
        for (int n : {1, 2, 3, 5}) rig.programs.push_back(Replay(n));
        rig.programs.push_back(programs::PackageProgram(programs::Rerun4VMain));
        const uint64_t choose = kMenuReady + 4, slot = choose + 30, done = slot + 2500;
        uint8_t lastExit = 99;
        bool replayed = false;
        for (uint64_t t = slot; t < done; t += 20)
            rig.At(t, [&](Machine& m) { replayed |= m.programStack.size() > 1 && m.programStack.back()->name.rfind("RERUN_4V", 0) == 0; });
        rig.At(done - 10, [&](Machine&) { lastExit = MenuState().LastExitCode; });
        std::string keys = std::to_string(kMenuReady) + " Up\n" + std::to_string(kMenuReady + 2) + " Up\n" +
                           std::to_string(choose) + " Enter\n" + std::to_string(slot) + " Up\n" + std::to_string(slot + 2) +
                           " Enter\n";
        if (realEsc) keys += std::to_string(slot + 300) + " Esc\n";
        keys += std::to_string(done) + " Down\n" + std::to_string(done + 2) + " Enter\n";
        rig.Keys(keys);
        EXPECT_EQ(rig.Run(), 1);
        std::vector<std::string> tails{"RERUN_1V.EXE 6 C:", "RERUN_2V.EXE 6 C:", "RERUN_3V.EXE 6 C:"};
        if (!realEsc) tails.push_back("RERUN_5V.EXE 6 C:");
        EXPECT_EQ(rig.RunTails(), tails);
        EXPECT_TRUE(replayed);
        EXPECT_EQ(lastExit, realEsc ? 1 : 0);
    }
}
