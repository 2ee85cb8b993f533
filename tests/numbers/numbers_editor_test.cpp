// The numbers game's level editor run inside a numbers program with typed keys: its opening
// state, the tile keys and C, placing and removing, saving, exchanging levels of the file and
// the exchanges it refuses, the level chooser, and a saved level loaded by the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "games/balloon/frame/editor_frame.h"
#include "games/numbers/numbers_board.h"
#include "games/numbers/numbers_editor.h"
#include "games/numbers/numbers_game.h"
#include "games/numbers/numbers_state.h"
#include "platform/audio_events.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "tests/support/dialog_test_util.h"
#include "tests/support/game_runs.h"
#include "tests/support/level_files.h"
#include "tests/support/numbers_fixture.h"
#include "tests/support/test_support.h"

using namespace numbers;
using numbers_fixture::Bytes;
using numbers_fixture::NumbersLevel;
using dialog_test::TypeLater;

namespace {

namespace fs = std::filesystem;

// A level that tells its number: its digits' level tiles in the bottom row, from column 1.
Bytes NumberedLevel(int n) { return NumbersLevel({std::to_string(n) + "=" + std::to_string(n)}); }

Bytes NumberedLevelFile(int records) { return vpc::test::LevelFileOf(records, NumberedLevel); }

Bytes RecordOf(const Bytes& file, int level) { return vpc::test::LevelRecordOf(file, level, 225); }

// Runs body in a numbers program started on a copy of the package whose LEVEL.NUM is the file
// given, with the game's data loaded as at start-up.
void InNumbersProgram(const Bytes& levelFile, const std::function<void()>& body) {
    vpc::test::TestMachine tm;
    const std::string temp = vpc::test::MakeTempDir("numbers-editor");
    const std::string dir = vpc::test::CopyPackage(vpc::test::PackageDir(), temp);
    vpc::test::WriteHostFile(dir + "/LEVEL.NUM", levelFile);
    vpc::MapDrive(tm.m, 'C', dir);
    tm.m.maxNs = tm.m.now + 3600ull * vpc::kNsPerSec;  // a test that waits for a key it never gets ends
    const int code = vpc::test::RunInVgaProgram([&] {
        gameframe::Frame().form = &NumbersVgaForm();
        NumbersLoadGameData();
        body();
        gameframe::FreeGameData();
    });
    EXPECT_EQ(code, 0) << "the program did not end normally (124: it waited for a key)";
    fs::remove_all(temp);
}

// One editor session from the title menu's item: the keys 300 ms apart, then Esc to leave.
void Edit(std::vector<std::string> keys) {
    keys.push_back("Esc");
    TypeLater(keys, 300);
    NumbersLevelEditor();
}

Bytes StoredFile() { return vpc::test::OpenLevelFileBytes(); }

Bytes BoardRecord() {
    Bytes b;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c) b.push_back(LevelCell(r, c));
    return b;
}

uint8_t Pixel(int x, int y) { return vpc::Pc().vga[static_cast<size_t>(320 * y + x)]; }

// Whether the cell on screen shows the tile's image.
bool CellShows(int column, int row, uint8_t code) {
    const TileImage& image = Game().tileImages[code];
    for (int y = 0; y < kTilePixels; ++y)
        for (int x = 0; x < kTilePixels; ++x)
            if (Pixel(25 + 11 * (column - 1) + x, 17 + 11 * row + y) != image[static_cast<size_t>(4 + 11 * y + x)]) return false;
    return true;
}

int LegendRowInk(int y) {
    int n = 0;
    for (int yy = y; yy < y + 16; ++yy)
        for (int x = 200; x <= 315; ++x) n += Pixel(x, yy) != 64;
    return n;
}

std::vector<std::string> Times(int n, const std::string& key) { return std::vector<std::string>(static_cast<size_t>(n), key); }

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace

TEST(NumbersEditor, OpensOnLevel1WithTile22AndWritesNothingOnEsc) {
    InNumbersProgram(NumberedLevelFile(60), [] {
        Game().GameLevel = 9;
        Edit({});
        EXPECT_EQ(Game().GameLevel, 1);
        EXPECT_EQ(NumbersEditor().selectedTile, 22);
        EXPECT_EQ(Game().tileColumn, 1);
        EXPECT_EQ(Game().tileRow, 1);
        EXPECT_EQ(BoardRecord(), NumberedLevel(1));
        EXPECT_TRUE(CellShows(1, 15, LevelTileFor('1')));
        EXPECT_TRUE(CellShows(2, 15, LevelTileFor('=')));
        EXPECT_TRUE(CellShows(1, 1, 0)) << "the flickering cursor cell was left black";
        for (int y : {10, 26, 42, 58, 74, 90, 106, 122}) EXPECT_GT(LegendRowInk(y), 200) << "legend row " << y;
        const auto& dac = vpc::Pc().dac;
        EXPECT_TRUE(std::all_of(dac.begin(), dac.end(), [](uint8_t v) { return v == 0; })) << "faded out";
        EXPECT_EQ(StoredFile(), NumberedLevelFile(60));
    });
}

TEST(NumbersEditor, TileKeysAndCSelectTilesAndExtendedKeysSelectNone) {
    InNumbersProgram(NumberedLevelFile(60), [] {
        const std::vector<std::pair<std::string, uint8_t>> cases = {
            {"0", 22}, {"9", 31}, {"+", 32}, {"-", 33}, {"*", 34}, {"/", 35}, {"<", 36},
            {">", 37}, {"=", 38}, {"(", 39}, {")", 40}, {"#", 41},
        };
        for (const auto& [key, tile] : cases) {
            Edit({key});
            EXPECT_EQ(NumbersEditor().selectedTile, tile) << key;
        }
        // Alt+B comes as 0 and scan code 48, the character "0": it selects nothing.
        Edit({"5", "Alt+B"});
        EXPECT_EQ(NumbersEditor().selectedTile, 27);
        Edit({"#", "c"});
        EXPECT_EQ(NumbersEditor().selectedTile, 22) << "after 41 comes 22";
        Edit({"9", "c"});
        EXPECT_EQ(NumbersEditor().selectedTile, 32);
        Edit(Times(20, "C"));
        EXPECT_EQ(NumbersEditor().selectedTile, 22) << "twenty presses come round";
        EXPECT_EQ(StoredFile(), NumberedLevelFile(60));
    });
}

TEST(NumbersEditor, ArrowsMoveTheCursorAndSpaceRNAndSChangeTheLevel) {
    InNumbersProgram(NumberedLevelFile(60), [] {
        // Up and Left at the corner stay; the letters K, M, H and P are no arrows.
        Edit({"Up", "Left", "K", "M", "H", "P", "Right", "Right", "Down", "7", "Space", "Right", "+", "Space", "Right"});
        EXPECT_EQ(Game().tileColumn, 5);
        EXPECT_EQ(Game().tileRow, 2);
        EXPECT_EQ(LevelCell(2, 3), LevelTileFor('7'));
        EXPECT_EQ(LevelCell(2, 4), LevelTileFor('+'));
        EXPECT_EQ(LevelCell(2, 2), 0);
        EXPECT_TRUE(CellShows(3, 2, LevelTileFor('7')));
        EXPECT_TRUE(CellShows(4, 2, LevelTileFor('+'))) << "the cell the cursor left shows its tile again";
        EXPECT_EQ(StoredFile(), NumberedLevelFile(60)) << "nothing saved";

        // The cursor stops at the bottom-right corner; R removes, S writes record 1 exactly.
        Edit(Join({{"7", "Space"}, Times(16, "Right"), Times(16, "Down"), {"r", "Left", "Space", "s"}}));
        EXPECT_EQ(Game().tileColumn, 14);
        EXPECT_EQ(Game().tileRow, 15);
        Bytes expected = NumberedLevelFile(60);
        const Bytes written = RecordOf(StoredFile(), 1);
        EXPECT_EQ(written[0], LevelTileFor('7')) << "placed at (1, 1)";
        EXPECT_EQ(written[224], 0) << "removed at (15, 15)";
        EXPECT_EQ(written[223], LevelTileFor('7'));
        std::copy(written.begin(), written.end(), expected.begin());
        EXPECT_EQ(StoredFile(), expected) << "only record 1 written";

        // N empties the board; unsaved it changes nothing, saved it writes an empty record.
        Edit({"n"});
        EXPECT_EQ(StoredFile(), expected);
        Edit({"N", "S"});
        std::fill(expected.begin(), expected.begin() + 225, 0);
        EXPECT_EQ(StoredFile(), expected);
        EXPECT_TRUE(CellShows(1, 15, 0));
    });
}

TEST(NumbersEditor, EExchangesTheBoardWithLevel1To99OfTheFile) {
    InNumbersProgram(NumberedLevelFile(99), [] {
        // Level 3, one tile added, exchanged with level 7 without saving.
        Edit({"l", "Right", "Right", "Esc", "Right", "9", "Space", "e", "7", "Enter"});
        EXPECT_EQ(Game().GameLevel, 3);
        Bytes edited = NumberedLevel(3);
        edited[1] = LevelTileFor('9');
        Bytes expected = NumberedLevelFile(99);
        std::copy(edited.begin(), edited.end(), expected.begin() + 6 * 225);
        const Bytes seven = NumberedLevel(7);
        std::copy(seven.begin(), seven.end(), expected.begin() + 2 * 225);
        EXPECT_EQ(StoredFile(), expected);
        EXPECT_EQ(BoardRecord(), seven) << "level 7's old board is the current level";
        EXPECT_TRUE(CellShows(1, 15, LevelTileFor('7')));

        // 0, nothing, and letters write nothing.
        for (const std::vector<std::string>& answer :
             std::vector<std::vector<std::string>>{{"0", "Enter"}, {"a", "b", "Enter"}, {"Enter"}, {"9", "x", "Enter"}}) {
            Edit(Join({{"e"}, answer}));
            EXPECT_EQ(StoredFile(), expected);
        }
    });
}

TEST(NumbersEditor, AnExchangeWithARecordPastTheFilesEndWritesNothing) {
    InNumbersProgram(NumberedLevelFile(5), [] {
        Edit({"e", "9", "Enter"});
        EXPECT_EQ(StoredFile(), NumberedLevelFile(5)) << "record 9 lies past the end";
        Edit({"l", "Left", "Esc", "e", "2", "Enter"});
        EXPECT_EQ(Game().GameLevel, 50);
        EXPECT_EQ(StoredFile(), NumberedLevelFile(5)) << "the current record lies past the end";
    });
}

TEST(NumbersEditor, TheChooserWrapsAtTheLevelLimitAndSavingPastTheEndLeavesEmptyLevels) {
    InNumbersProgram(NumberedLevelFile(5), [] {
        // K and M (the arrows' scan codes) step the chooser too.
        Edit({"L", "Left", "Esc"});
        EXPECT_EQ(Game().GameLevel, 50);
        Edit({"L", "Left", "M", "M", "M", "K", "Esc"});
        EXPECT_EQ(Game().GameLevel, 2);
        EXPECT_EQ(BoardRecord(), NumberedLevel(2));
        Edit({"L", "Left", "Esc", "N", "4", "Space", "s"});
        const Bytes file = StoredFile();
        ASSERT_EQ(file.size(), 50u * 225u);
        EXPECT_EQ(RecordOf(file, 5), NumberedLevel(5));
        for (int level = 6; level < 50; ++level) EXPECT_EQ(RecordOf(file, level), Bytes(225, 0)) << level;
        Bytes saved(225, 0);
        saved[0] = LevelTileFor('4');
        EXPECT_EQ(RecordOf(file, 50), saved);

        // The game loads the saved level.
        Game().GameLevel = 50;
        NumbersLoadLevel();
        EXPECT_EQ(Game().levelTileCount, 1);
        EXPECT_EQ(RowText(1)[0], '4');
    });
}

// Counts the speaker's tones: the editor sounds only its bell.
struct BellCounter : vpc::AudioSink {
    int tones = 0;
    void Push(const vpc::AudioEvent& e) override { tones += e.type == vpc::AudioEvent::Type::SpeakerTone && e.hz != 0; }
    void AdvanceTo(uint64_t) override {}
};

// A save or an exchange that the disk refuses (full, read-only) writes nothing and is told as a
// refusal, with the bell; the same keys on a sound disk ring nothing.
TEST(NumbersEditor, ASaveOrExchangeTheDiskRefusesRingsTheBell) {
    for (int error : {0, ENOSPC, EROFS}) {
        for (const std::vector<std::string>& keys : std::vector<std::vector<std::string>>{{"7", "Space", "S"}, {"e", "7", "Enter"}}) {
            InNumbersProgram(NumberedLevelFile(20), [&] {
                BellCounter bell;
                vpc::Pc().audio = &bell;
                if (error != 0) vpc::Pc().dos.writeFault = vpc::HostWriteFault{error, 0};
                Edit(keys);
                vpc::Pc().dos.writeFault = vpc::HostWriteFault{};
                vpc::Pc().audio = nullptr;
                if (error != 0) EXPECT_EQ(StoredFile(), NumberedLevelFile(20)) << error << " " << keys.front();
                else EXPECT_NE(StoredFile(), NumberedLevelFile(20)) << keys.front();
                EXPECT_EQ(bell.tones > 0, error != 0) << error << " " << keys.front();
            });
        }
    }
}
