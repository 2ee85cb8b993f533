// The balloon game's level editor: its opening state, painting and the cursor, the level
// chooser and the locked levels, saving with its refusals, exchanging levels of the file, the
// CGA forms of the frame, and a level saved in the editor played by the game itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "games/balloon/balloon_cga.h"
#include "games/balloon/balloon_display.h"
#include "games/balloon/balloon_editor.h"
#include "games/balloon/balloon_game.h"
#include "games/balloon/balloon_well.h"
#include "games/balloon/frame/editor_frame.h"
#include "host/keyscript.h"
#include "platform/audio_events.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "runtime/blit.h"
#include "runtime/glyph.h"
#include "tests/support/balloon_fixture.h"
#include "tests/support/game_runs.h"
#include "tests/support/level_files.h"
#include "tests/support/test_support.h"

using namespace balloon;
using namespace balloon_fixture;

namespace {

namespace fs = std::filesystem;

// A level that tells its number: a balloon whose column follows the number, a bottom row of
// blocks in an order that follows it, and a block in the top-left cell.
Bytes NumberedLevel(int n) {
    std::vector<std::string> rows(18, "............");
    const size_t c = static_cast<size_t>(n % 10);
    rows[12][c] = rows[12][c + 1] = rows[13][c] = rows[13][c + 1] = 'B';
    rows[0][0] = '1';
    rows[16] = ".1.2.3.4.5..";
    for (size_t i = 0; i < 12; ++i) rows[17][i] = "12345tTX"[(static_cast<size_t>(n) + i) % 8];
    return LevelRecord(rows);
}

Bytes NumberedLevelFile(int records) { return vpc::test::LevelFileOf(records, NumberedLevel); }

Bytes RecordOf(const Bytes& file, int level) { return vpc::test::LevelRecordOf(file, level, 216); }

// Counts the tones of the speaker: the editor's only sound is the bell.
struct BellCounter : vpc::AudioSink {
    int tones = 0;
    void Push(const vpc::AudioEvent& e) override { tones += e.type == vpc::AudioEvent::Type::SpeakerTone && e.hz != 0; }
    void AdvanceTo(uint64_t) override {}
};

struct EditorContext {
    std::string dir;
    BellCounter* bell;
};

// Runs body in a balloon program started on a copy of the package whose LEVEL.KID is the file
// given, with the game's data loaded as at start-up.
void InBalloonProgram(const Bytes& levelFile, const std::function<void(EditorContext&)>& body) {
    vpc::test::TestMachine tm;
    const std::string temp = vpc::test::MakeTempDir("balloon-editor");
    EditorContext context{vpc::test::CopyPackage(vpc::test::PackageDir(), temp), nullptr};
    vpc::test::WriteHostFile(context.dir + "/LEVEL.KID", levelFile);
    vpc::MapDrive(tm.m, 'C', context.dir);
    tm.m.maxNs = tm.m.now + 3600ull * vpc::kNsPerSec;  // a test that waits for a key it never gets ends
    BellCounter bell;
    context.bell = &bell;
    tm.m.audio = &bell;
    const int code = vpc::test::RunInVgaProgram([&] {
        gameframe::Frame().form = &BalloonVgaForm();
        BalloonLoadGameData();
        body(context);
        gameframe::FreeGameData();
    });
    tm.m.audio = nullptr;
    EXPECT_EQ(code, 0) << "the program did not end normally (124: it waited for a key)";
    fs::remove_all(temp);
}

// Keys of the script language typed 100 ms apart from now on; "pause" waits 1.5 s (a message
// stays for one second).
void TypeKeys(const std::vector<std::string>& keys) {
    uint64_t t = vpc::Pc().now;
    for (const std::string& key : keys) {
        if (key == "pause") {
            t += 1500'000'000ull;
            continue;
        }
        std::vector<uint8_t> makes, breaks;
        ASSERT_TRUE(vpc::KeyNameToScans(key, makes, breaks)) << key;
        t += 100'000'000ull;
        for (uint8_t c : makes) vpc::QueueScanCode(c, t += 1000);
        for (uint8_t c : breaks) vpc::QueueScanCode(c, t += 1000);
    }
}

std::vector<std::string> Times(int n, const std::string& key) { return std::vector<std::string>(static_cast<size_t>(n), key); }

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// One editor session from the title menu's item: the keys, once its screen has faded in
// (the chooser takes a key waiting behind another in its place), then Esc to leave.
void Edit(std::vector<std::string> keys) {
    keys.insert(keys.begin(), "pause");
    keys.push_back("Esc");
    TypeKeys(keys);
    BalloonLevelEditor();
}

Bytes StoredFile() { return vpc::test::OpenLevelFileBytes(); }

Bytes BoardRecord() {
    Bytes b;
    for (int r = 1; r <= kWellRows; ++r)
        for (int c = 1; c <= kWellColumns; ++c) b.push_back(Game().board[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    return b;
}

uint8_t BoardCell(int column, int row) { return Game().board[static_cast<size_t>(row)][static_cast<size_t>(column)]; }

uint8_t Pixel(int x, int y) { return vpc::Pc().vga[static_cast<size_t>(320 * y + x)]; }

// Whether the cell on screen shows the picture of the value.
bool CellShows(int column, int row, uint8_t value) {
    const CellPattern& p = Game().cellPatterns[value];
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (Pixel(58 + 10 * column + x, 2 + 10 * row + y) != p[static_cast<size_t>(y)][static_cast<size_t>(x)]) return false;
    return true;
}

// Whether the balloon's picture stands whole with its top-left cell here.
bool BalloonShownAt(int column, int row) {
    const auto& image = Game().balloonImage;
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x)
            if (Pixel(68 + 10 * (column - 1) + x, 12 + 10 * (row - 1) + y) != image[static_cast<size_t>(4 + 19 * y + x)]) return false;
    return true;
}

using Panel = std::vector<uint8_t>;

Panel LegendPanel() {
    Panel p;
    for (int y = 10; y <= 155; ++y)
        for (int x = 200; x <= 315; ++x) p.push_back(Pixel(x, y));
    return p;
}

// The legend panel as it looks with only this line in it.
Panel PanelWith(const gameframe::GlyphLine& line) {
    gameframe::EditorClearLegendPanel();
    gameframe::DrawGlyphRow(line);
    return LegendPanel();
}

// Records every look of the legend panel, tick by tick, while it is in place.
struct PanelWatch {
    std::vector<Panel> seen;
    vpc::Vector saved;
    PanelWatch() {
        saved = vpc::GetIntVec(0x1C);
        vpc::SetIntVec(0x1C, vpc::MakeVector([this](vpc::Regs&) {
            Panel p = LegendPanel();
            if (seen.empty() || seen.back() != p) seen.push_back(std::move(p));
        }));
    }
    ~PanelWatch() { vpc::SetIntVec(0x1C, saved); }
    bool Showed(const Panel& p) const { return std::find(seen.begin(), seen.end(), p) != seen.end(); }
};

// Ink of the legend row at y (pixels that are not the panel's colour).
int LegendRowInk(int y) {
    int n = 0;
    for (int yy = y; yy < y + 16; ++yy)
        for (int x = 200; x <= 315; ++x) n += Pixel(x, yy) != 64;
    return n;
}

}  // namespace

TEST(BalloonEditor, OpensOnLevel50ReadyToPaintAndFadesOutOnEsc) {
    InBalloonProgram(NumberedLevelFile(120), [](EditorContext&) {
        Game().GameLevel = 7;
        Edit({});
        const BalloonEditorState& s = EditorState();
        EXPECT_EQ(Game().GameLevel, 50);
        EXPECT_TRUE(gameframe::EditorFrame().editable);
        EXPECT_EQ(s.paintValue, 9);
        EXPECT_EQ(s.cursorColumn, 1);
        EXPECT_EQ(s.cursorRow, 1);
        EXPECT_EQ(BoardRecord(), NumberedLevel(50)) << "level 50 of the file on the board";
        EXPECT_EQ(Game().balloonColumn, 1);
        EXPECT_EQ(Game().balloonRow, 13);
        EXPECT_TRUE(BalloonShownAt(1, 13));
        EXPECT_TRUE(CellShows(12, 18, BoardCell(12, 18)));
        EXPECT_TRUE(CellShows(1, 1, 0)) << "the flickering cursor cell was left black";
        for (int y : {10, 26, 42, 58, 74, 90, 106, 122, 138}) EXPECT_GT(LegendRowInk(y), 0) << "legend row " << y;
        // the editor's screen stays in video memory, with the palette faded to black
        const auto& dac = vpc::Pc().dac;
        EXPECT_TRUE(std::all_of(dac.begin(), dac.end(), [](uint8_t v) { return v == 0; }));
        EXPECT_EQ(StoredFile(), NumberedLevelFile(120)) << "leaving writes nothing";
    });
}

TEST(BalloonEditor, CStepsThroughTheSixPaintBlocks) {
    InBalloonProgram(NumberedLevelFile(120), [](EditorContext&) {
        const uint8_t expected[] = {9, 10, 11, 12, 15, 16, 9, 10};
        for (int presses = 0; presses < 8; ++presses) {
            Edit(Times(presses, presses % 2 ? "c" : "C"));
            EXPECT_EQ(EditorState().paintValue, expected[presses]) << presses << " presses";
        }
    });
}

TEST(BalloonEditor, ArrowsMoveTheCursorWithinTheWellAndSpaceRAndNChangeCells) {
    InBalloonProgram(NumberedLevelFile(120), [](EditorContext&) {
        // Up and Left at the corner stay; the letters K and M are no arrows.
        Edit({"Up", "Left", "K", "M", "Right", "Right", "Right", "Down", "Down", "Space", "c", "Right", "Space", "Right"});
        EXPECT_EQ(EditorState().cursorColumn, 6);
        EXPECT_EQ(EditorState().cursorRow, 3);
        EXPECT_EQ(BoardCell(4, 3), 9);
        EXPECT_EQ(BoardCell(5, 3), 10);
        EXPECT_TRUE(CellShows(4, 3, 9));
        EXPECT_TRUE(CellShows(5, 3, 10)) << "the cell the cursor left shows its block again";
        EXPECT_EQ(StoredFile(), NumberedLevelFile(120)) << "nothing saved";

        // R removes a block; the cursor stops at the well's bottom-right corner.
        Edit(Join({Times(14, "Right"), Times(20, "Down"), {"r", "Up"}}));
        EXPECT_EQ(EditorState().cursorColumn, 12);
        EXPECT_EQ(EditorState().cursorRow, 17);
        EXPECT_EQ(BoardCell(12, 18), 0);
        EXPECT_TRUE(CellShows(12, 18, 0));

        // Space on a balloon cell only rings the bell; N empties the well and keeps the balloon's place.
        Edit(Join({Times(12, "Down"), {"Space", "n"}}));
        EXPECT_EQ(BoardCell(1, 13), 0);
        EXPECT_EQ(BoardRecord(), Bytes(216, 0));
        EXPECT_EQ(Game().balloonColumn, 1);
        EXPECT_EQ(Game().balloonRow, 13);
    });
}

TEST(BalloonEditor, BPlacesTheBalloonAndSWritesTheLevelWithIt) {
    InBalloonProgram(NumberedLevelFile(120), [](EditorContext& context) {
        PanelWatch watch;
        // B in the last column and in the last row does nothing; at (3, 10) it moves the balloon.
        Edit(Join({Times(11, "Right"), {"b"}, Times(17, "Down"), {"b"}, Times(9, "Left"), {"b"}, Times(8, "Up"), {"B", "Up"},
                   {"pause", "s", "pause", "Right", "Right", "Space", "S", "pause", "Up"}}));
        EXPECT_EQ(Game().balloonColumn, 3);
        EXPECT_EQ(Game().balloonRow, 10);
        Bytes expected = NumberedLevel(50);
        for (int r : {13, 14})
            for (int c : {1, 2}) expected[static_cast<size_t>((r - 1) * 12 + c - 1)] = 0;
        for (int r : {10, 11})
            for (int c : {3, 4}) expected[static_cast<size_t>((r - 1) * 12 + c - 1)] = 255;
        expected[(9 - 1) * 12 + 5 - 1] = 9;  // the block painted after the first save
        EXPECT_EQ(RecordOf(StoredFile(), 50), expected);
        EXPECT_EQ(std::count(expected.begin(), expected.end(), 255), 4);
        EXPECT_EQ(StoredFile().size(), 120u * 216u);
        EXPECT_TRUE(BalloonShownAt(3, 10));
        EXPECT_TRUE(CellShows(1, 13, 0)) << "the old balloon's place is cleared";
        EXPECT_EQ(context.bell->tones, 0);
        EXPECT_TRUE(watch.Showed(PanelWith(gameframe::kLevelWrittenMessage)));
        // then the other levels are as they were
        const Bytes file = StoredFile();
        for (int level : {49, 51, 100}) EXPECT_EQ(RecordOf(file, level), NumberedLevel(level)) << level;
    });
}

namespace {

// The fixed block chosen, then row 11 painted with it from column 12 back to 1, then S.
std::vector<std::string> PaintRow11WithFixedBlocks() {
    std::vector<std::string> keys = Join({{"c", "c", "c", "c", "c"}, Times(10, "Down"), Times(11, "Right")});
    for (int i = 0; i < 11; ++i) keys.insert(keys.end(), {"Space", "Left"});
    keys.insert(keys.end(), {"Space", "Up", "s"});
    return keys;
}

}  // namespace

TEST(BalloonEditor, SRefusesALevelTheGameCouldNotPlayAndSaysWhy) {
    std::vector<std::string> fixedRow(18, "............");
    fixedRow[3] = "BB..........";
    fixedRow[4] = "BB..........";
    fixedRow[10] = "XXXXXXXXXXXX";
    std::vector<std::string> twoBalloons(18, "............");
    twoBalloons[5] = "BB......BB..";
    twoBalloons[6] = "BB......BB..";
    std::vector<std::string> lastRowMarker(18, "............");
    lastRowMarker[17] = "...........B";
    struct Case {
        const char* what;
        Bytes level50;
        std::vector<std::string> keys;
        const gameframe::GlyphLine* message;
        SaveRefusal refusal;
    };
    const std::vector<Case> cases = {
        {"a level without a balloon", LevelRecord(std::vector<std::string>(18, "............")), {"s"}, &kNoBalloonMessage,
         SaveRefusal::kNoBalloon},
        {"N after the balloon was placed", NumberedLevel(50), {"n", "s"}, &kNoBalloonMessage, SaveRefusal::kNoBalloon},
        {"R on a balloon cell", NumberedLevel(50), Join({Times(13, "Down"), {"r", "Up", "s"}}), &kBalloonMisplacedMessage,
         SaveRefusal::kBalloonMisplaced},
        {"two balloons", LevelRecord(twoBalloons), {"s"}, &kBalloonMisplacedMessage, SaveRefusal::kBalloonMisplaced},
        {"a lone marker in the last cell", LevelRecord(lastRowMarker), {"s"}, &kBalloonMisplacedMessage,
         SaveRefusal::kBalloonMisplaced},
        {"a row of fixed blocks", LevelRecord(fixedRow), {"s"}, &kRowNeverClearsMessage, SaveRefusal::kRowNeverClears},
        {"a row of fixed blocks painted", NumberedLevel(50), PaintRow11WithFixedBlocks(), &kRowNeverClearsMessage,
         SaveRefusal::kRowNeverClears},
    };
    for (const Case& c : cases) {
        Bytes file = NumberedLevelFile(120);
        std::copy(c.level50.begin(), c.level50.end(), file.begin() + 49 * 216);
        InBalloonProgram(file, [&](EditorContext& context) {
            PanelWatch watch;
            Edit(c.keys);
            EXPECT_EQ(CheckLevelForSaving(), c.refusal) << c.what;
            EXPECT_EQ(StoredFile(), file) << c.what << ": nothing written";
            EXPECT_EQ(context.bell->tones, 1) << c.what << ": the bell";
            EXPECT_TRUE(watch.Showed(PanelWith(*c.message))) << c.what << ": the message";
            EXPECT_FALSE(watch.Showed(PanelWith(gameframe::kLevelWrittenMessage))) << c.what;
        });
    }
}

TEST(BalloonEditor, EExchangesTheEditedBoardWithAnotherLevelOfTheFile) {
    // Level 63 holds a byte without a cell picture in its top-right cell.
    Bytes file = NumberedLevelFile(120);
    file[62 * 216 + 11] = 200;
    Bytes received = NumberedLevel(63);
    received[11] = 16;
    InBalloonProgram(file, [&](EditorContext&) {
        PanelWatch watch;
        // an unsaved change, then the exchange with level 63
        Edit({"r", "e", "6", "3", "Enter", "pause"});
        Bytes edited = NumberedLevel(50);
        edited[0] = 0;
        const Bytes stored = StoredFile();
        EXPECT_EQ(RecordOf(stored, 63), edited) << "level 63 receives the board as edited";
        EXPECT_EQ(RecordOf(stored, 50), received) << "level 50 receives what level 63 held, as a fixed block where it had no picture";
        EXPECT_EQ(BoardRecord(), received);
        EXPECT_EQ(stored.size(), file.size());
        EXPECT_EQ(Game().GameLevel, 50);
        EXPECT_EQ(Game().balloonColumn, 4) << "the balloon of the level received";
        EXPECT_EQ(Game().balloonRow, 13);
        EXPECT_TRUE(BalloonShownAt(4, 13));
        EXPECT_TRUE(CellShows(12, 1, 16));
        EXPECT_TRUE(watch.Showed(PanelWith(gameframe::kLevelsExchangedMessage)));

        // with its own number: the stored record comes back, the change is dropped
        Edit({"Right", "Space", "e", "5", "0", "Enter", "pause"});
        EXPECT_EQ(StoredFile(), stored);
        EXPECT_EQ(BoardRecord(), received);
    });
}

TEST(BalloonEditor, EWithANumberThatNamesNoUsableLevelChangesNothing) {
    struct Case {
        const char* what;
        int records;
        std::vector<std::string> chooser;  // the level edited, when not 50
        std::vector<std::string> keys;
    };
    const std::vector<Case> cases = {
        {"49", 120, {}, {"e", "4", "9", "Enter"}},
        {"0", 120, {}, {"e", "0", "Enter"}},
        {"an empty text", 120, {}, {"e", "Enter"}},
        {"letters", 120, {}, {"e", "a", "b", "Enter"}},
        {"past the level limit", 120, {}, {"e", "1", "0", "0", "Enter"}},
        {"a level past the end of the file", 70, {}, {"e", "8", "0", "Enter"}},
        {"the edited level past the end of the file", 70, Join({{"l"}, Times(25, "Right"), {"Esc"}}),
         {"e", "6", "0", "Enter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = NumberedLevelFile(c.records);
        InBalloonProgram(file, [&](EditorContext&) {
            PanelWatch watch;
            Edit(Join({c.chooser, {"Right", "Space"}, c.keys, {"pause"}}));
            EXPECT_EQ(StoredFile(), file) << c.what << ": nothing written, the file no longer than it was";
            EXPECT_EQ(BoardCell(2, 1), 9) << c.what << ": the board keeps its change";
            EXPECT_TRUE(watch.Showed(PanelWith(gameframe::kNotUsableMessage))) << c.what;
            EXPECT_FALSE(watch.Showed(PanelWith(gameframe::kLevelsExchangedMessage))) << c.what;
        });
    }
}

TEST(BalloonEditor, TheChooserWrapsAndOnlyLevels50To99AreEditable) {
    struct Case {
        const char* what;
        std::vector<std::string> chooserKeys;
        bool unlocked;
        int level;
        bool editable;
    };
    const std::vector<Case> cases = {
        {"one to the left", {"Left"}, false, 49, false},
        {"down to level 1", Times(49, "Left"), false, 1, false},
        {"left of level 1", Times(50, "Left"), false, 99, true},
        {"up to the limit", Times(49, "Right"), false, 99, true},
        {"right of the limit", Times(50, "Right"), false, 1, false},
        {"other keys do nothing", {"Right", "Up", "x", "Space"}, false, 51, true},
        {"every level once unlocked", Times(45, "Left"), true, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InBalloonProgram(NumberedLevelFile(120), [&](EditorContext&) {
            gameframe::Settings().AllLevelsUnlocked = c.unlocked;
            // after the chooser: R and S act only on an editable level
            Edit(Join({{"L"}, c.chooserKeys, {"Esc", "r", "s", "pause"}}));
            EXPECT_EQ(Game().GameLevel, c.level) << c.what;
            EXPECT_EQ(gameframe::EditorFrame().editable, c.editable) << c.what;
            Bytes expected = NumberedLevel(c.level);
            if (c.editable) expected[0] = 0;
            EXPECT_EQ(BoardRecord(), expected) << c.what;
            EXPECT_EQ(RecordOf(StoredFile(), c.level), expected) << c.what << ": saved only when editable";
            EXPECT_EQ(LegendRowInk(10) > 0, c.editable) << c.what << ": the edit rows of the legend";
            EXPECT_GT(LegendRowInk(74), 0) << c.what << ": the L row";
            EXPECT_GT(LegendRowInk(138), 0) << c.what << ": the Esc row";
            EXPECT_TRUE(CellShows(1, 1, c.editable ? 0 : 9)) << c.what << ": no flickering cursor on a level that may not change";
            // the level box shows the level chosen
            Panel shown, expectedBox;
            for (int y = 171; y <= 180; ++y)
                for (int x = 258; x <= 287; ++x) shown.push_back(Pixel(x, y));
            gameframe::EditorShowLevelNumber();
            for (int y = 171; y <= 180; ++y)
                for (int x = 258; x <= 287; ++x) expectedBox.push_back(Pixel(x, y));
            EXPECT_EQ(shown, expectedBox) << c.what;
        });
    }
}

namespace {

// The CGA build's cells as the tests see them: counted, each drawn as a bar.
struct CgaCellCalls {
    int pictures = 0, clears = 0, balloons = 0, wells = 0;
};
CgaCellCalls& CgaCalls() {
    static CgaCellCalls calls;
    return calls;
}
void CgaTestPicture(uint8_t, int16_t, int16_t) { ++CgaCalls().pictures; }
void CgaTestClear(int16_t, int16_t) { ++CgaCalls().clears; }
void CgaTestBalloon(int16_t, int16_t) { ++CgaCalls().balloons; }
void CgaTestWell() { ++CgaCalls().wells; }
const BalloonEditorCells kCgaTestCells = {CgaTestPicture, CgaTestClear, CgaTestBalloon, CgaTestWell};

int CgaPixel(int x, int y) {
    const auto& cga = vpc::Pc().cga;
    const size_t offset = static_cast<size_t>((y & 1) * 0x2000 + (y >> 1) * 80 + x / 4);
    return (cga[offset] >> (6 - 2 * (x & 3))) & 3;
}

int CgaCount(int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += CgaPixel(x, y) == colour;
    return n;
}

}  // namespace

TEST(BalloonEditor, TheCgaFormDrawsWithTheKitWithoutFadesAndTakesTwoDigits) {
    vpc::test::TestMachine tm;
    const std::string temp = vpc::test::MakeTempDir("balloon-editor-cga");
    const std::string dir = vpc::test::CopyPackage(vpc::test::PackageDir(), temp);
    vpc::test::WriteHostFile(dir + "/LEVEL.KID", NumberedLevelFile(120));
    vpc::MapDrive(tm.m, 'C', dir);
    tm.m.maxNs = tm.m.now + 600ull * vpc::kNsPerSec;
    const int code = vpc::test::RunAsProgram([&] {
        vpc::InstallUserDriver("CGA", DetectGraphMode);
        int16_t driver = 0, mode = 0;
        vpc::InitGraph(driver, mode, "");
        ASSERT_EQ(vpc::GraphResult(), vpc::grOk);
        gameframe::Frame().form = &BalloonCgaForm();
        gameframe::Settings().LevelLimit = 99;
        LoadGlyphFont("WordKid.BIN", 3840);
        vpc::Assign(gameframe::Frame().levelFile, "LEVEL.KID");
        ASSERT_TRUE(vpc::Reset(gameframe::Frame().levelFile, 1));
        for (auto& row : Game().board) row.fill(kWall);
        Game().display = &kCgaBalloonDisplay;
        const auto dacBefore = vpc::Pc().dac;
        CgaCalls() = {};
        // a third digit is not taken: the exchange goes to level 60
        TypeKeys({"e", "6", "0", "1", "Enter", "pause", "Esc"});
        RunBalloonLevelEditor(kCgaTestCells);
        EXPECT_EQ(vpc::Pc().dac, dacBefore) << "no fades";
        EXPECT_GE(CgaCalls().wells, 2) << "the screen and the exchange draw the whole well";
        EXPECT_GE(CgaCalls().pictures, 2 * 216 - 8);
        EXPECT_GE(CgaCalls().balloons, 8);
        const Bytes file = StoredFile();
        EXPECT_EQ(RecordOf(file, 60), NumberedLevel(50));
        EXPECT_EQ(RecordOf(file, 50), NumberedLevel(60));
        EXPECT_GT(CgaCount(260, 173, 283, 180, 2), 0) << "the level number in colour 2";
        EXPECT_GT(CgaCount(200, 10, 315, 155, 1), 0) << "the legend's glyphs";
        EXPECT_GT(CgaCount(200, 159, 305, 163, 1), 0) << "the level box's frame";
        vpc::Close(gameframe::Frame().levelFile);
    });
    EXPECT_EQ(code, 0);
    fs::remove_all(temp);
}

TEST(BalloonEditor, TheGamePlaysTheLevelSavedInTheEditor) {
    ASSERT_EQ(BalloonVgaForm().levelEditor, &BalloonLevelEditor) << "the title menu's item 2 opens the editor";
    // Every level of the file loses within a few pieces; the editor turns contest level 100
    // into open sky above the balloon, which then rises and wins the level by itself.
    const std::string temp = vpc::test::MakeTempDir("balloon-editor-play");
    const std::string dir = vpc::test::CopyPackage(vpc::test::PackageDir(), temp);
    const Bytes original = Repeat(FullWellLevel(), 120);
    vpc::test::WriteHostFile(dir + "/LEVEL.KID", original);

    // The contest's log before the edit: no level is won.
    auto contestLog = [&] {
        fs::remove(dir + "/T13.REC");
        vpc::test::WriteHostText(temp + "/none.txt", "");
        const int code =
            vpc::test::RunExecutable("Blokan1V", "--dir " + dir + " --keys " + temp + "/none.txt --seed 3 --max-ticks 20000 RACE 3 C:");
        EXPECT_EQ(code, 0);
        return vpc::test::ReadHostBytes(dir + "/T13.REC");
    };
    auto levelsWon = [](const Bytes& log) {
        long won = 0;
        for (size_t i = 0; i < log.size(); ++i) {
            if (log[i] >= 1 && log[i] <= 7) ++i;  // a piece: shape, then colour
            else won += log[i] == 255;
        }
        return won;
    };
    const Bytes before = contestLog();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(levelsWon(before), 0);

    // Free play: the hidden sequence (every level of the file on offer and editable), the
    // editor, level 100, an empty well, the balloon at column 1, row 15, saved; then quit.
    std::string keys = "60 j\n+2 v\n+2 w\n";
    keys += "+40 Down\n+4 Enter\n+40 l\n";
    for (int i = 0; i < 50; ++i) keys += "+2 Right\n";
    keys += "+4 Esc\n+4 n\n";
    for (int i = 0; i < 14; ++i) keys += "+2 Down\n";
    keys += "+4 b\n+4 s\n+40 Esc\n+60 Up\n+4 Up\n+4 Enter\n+20 Enter\n";
    vpc::test::WriteHostText(temp + "/edit.txt", keys);
    const int code = vpc::test::RunExecutable(
        "Blokan1V", "--dir " + dir + " --keys " + temp + "/edit.txt --unlock jvw --seed 3 --max-ticks 4000");
    EXPECT_EQ(code, 0);
    const Bytes edited = vpc::test::ReadHostBytes(dir + "/LEVEL.KID");
    ASSERT_EQ(edited.size(), original.size());
    std::vector<std::string> rows(18, "............");
    rows[14] = rows[15] = "BB..........";
    EXPECT_EQ(RecordOf(edited, 100), LevelRecord(rows));
    for (int level : {1, 50, 99, 101, 120}) EXPECT_EQ(RecordOf(edited, level), RecordOf(original, level)) << level;

    // The contest now starts on the saved level and wins it.
    const Bytes after = contestLog();
    EXPECT_GE(levelsWon(after), 1);
    fs::remove_all(temp);
}

// A save that the disk refuses (full, read-only) is told as a refusal, with the bell, and
// leaves the level file as it was.
TEST(BalloonEditor, ASaveTheDiskRefusesRingsAndSaysNotUsable) {
    for (int error : {ENOSPC, EROFS}) {
        InBalloonProgram(NumberedLevelFile(120), [error](EditorContext& context) {
            PanelWatch watch;
            vpc::Pc().dos.writeFault = vpc::HostWriteFault{error, 0};
            Edit({"Right", "Space", "S", "pause"});
            vpc::Pc().dos.writeFault = vpc::HostWriteFault{};
            EXPECT_EQ(StoredFile(), NumberedLevelFile(120)) << error;
            EXPECT_GE(context.bell->tones, 1) << error;
            EXPECT_TRUE(watch.Showed(PanelWith(gameframe::kNotUsableMessage))) << error;
            EXPECT_FALSE(watch.Showed(PanelWith(gameframe::kLevelWrittenMessage))) << error;
        });
    }
}
