// The menu's replay series runs RERUN_5V for the slot, after the other four games' replays: it
// replays the slot's shooting log to its end and ends with exit code 0, or with 1 at a real Esc.
#include <gtest/gtest.h>

#include <filesystem>

#include "menu/menu_state.h"
#include "programs/entries.h"
#include "programs/registry.h"
#include "tests/menu/menu_test_support.h"

using namespace menutest;

TEST(ShootingMenu, TheReplaySeriesRunsTheShootingReplayToItsEndOrToARealEsc) {
    for (bool realEsc : {false, true}) {
        SCOPED_TRACE(realEsc ? "a real Esc" : "no key");
        MenuRig rig("shooting-menu-replay");
        for (const auto& e : std::filesystem::directory_iterator(vpc::test::PackageDir())) {
            const std::string name = e.path().filename().string();
            if (e.is_regular_file() && !std::filesystem::exists(rig.dir + "/" + name)) std::filesystem::copy_file(e.path(), rig.dir + "/" + name);
        }
        // five descents of pattern 17; or ninety seconds of shot steps, cut short by Esc
        std::vector<uint8_t> log{250, 17};
        log.insert(log.end(), realEsc ? 9000 : 5, realEsc ? 100 : 101);
        vpc::test::WriteHostFile(rig.dir + "/T56.REC", log);
        rig.programs.push_back(Game(1));  // the slot choice looks for the first game
        for (int n = 1; n <= 4; ++n) rig.programs.push_back(Replay(n));
        rig.programs.push_back(programs::PackageProgram(programs::Rerun5VMain));
        const uint64_t choose = kMenuReady + 4, slot = choose + 30, done = slot + 1500;
        uint8_t lastExit = 99;
        bool replayed = false;
        for (uint64_t t = slot; t < done; t += 20)
            rig.At(t, [&](Machine& m) { replayed |= m.programStack.size() > 1 && m.programStack.back()->name.rfind("RERUN_5V", 0) == 0; });
        rig.At(done - 10, [&](Machine&) { lastExit = MenuState().LastExitCode; });
        std::string keys = std::to_string(kMenuReady) + " Up\n" + std::to_string(kMenuReady + 2) + " Up\n" +
                           std::to_string(choose) + " Enter\n" + std::to_string(slot) + " Up\n" + std::to_string(slot + 2) +
                           " Enter\n";
        if (realEsc) keys += std::to_string(slot + 500) + " Esc\n";
        keys += std::to_string(done) + " Down\n" + std::to_string(done + 2) + " Enter\n";
        rig.Keys(keys);
        EXPECT_EQ(rig.Run(), 1);
        EXPECT_EQ(rig.RunTails(), (std::vector<std::string>{"RERUN_1V.EXE 6 C:", "RERUN_2V.EXE 6 C:", "RERUN_3V.EXE 6 C:", "RERUN_4V.EXE 6 C:"}));
        EXPECT_TRUE(replayed);
        EXPECT_EQ(lastExit, realEsc ? 1 : 0);
    }
}
