// The menu program run headless: start-up with its song and title show, the items and their
// keys, a single game and back, the disk prompt of a missing game, exit.
#include <gtest/gtest.h>

#include <filesystem>

#include "menu/menu_state.h"
#include "programs/entries.h"
#include "tests/menu/menu_test_support.h"

using namespace menutest;

namespace {

// Drives the whole menu program with scripted keys and looks at the machine at chosen ticks. A
// test makes a rig, adds the programs that are to exist, sets probes and keys on one tick clock
// and calls Run, which comes back when the menu ends; the probes leave what they saw in locals
// that are checked afterwards. The scripts therefore finish by moving to item 8 and pressing
// Enter. The rig's constructor resets World(), so settings there must be made after the rig.
std::vector<uint8_t> PackagePalette() { return vpc::test::PackageFile("pilado4.plt"); }

// The four-iterator form of equal also compares lengths, so an empty or cut palette file gives
// false instead of matching a part.
bool DacIs(const Machine& m, const std::vector<uint8_t>& palette) {
    return std::equal(m.dac.begin(), m.dac.end(), palette.begin(), palette.end());
}

}  // namespace

TEST(MenuProgram, StartsWithItsSongRunsTheTitleShowThenShowsItsItems) {
    MenuRig rig("menu-start");
    rig.programs.push_back({"TITLE.EXE", programs::TitleMain});
    bool sawTitle = false, songDuringTitle = false, titleLit = false;
    // The timer vector tells whether a song is playing: it differs from the BIOS one saved by the
    // rig while the music driver is installed.
    rig.At(40, [&](Machine& m) {
        sawTitle = vpc::CurrentProgram().name == "TITLE.EXE";
        songDuringTitle = m.vectors[0x08] != World().biosTimer;
        titleLit = std::any_of(m.dac.begin(), m.dac.end(), [](uint8_t c) { return c != 0; });
    });
    // SelectedItem gives 0 for an unclear screen, so -1 stands for a probe that never ran.
    int selected = -1;
    uint8_t scanLines = 0;
    bool palette = false, songInMenu = false;
    std::string drive;
    // The title show takes five seconds, about 91 ticks, so by tick 170 it is over and the menu
    // has had time to zoom in.
    rig.At(170, [&](Machine& m) {
        selected = SelectedItem(m);
        scanLines = m.crtc[9];
        palette = DacIs(m, PackagePalette());
        songInMenu = m.vectors[0x08] != World().biosTimer;
        drive = MenuState().DataDrive;
    });
    // Up from item 1 wraps to item 8, the exit, so two keys end the run.
    rig.Keys("180 Up\n185 Enter\n");
    EXPECT_EQ(rig.Run(), 1);

    EXPECT_TRUE(sawTitle);
    EXPECT_TRUE(songDuringTitle) << "the title song goes on from the menu's driver while the title shows";
    EXPECT_TRUE(titleLit);
    EXPECT_EQ(selected, 1) << "all eight captions drawn, the first selected";
    EXPECT_EQ(scanLines, 1) << "the zoom-in ends on the normal two scan lines a row";
    EXPECT_TRUE(palette);
    EXPECT_TRUE(songInMenu);
    EXPECT_EQ(drive, "C:");

    // the song from TITLE.ADD, looped: sixteen distinct notes, then the first again
    const std::vector<KeyOn> ons = VoiceZeroKeyOns(rig.sink);
    ASSERT_GE(ons.size(), 17u);
    // Checks the test song itself: if two of its notes were alike, finding the first one again
    // would not prove that the song looped. KeyOn's equality leaves out the time, so a later
    // repeat compares equal.
    for (size_t i = 0; i < 16; ++i)
        for (size_t j = i + 1; j < 16; ++j) EXPECT_FALSE(ons[i] == ons[j]) << i << " " << j;
    EXPECT_EQ(ons[16], ons[0]);
    EXPECT_LT(ons[0].at, vpc::TicksToNs(3)) << "the song starts at once, before the title show";
}

// A cut TITLE.ADD: only the bytes read are played, and the driver's bound on the events of a tick
// keeps the machine for the title show, which ends after its five seconds as with the whole song.
TEST(MenuProgram, ACutTitleSongLeavesTheTitleShowItsFiveSeconds) {
    for (size_t cut : {size_t{300}, size_t{4001}}) {
        MenuRig rig("menu-cut-song");
        vpc::test::Bytes song = vpc::test::PackageFile("TITLE.ADD");
        // resize would pad a shorter file with zeros instead of cutting it, so the file must be
        // longer than the cut.
        ASSERT_GT(song.size(), cut);
        song.resize(cut);
        // Replaces the small song that the rig's constructor wrote, so it has to come after the
        // rig is made.
        vpc::test::WriteHostFile(rig.dir + "/TITLE.ADD", song);
        rig.programs.push_back({"TITLE.EXE", programs::TitleMain});
        // The two flags start at the values that fail, so a probe that never ran cannot pass for a
        // good result.
        bool titleAt40 = false, titleAt170 = true;
        rig.At(40, [&](Machine&) { titleAt40 = vpc::CurrentProgram().name == "TITLE.EXE"; });
        rig.At(170, [&](Machine&) { titleAt170 = vpc::CurrentProgram().name == "TITLE.EXE"; });
        rig.Keys("180 Up\n185 Enter\n");
        EXPECT_EQ(rig.Run(), 1) << cut;
        EXPECT_TRUE(titleAt40) << cut;
        EXPECT_FALSE(titleAt170) << cut << ": the title show is over by tick 170";
    }
}

TEST(MenuProgram, ItemKeysMoveTheSelectionWithWrapAndOnlyTheExitItemEnds) {
    struct Step {
        const char* key;
        int selected;
    };
    // The selection starts at item 1 and each number is the item expected after that key. P, M, H
    // and K have the character codes 80, 77, 72 and 75, which are the scan codes of Down, Right,
    // Up and Left, and they move the selection the same way. The last step must leave item 8
    // selected, because the script's closing Enter relies on it.
    const Step steps[] = {
        {"Down", 2}, {"Tab", 3},   {"Right", 4}, {"Up", 3}, {"Left", 2}, {"Left", 1}, {"Up", 8},
        {"Down", 1}, {"P", 2},     {"M", 3},     {"H", 2},  {"K", 1},    {"Esc", 1},  {"x", 1},
        {"Space", 1}, {"Left", 8}, {"Tab", 1},   {"End", 1}, {"Up", 8},
    };
    MenuRig rig("menu-keys");  // no title show registered: it is skipped
    std::string script;
    std::vector<int> seen(std::size(steps), -1);
    for (size_t i = 0; i < std::size(steps); ++i) {
        // Keys come four ticks apart and the probe looks two ticks after its key, so it sees the
        // result before the next key arrives.
        const uint64_t tick = kMenuReady + 4 * i;
        script += std::to_string(tick) + " " + steps[i].key + "\n";
        // The probe runs later, inside Run, so i is captured by value; seen is captured by
        // reference and keeps its size from here on.
        rig.At(tick + 2, [&seen, i](Machine& m) { seen[i] = SelectedItem(m); });
    }
    script += std::to_string(kMenuReady + 4 * std::size(steps)) + " Enter\n";
    rig.Keys(script);
    const int code = rig.Run();
    EXPECT_EQ(code, 1);
    for (size_t i = 0; i < std::size(steps); ++i) EXPECT_EQ(seen[i], steps[i].selected) << "after key " << i << " " << steps[i].key;
    // With 19 steps the Enter comes at tick 40 + 76 = 116, and the program must be over before
    // tick 126.
    EXPECT_LT(rig.tm.m.now, vpc::TicksToNs(kMenuReady + 4 * std::size(steps) + 10)) << "item 8 ends the menu at once";
}

TEST(MenuProgram, ASingleGameRunsAndTheMenuComesBackWithItsScreenAndItsSongFromTheStart) {
    MenuRig rig("menu-single");
    rig.programs.push_back(Game(1));
    // The fake game fills the screen with colour 7 and changes the scan lines, so the checks below
    // pass only if the menu restores both.
    World().scribble = true;
    World().typeKeyBeforeEnd = true;
    std::vector<uint8_t> screenAfter;
    uint8_t scanLines = 0;
    bool palette = false, songBack = false;
    uint8_t lastExit = 99;
    // Looks before the script's next key, four ticks later, while item 1 should still be selected.
    rig.At(kMenuReady + kAfterRun, [&](Machine& m) {
        screenAfter.assign(m.vga.begin(), m.vga.begin() + 64000);
        scanLines = m.crtc[9];
        palette = DacIs(m, PackagePalette());
        songBack = m.vectors[0x08] != World().biosTimer;
        lastExit = MenuState().LastExitCode;
    });
    rig.Keys(std::to_string(kMenuReady) + " Enter\n" + std::to_string(kMenuReady + kAfterRun + 4) + " Up\n" +
             std::to_string(kMenuReady + kAfterRun + 8) + " Enter\n");
    EXPECT_EQ(rig.Run(), 1);

    ASSERT_EQ(World().runs.size(), 1u);
    const FakeRun& run = World().runs[0];
    EXPECT_EQ(run.name, "BLOKAN1V.EXE");
    EXPECT_EQ(run.tail, "");
    EXPECT_TRUE(run.menuSongStopped) << "the title song is stopped before the game";
    EXPECT_TRUE(run.dacBlack) << "the menu fades out before the game";
    EXPECT_EQ(lastExit, 0);

    // Compares colour numbers in video memory, not visible colours: the DAC was black when the
    // game took its copy, so the palette has its own check.
    EXPECT_EQ(screenAfter, run.screenAtStart) << "the menu screen comes back as it was, item 1 selected";
    EXPECT_EQ(scanLines, 1);
    EXPECT_TRUE(palette);
    EXPECT_TRUE(songBack);

    const std::vector<KeyOn> ons = VoiceZeroKeyOns(rig.sink);
    // Finds the first note after the game's end; the reverse search below finds the last one
    // before its start.
    const auto after = std::find_if(ons.begin(), ons.end(), [&](const KeyOn& k) { return k.at > run.endedAt; });
    ASSERT_NE(after, ons.end());
    EXPECT_EQ(*after, ons[0]) << "the song starts again from its first note";
    const auto before = std::find_if(ons.rbegin(), ons.rend(), [&](const KeyOn& k) { return k.at < run.startedAt; });
    ASSERT_NE(before, ons.rend());
    ASSERT_GE(ons.size(), 16u);
    // After the sixteenth note the loop itself would go on with the first, and a restart could not
    // be told from a continued song.
    EXPECT_FALSE(*before == ons[15]) << "stopped mid-song, so going on would not have given the first note";
}

TEST(MenuProgram, AKeyTypedDuringAGameIsNotSeenByTheMenu) {
    MenuRig rig("menu-typeahead");
    rig.programs.push_back(Game(1));
    World().typeKeyBeforeEnd = true;  // a Down left in the keyboard ring
    // Had the menu taken the leftover Down, item 2 would be selected here, and the script's Up
    // would lead to item 1 instead of the exit.
    int selected = -1;
    rig.At(kMenuReady + kAfterRun, [&](Machine& m) { selected = SelectedItem(m); });
    rig.Keys(std::to_string(kMenuReady) + " Enter\n" + std::to_string(kMenuReady + kAfterRun + 4) + " Up\n" +
             std::to_string(kMenuReady + kAfterRun + 8) + " Enter\n");
    EXPECT_EQ(rig.Run(), 1);
    EXPECT_EQ(selected, 1);
}

TEST(MenuProgram, AMissingGameAsksForItsDiskWithTwoBeepsPerKeyAndEscGivesUpWithCode1) {
    MenuRig rig("menu-missing");
    // a host file of the name is no program of ours: it is never run, the disk is asked for
    vpc::test::WriteHostFile(rig.dir + "/BLOKAN2V.EXE", {'M', 'Z', 0, 0});
    // In ticks: Enter at 42, the look at the prompt at 52, a wrong key at 62 and Esc at 82. The
    // gaps keep the beeps of one key apart from those of the next.
    const uint64_t enter = kMenuReady + 2, prompt = enter + 10, typed = prompt + 10, esc = typed + 20;
    uint8_t ring0 = 0, ring2 = 0, fill = 0;
    int promptInk = 0;
    rig.At(prompt, [&](Machine& m) {
        // Offsets are 320 * y + x. The first two points lie on the box's frame, at rows 80 and 82;
        // the third, x = 230, is inside the box but right of the text area counted below, which
        // ends at x = 223.
        ring0 = m.vga[320 * 80 + 80];
        ring2 = m.vga[320 * 82 + 120];
        fill = m.vga[320 * 100 + 230];
        for (int y = 90; y < 105; ++y)
            for (int x = 96; x < 96 + 8 * 16; ++x)
                if (m.vga[static_cast<size_t>(320 * y + x)] > 48 && m.vga[static_cast<size_t>(320 * y + x)] <= 55) ++promptInk;
    });
    uint8_t lastExit = 0;
    int selected = -1;
    rig.At(esc + 10, [&](Machine& m) {
        lastExit = MenuState().LastExitCode;
        selected = SelectedItem(m);
    });
    // Down selects item 2 before the Enter; after Esc, two Ups go from 2 over 1 to 8.
    rig.Keys(std::to_string(kMenuReady) + " Down\n" + std::to_string(enter) + " Enter\n" + std::to_string(typed) +
             " a\n" + std::to_string(esc) + " Esc\n" + std::to_string(esc + 14) + " Up\n" + std::to_string(esc + 16) +
             " Up\n" + std::to_string(esc + 18) + " Enter\n");
    EXPECT_EQ(rig.Run(), 1);

    EXPECT_TRUE(World().runs.empty());
    EXPECT_EQ(ring0, 39);
    EXPECT_EQ(ring2, 32);
    EXPECT_EQ(fill, 48);
    EXPECT_GT(promptInk, 100) << "the DISK2 prompt's text";
    // The windows include their start and leave out their end, so the beeps that answer a key
    // count for that key. The wrong key brings two more because the game is still missing; Esc
    // brings none.
    EXPECT_EQ(CountBeeps(rig.sink, vpc::TicksToNs(enter), vpc::TicksToNs(typed)), 2u);
    EXPECT_EQ(CountBeeps(rig.sink, vpc::TicksToNs(typed), vpc::TicksToNs(esc)), 2u);
    EXPECT_EQ(CountBeeps(rig.sink, vpc::TicksToNs(esc)), 0u);
    EXPECT_EQ(lastExit, 1);
    EXPECT_EQ(selected, 2) << "the menu screen is painted again over the prompt";
}

TEST(MenuProgram, MissingOrShortMenuFilesDrawNothingStaleAndTheMenuGoesOn) {
    struct Case {
        const char* file;
        size_t keep;  // bytes left of the file
    };
    for (const Case c : {Case{"Menuv.cmp", 0}, Case{"Menuv.cmp", 600}, Case{"MENU.BIN", 0}, Case{"MENU.INX", 10},
                         Case{"pilado4.plt", 0}, Case{"TITLE.ADD", 0}}) {
        SCOPED_TRACE(std::string(c.file) + " cut to " + std::to_string(c.keep));
        MenuRig rig("menu-files");
        const std::string path = rig.dir + "/" + c.file;
        std::vector<uint8_t> bytes = vpc::test::ReadHostBytes(path);
        // The min keeps a file shorter than the wanted length from being padded with zeros.
        bytes.resize(std::min(bytes.size(), c.keep));
        if (c.keep == 0) std::filesystem::remove(path);
        else vpc::test::WriteHostFile(path, bytes);
        std::vector<uint8_t> screen;
        rig.At(kMenuReady, [&](Machine& m) { screen.assign(m.vga.begin(), m.vga.begin() + 64000); });
        rig.Keys(std::to_string(kMenuReady + 2) + " Up\n" + std::to_string(kMenuReady + 4) + " Enter\n");
        EXPECT_EQ(rig.Run(), 1);
        ASSERT_EQ(screen.size(), 64000u);
        const size_t blank = static_cast<size_t>(std::count(screen.begin(), screen.end(), 0));
        if (std::string(c.file) == "Menuv.cmp") {
            // only what the file's bytes gave and the captions; below them the screen stays cleared
            const size_t decoded = c.keep * 9;  // no stream gives more than 18 bytes for 2 and a flag bit
            // For 600 bytes kept the bound is 5400 pixels, so the check starts in row 16; with the
            // file removed it covers the whole screen.
            for (size_t i = decoded; i < 64000; ++i) {
                const int x = static_cast<int>(i % 320), y = static_cast<int>(i / 320);
                bool inCaption = false;
                for (int item = 1; item <= kMenuItems; ++item) {
                    const MenuItem& it = MenuItemAt(item);
                    // This box is a little larger than the one InkOfItem scans, 34 + spacing by 16
                    // pixels against 32 + spacing by 15, so a caption's edge is not taken for
                    // stale picture.
                    inCaption = inCaption || (x >= it.x && x <= it.x + 33 + it.spacing && y >= it.y && y <= it.y + 15);
                }
                if (!inCaption) {
                    ASSERT_EQ(screen[i], 0) << "at " << x << "," << y;
                }
            }
            // At most 5400 pixels can come from the cut picture, which leaves 2600 of the 8000
            // allowed for the captions.
            EXPECT_GT(blank, 56000u);
        } else {
            EXPECT_LT(blank, 1000u) << "the menu picture is there";
        }
    }
}
