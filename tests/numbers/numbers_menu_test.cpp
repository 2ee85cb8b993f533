// The menu runs the numbers game: its second item starts BLOKAN2V, whose title menu comes up
// over T2.DAT and is left with its quit question; the menu then takes over again.
#include <gtest/gtest.h>

#include <filesystem>

#include "menu/menu_state.h"
#include "programs/entries.h"
#include "programs/registry.h"
#include "tests/menu/menu_test_support.h"

using namespace menutest;

TEST(NumbersMenu, TheMenusSecondItemRunsTheNumbersGameAndTakesItsExitCode) {
    MenuRig rig("numbers-menu");
    for (const auto& e : std::filesystem::directory_iterator(vpc::test::PackageDir())) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && !std::filesystem::exists(rig.dir + "/" + name))
            std::filesystem::copy_file(e.path(), rig.dir + "/" + name);
    }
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
