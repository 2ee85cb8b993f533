// The settings screen of the balloon and numbers games: the start level's wrap-around, the
// music and sound-effects switches, the row highlight and the value places on VGA and CGA, the
// shared setup picture's colours, and the balloon program run headless: the level chosen is
// where the game starts, music goes off and on again, and a game without sound effects is
// silent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "games/balloon/frame/settings_screen.h"
#include "games/balloon/frame/title_menu.h"
#include "tests/frame/balloon_screens_support.h"

using namespace gameframe;
using namespace balloon_screens;

namespace {

TEST(BalloonSettings, TheStartLevelStepsWithinOneToTheLimitAndWraps) {
    struct Case {
        int level, limit, step, expected;
    };
    // The level stays within 1..limit and never becomes 0: 255 + 1 gives 1 even though 255 is the
    // largest value of a byte. With a limit of 1 both directions lead back to 1.
    for (const Case& c : {Case{99, 99, 1, 1}, Case{1, 99, -1, 99}, Case{1, 120, -1, 120}, Case{255, 255, 1, 1},
                          Case{1, 255, -1, 255}, Case{50, 99, 1, 51}, Case{2, 99, -1, 1}, Case{1, 1, 1, 1},
                          Case{1, 1, -1, 1}, Case{100, 120, -1, 99}}) {
        EXPECT_EQ(StepStartLevel(c.level, c.limit, c.step), c.expected)
            << c.level << (c.step > 0 ? " + 1" : " - 1") << " within 1.." << c.limit;
    }
}

TEST(BalloonSettings, ArrowKeysChangeTheCurrentRowAndMoveBetweenRows) {
    struct Case {
        const char* what;
        int level, limit;
        std::vector<std::string> keys;  // Esc follows
        int expectedLevel;
        bool music, effects;
    };
    // Rows are numbered 1 for the level, 2 for music and 3 for effects. In the row with P and H,
    // two P lead to row 3, Left turns the effects off, H goes back to row 2 and Right turns the
    // music off. An odd number of presses on a switch changes it; an even number restores it.
    const std::vector<Case> cases = {
        {"Right at the limit wraps to 1", 99, 99, {"Right"}, 1, true, true},
        {"Left at 1 wraps to the limit", 1, 99, {"Left"}, 99, true, true},
        {"a limit raised to the level file", 1, 120, {"Left"}, 120, true, true},
        {"the highest limit wraps to 1", 255, 255, {"Right"}, 1, true, true},
        {"M and K act as Right and Left", 5, 99, {"M", "M", "K"}, 6, true, true},
        {"Down from row 3 comes back to row 1", 5, 99, {"Down", "Down", "Down", "Right"}, 6, true, true},
        {"Up from row 1 goes to row 3", 5, 99, {"Up", "Right"}, 5, true, false},
        {"the music switch toggles with either arrow", 5, 99, {"Down", "Right", "Right", "Left"}, 5, false, true},
        {"P and H act as Down and Up", 5, 99, {"P", "P", "Left", "H", "Right"}, 5, false, false},
        {"other keys change nothing", 5, 99, {"x", "Enter", "Space", "Tab", "Home", "Alt+M", "1"}, 5, true, true},
    };
    for (const Case& c : cases) {
        InBalloonProgram([&](const std::string&) {
            GameSettings& s = Settings();
            s.StartLevel = c.level;
            s.LevelLimit = c.limit;
            std::vector<std::string> keys = c.keys;
            keys.push_back("Esc");
            // The keys are arranged beforehand because SettingsScreen returns only once it is left
            // with Esc.
            dialog_test::TypeLater(keys, 100);
            SettingsScreen();
            EXPECT_EQ(s.StartLevel, c.expectedLevel) << c.what;
            EXPECT_EQ(s.MusicOn, c.music) << c.what;
            EXPECT_EQ(s.SoundEffectsOn, c.effects) << c.what;
            // An empty keyboard shows that the screen took every key and ended on the Esc, not
            // earlier.
            EXPECT_FALSE(vpc::KeyPressed()) << c.what;
        });
    }
}

// Compares the box with the setup picture, over which `ink` (a colour, or -1 for none) has been
// drawn; returns the number of pixels that differ.
int DifferencesFromPicture(const Bytes& picture, int x1, int y1, int x2, int y2,
                           const std::function<int(int, int)>& ink) {
    int differ = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const int drawn = ink(x, y);
            // The picture file has 4 bytes ahead of its 320 by 200 pixels, one byte each, which
            // makes the 64004 bytes the tests ask for before they index it.
            const int expected = drawn >= 0 ? drawn : picture[static_cast<size_t>(4 + 320 * y + x)];
            differ += dialog_test::VgaPixel(x, y) != expected;
        }
    }
    return differ;
}

TEST(BalloonSettings, TheValuePlacesShowTheNewValueAndNothingOfTheOldOne) {
    const Bytes picture = vpc::test::PackageFile("SETUP.PIC");
    const Bytes font = vpc::test::PackageFile("WORDKID.BIN");
    ASSERT_EQ(picture.size(), 64004u);
    struct Case {
        int level, limit;
        std::vector<std::string> keys;
        const char* shown;
        bool music, effects;
    };
    // The level cases change the number of digits: 100 to 99 loses one, 120 to 1 loses two and 9
    // to 10 gains one. The last case leaves the level at 7 and reaches the switches from below,
    // row 3 first and then row 2.
    for (const Case& c : {Case{100, 120, {"Left"}, "99", true, true}, Case{120, 120, {"Right"}, "1", true, true},
                          Case{9, 120, {"Right", "Down", "Right"}, "10", false, true},
                          Case{7, 99, {"Up", "Left", "Up", "Right"}, "7", false, false}}) {
        InBalloonProgram([&](const std::string&) {
            Settings().StartLevel = c.level;
            Settings().LevelLimit = c.limit;
            std::vector<std::string> keys = c.keys;
            keys.push_back("Esc");
            dialog_test::TypeLater(keys, 100);
            SettingsScreen();
            const std::string shown = c.shown;
            // Three digits of 8 pixels fit into the 25 columns from 125 to 149, so a pixel left
            // over from a longer number falls inside the box and counts as a difference.
            EXPECT_EQ(DifferencesFromPicture(picture, 125, 65, 149, 80,
                                             [&](int x, int y) { return TextInkAt(shown, 125, 68, x, y) ? 15 : -1; }),
                      0)
                << "row 1 shows exactly " << shown;
            // Builds the expected picture of a switch: glyph 13 for on, 14 for off, 16 by 15
            // pixels, with a new colour every two rows from 136 to 143. The returned function
            // holds top and on by value because it is used after this call has ended.
            const auto switchGlyph = [&](int top, bool on) {
                return [&font, top, on](int x, int y) {
                    const int column = x - 125, row = y - top;
                    // The box is wider and one row taller than the glyph. Outside the glyph the
                    // answer is -1, so the setup picture must show through there.
                    if (column < 0 || column >= 16 || row < 0 || row >= 15) return -1;
                    return GlyphInk(font, on ? 13 : 14, column, row) ? 136 + row / 2 : -1;
                };
            };
            EXPECT_EQ(DifferencesFromPicture(picture, 125, 81, 149, 96, switchGlyph(81, c.music)), 0) << "music";
            EXPECT_EQ(DifferencesFromPicture(picture, 125, 97, 149, 112, switchGlyph(97, c.effects)), 0) << "effects";
        });
    }
}

TEST(BalloonSettings, OnlyTheCurrentRowsCaptionsAreHighlighted) {
    struct Case {
        std::vector<std::string> keys;
        int current;
    };
    // Three Downs visit every row and return to the first, so each row that was left has to have
    // its normal colours back. The case without keys checks the row the screen opens on.
    for (const Case& c : {Case{{}, 1}, Case{{"Down"}, 2}, Case{{"Up"}, 3}, Case{{"Down", "Down", "Down"}, 1}}) {
        InBalloonProgram([&](const std::string&) {
            std::vector<std::string> keys = c.keys;
            keys.push_back("Esc");
            dialog_test::TypeLater(keys, 100);
            SettingsScreen();
            for (int row = 1; row <= 3; ++row) {
                // The caption rows start at y = 64, 80 and 96. Each caption state has its own
                // range of eight colours, 88..95 when highlighted and 192..199 otherwise, so
                // counting the pixels of both ranges tells the states apart.
                const int y = 48 + 16 * row;
                const int highlighted = dialog_test::CountVga(30, y, 74, y + 14, 88, 95);
                const int normal = dialog_test::CountVga(30, y, 74, y + 14, 192, 199);
                EXPECT_EQ(highlighted > 0, row == c.current) << "row " << row;
                EXPECT_EQ(normal > 0, row != c.current) << "row " << row;
                // The box is moved by one pixel right and down, the way the shadow lies behind the
                // letters.
                EXPECT_GT(dialog_test::CountVga(31, y + 1, 75, y + 15, kGlyphShadowColour, kGlyphShadowColour), 0)
                    << "captions are shadowed";
            }
        });
    }
}

TEST(BalloonSettings, TheCgaScreenFramesTheCurrentRowAndRepaintsItsValues) {
    InBalloonProgram(
        [&](const std::string&) {
            Settings().StartLevel = 100;
            Settings().LevelLimit = 120;
            // Left takes 100 to 99, Down moves the mark to the music row and Right switches the
            // music off. One run thus covers a value that gets shorter, a mark that moves and a
            // switch that changes.
            dialog_test::TypeLater({"Left", "Down", "Right", "Esc"}, 100);
            CgaSettingsScreen();
            EXPECT_EQ(Settings().StartLevel, 99);
            EXPECT_FALSE(Settings().MusicOn);
            int differ = 0;
            // The box reaches to x = 160, so it contains the place from 146 to 153 where the third
            // digit stood. Expected is 1 under the ink of 99 and 0 elsewhere.
            for (int y = 60; y <= 75; ++y)
                for (int x = 130; x <= 160; ++x) differ += dialog_test::CgaPixel(x, y) != (TextInkAt("99", 130, 60, x, y) ? 1 : 0);
            EXPECT_EQ(differ, 0) << "99 and nothing of the third digit of 100";
            // the mark: a ridge frame round row 2's caption, none round row 1's left edge
            EXPECT_EQ(dialog_test::CgaPixel(20, 74), 1) << "row 2's frame";
            EXPECT_EQ(dialog_test::CgaPixel(20, 62), 0) << "row 1's frame is erased";
            EXPECT_EQ(dialog_test::CgaPixel(100, 96), 1);
        },
        nullptr, "CGA");
}

// --- the shared setup picture ----------------------------------------------------------------

TEST(BalloonSettings, TheSetupPictureReadsTheSameUnderEveryPaletteThatShowsIt) {
    const Bytes picture = vpc::test::PackageFile("SETUP.PIC");
    ASSERT_EQ(picture.size(), 64004u);
    // Only the palette entries that occur in the picture need to agree; the games are free to
    // differ in the others. The 4 bytes before the pixels are left out, as they are no colours.
    std::set<uint8_t> used(picture.begin() + 4, picture.end());
    const Bytes balloon = vpc::test::PackageFile("PALETTE1.KID");
    ASSERT_EQ(balloon.size(), 768u);
    // the other games' palettes, as far as the package holds them already
    std::vector<std::pair<std::string, Bytes>> others;
    for (const char* name : {"pilado4.plt", "PALETTE1.NUM", "Palette1.BAL"}) {
        const Bytes p = vpc::test::PackageFile(name);
        // A palette is 256 entries of three bytes. A file of another size is passed over, and the
        // check below demands that at least one palette is left to compare.
        if (p.size() == 768) others.push_back({name, p});
    }
    const Bytes diamondTitle = vpc::test::PackageFile("T3.DAT");
    if (diamondTitle.size() >= 768) others.push_back({"T3.DAT", Bytes(diamondTitle.begin(), diamondTitle.begin() + 768)});
    ASSERT_FALSE(others.empty()) << "pilado4.plt shows the picture in the shooting and blast games";
    for (const auto& [name, palette] : others) {
        for (uint8_t i : used)
            EXPECT_EQ(vpc::test::ShownColour(palette, i), vpc::test::ShownColour(balloon, i)) << "entry " << int(i) << " in " << name;
    }

    // the panel under the captions and values is one flat colour, so the value patch fits
    // every value place of every game, and it stands apart from the captions' colours
    const uint8_t face = picture[4 + 320 * 56 + 20];
    // Every pixel from (16, 56) to (158, 184) must equal the one taken at (20, 56), since a patch
    // of a single colour can cover an old value without a visible edge only on a flat ground.
    int differ = 0;
    for (int y = 56; y <= 184; ++y)
        for (int x = 16; x <= 158; ++x) differ += picture[static_cast<size_t>(4 + 320 * y + x)] != face;
    EXPECT_EQ(differ, 0);
    // Brightness is the plain sum of the entry's three components. It is compared for 15, the
    // level's digits, and for the first colour of the highlighted captions, the switch glyphs and
    // the normal captions.
    const auto brightness = [&](int index) {
        return balloon[static_cast<size_t>(3 * index)] + balloon[static_cast<size_t>(3 * index + 1)] +
               balloon[static_cast<size_t>(3 * index + 2)];
    };
    for (int caption : {15, 88, 136, 192}) EXPECT_GE(std::abs(brightness(caption) - brightness(face)), 40) << caption;
}

// --- the program ---------------------------------------------------------------------------------

TEST(BalloonSettingsProgram, TheLevelChosenIsWhereTheNextGameStarts) {
    // The hidden sequence offers every one of the 120 records; Left from 1 gives 120, and 21
    // more give 99, which leaves no third digit behind. The game lost at once on level 99
    // enters the top ten with that level.
    std::string keys = "40 z\n42 q\n44 x\n80 Tab\n82 Tab\n84 Enter\n";
    // The Lefts come two ticks apart, from 120 to 162. The first screenshot at tick 121 therefore
    // sees one step and shows 120, and the one at 170 sees all 22, before Esc at 175 leaves the
    // screen.
    for (int i = 0; i < 22; ++i) keys += std::to_string(120 + 2 * i) + " Left\n";
    // Two Tabs led from item 1 to the settings, so two Ups lead back to play. Backspace comes
    // before the name is typed, and the last three keys leave the program through the menu.
    keys +=
        "175 Esc\n"
        "210 Up\n212 Up\n214 Enter\n"  // play
        "1700 Backspace\n1800 Z\n1805 E\n1810 D\n1820 Enter\n"
        "2000 Up\n2020 Enter\n2040 Enter\n";
    // The unlock option names the same letters that the key script types at ticks 40 to 44. The
    // level file is replaced by 120 equal records, so the limit becomes 120 whichever level is
    // looked at.
    const vpc::test::PackageRun run =
        RunBalloonProgram("settings-level", keys,
                          {{"LEVEL.KID", balloon_fixture::Repeat(balloon_fixture::FullWellLevel(), 120)},
                           {"TopTen.KID", Bytes(230, 0)}},
                          "--unlock ZQX --max-ticks 5000 --screenshot 121:@/first.png --screenshot 170:@/last.png");
    EXPECT_EQ(run.exitCode, 0);
    const Bytes table = vpc::test::ReadHostBytes(run.dir + "/TopTen.KID");
    ASSERT_EQ(table.size(), 230u);
    EXPECT_EQ(table[0], 99) << "the game started on level 99";
    // In the first entry, byte 0 is the level, byte 7 the length of the name, and the name itself
    // starts at byte 8.
    EXPECT_EQ(std::string(table.begin() + 8, table.begin() + 8 + table[7]), "ZED");

    const Bytes palette = vpc::test::PackageFile("PALETTE1.KID");
    const Bytes picture = vpc::test::PackageFile("SETUP.PIC");
    for (const auto& [file, text] : {std::pair{"first.png", "120"}, std::pair{"last.png", "99"}}) {
        const vpc::test::Screenshot shot = vpc::test::ReadScreenshot(run.temp + "/" + file);
        int differ = 0;
        for (int y = 65; y <= 80; ++y) {
            for (int x = 125; x <= 149; ++x) {
                // The screenshot holds colours, not palette indexes, so the expected index is put
                // through the balloon palette before the two are compared.
                const int index = TextInkAt(text, 125, 68, x, y) ? 15 : picture[static_cast<size_t>(4 + 320 * y + x)];
                differ += shot.at(x, y) != vpc::test::ShownColour(palette, index);
            }
        }
        EXPECT_EQ(differ, 0) << file << " shows exactly " << text;
    }
    std::filesystem::remove_all(run.temp);
}

TEST(BalloonSettingsProgram, MusicStopsAndStartsAgainAndSoundEffectsOffSilenceTheGame) {
    // The title song plays; the music switch turns it off at tick 85 and on again at 140.
    {
        // Two Tabs and Enter open the settings, and Down reaches the music row. After Esc two more
        // Tabs go from item 3 to item 5, where two Enters quit, so this run ends by itself well
        // before tick 1000.
        const vpc::test::PackageRun run = RunBalloonProgram("settings-music",
                                                 "30 Tab\n35 Tab\n40 Enter\n80 Down\n85 Right\n140 Right\n200 Esc\n"
                                                 "230 Tab\n235 Tab\n240 Enter\n260 Enter\n",
                                                 {}, "--max-ticks 1000 --audio @/sound.wav");
        EXPECT_EQ(run.exitCode, 0);
        const Bytes wav = vpc::test::ReadHostBytes(run.temp + "/sound.wav");
        EXPECT_GT(PeakBetweenTicks(wav, 15, 80), 1000) << "the title song";
        // The window opens 20 ticks after the switch, which gives the last note time to fade, and
        // closes before the music returns at 140. The limit is low but not 0, so a faint remainder
        // is tolerated.
        EXPECT_LT(PeakBetweenTicks(wav, 105, 138), 300) << "music off";
        EXPECT_GT(PeakBetweenTicks(wav, 145, 195), 1000) << "music on again";
        std::filesystem::remove_all(run.temp);
    }
    // With the music off, the only sound of a game's first seconds is the level-start voice,
    // which the sound-effects switch silences.
    for (bool effects : {true, false}) {
        std::string keys = "30 Tab\n35 Tab\n40 Enter\n80 Down\n85 Right\n";
        // One more Down leads from the music row to the effects row. Both keys come before the Esc
        // at 110, so the two runs differ in this one setting.
        if (!effects) keys += "90 Down\n95 Right\n";
        keys += "110 Esc\n140 Up\n145 Up\n150 Enter\n";
        // This run has no quit keys and is ended by the limit of 300 ticks with the game still
        // going.
        const vpc::test::PackageRun run = RunBalloonProgram(effects ? "settings-effects-on" : "settings-effects-off", keys, {},
                                                 "--max-ticks 300 --audio @/sound.wav");
        const Bytes wav = vpc::test::ReadHostBytes(run.temp + "/sound.wav");
        // A file with nothing after its 44-byte header would give a peak of 0, and the silent case
        // would then pass without having measured anything.
        ASSERT_GT(wav.size(), 44u);
        // Play is chosen at tick 150, so the window begins just after it and covers about 8
        // seconds, at some 55 ms a tick.
        const int peak = PeakBetweenTicks(wav, 155, 300);
        if (effects) EXPECT_GT(peak, 1000) << "the level-start voice";
        else EXPECT_LT(peak, 50) << "nothing plays";
        std::filesystem::remove_all(run.temp);
    }
}

}  // namespace
