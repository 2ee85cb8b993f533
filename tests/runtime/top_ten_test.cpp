// The top-ten tables: record layouts, loading outside input, ranking with ties, the entry that
// inserts a score and rewrites the file whole on both adapters, the one-line name editor, and
// the CGA view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/keyboard.h"
#include "platform/rtl.h"
#include "runtime/cga_kit.h"
#include "runtime/edit_name.h"
#include "runtime/frames.h"
#include "runtime/palette.h"
#include "runtime/top_ten.h"
#include "runtime/top_ten_cga_view.h"
#include "runtime/top_ten_entry.h"
#include "tests/support/dialog_test_util.h"

using namespace dialog_test;
using vpc::test::InCgaProgram;
using vpc::test::InGraphicsProgram;
using vpc::test::InVgaProgram;

namespace {

// Builds the file image of a table by encoding the records one after another, with no gaps. Tests
// use it both to write input files and to compare whole tables, unused bytes included.
template <class Entry>
std::vector<uint8_t> TableBytes(const TopTenTable<Entry>& table) {
    std::vector<uint8_t> bytes(static_cast<size_t>(Entry::kBytes) * kTopTenRecords);
    for (size_t i = 0; i < kTopTenRecords; ++i) EncodeTopTenEntry(table[i], bytes.data() + i * Entry::kBytes);
    return bytes;
}

// Per-layout fields a test sets to tell records apart.
void Mark(TopTenEntry& e, int i) { e.level = static_cast<int16_t>(i); }
// The unused bytes get values that depend on the record number, so a move that copied just the
// known fields would be noticed. Record 3 gets 3 and 0xA3.
void Mark(TopTenEntryT1& e, int i) {
    e.level = static_cast<uint8_t>(i);
    e.unused = {static_cast<uint8_t>(i), static_cast<uint8_t>(0xA0 + i)};
}
// The middle two unused bytes are the same in each record; the first, the last and the separate
// unused2 carry the record number.
void Mark(TopTenEntryT2& e, int i) {
    e.level = static_cast<uint8_t>(i);
    e.unused = {static_cast<uint8_t>(i), 1, 2, static_cast<uint8_t>(0xB0 + i)};
    e.unused2 = static_cast<uint8_t>(0xC0 + i);
}
// The four settings cycle with different periods, so no two of the ten records have the same
// combination. Record 1 gets 4, 2, 3, 2 and record 10 gets 3, 3, 3, 2.
void Mark(TopTenEntryT3& e, int i) {
    e.colours = static_cast<uint8_t>(3 + i % 5);
    e.pieceLength = static_cast<uint8_t>(1 + i % 4);
    e.matchLength = static_cast<uint8_t>(2 + i % 3);
    e.speed = static_cast<uint8_t>(1 + i % 9);
}

// Scores 1000, 900, ..., 100, names "P1".."P10".
template <class Entry>
TopTenTable<Entry> DescendingTable() {
    // Value initialisation clears the fields that are not set below, so two tables built here
    // encode to the same bytes.
    TopTenTable<Entry> t{};
    for (int i = 0; i < kTopTenRecords; ++i) {
        t[i].score = 1000 - 100 * i;
        t[i].name.assign("P" + std::to_string(i + 1));
        Mark(t[i], i + 1);
    }
    return t;
}

// Reduces a table to its scores so that a failed comparison prints a readable list.
template <class Entry>
std::vector<int32_t> Scores(const TopTenTable<Entry>& t) {
    std::vector<int32_t> s;
    for (const Entry& e : t) s.push_back(e.score);
    return s;
}

}  // namespace

// A place counts from 1, and 0 means that the score does not enter the table.
TEST(TopTen, ScoresRankBelowEqualOnesAndNotAtAllAtOrBelowTheTenth) {
    struct Case {
        std::vector<int32_t> table;
        int32_t score;
        int place;
    };
    const std::vector<int32_t> descending = {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100};
    const std::vector<int32_t> zeros(10, 0);
    // In the descending table 900 equals the second record and so goes third, while 100 equals the
    // tenth and gets no place. The last row has negative scores only: -9 ties with the ninth
    // record and beats -10, so it takes place 10. Zero is therefore no special mark for an empty
    // record.
    const Case cases[] = {
        {descending, 950, 2},  {descending, 900, 3},  {descending, 1001, 1}, {descending, 1000, 2},
        {descending, 101, 10}, {descending, 100, 0},  {descending, 99, 0},   {descending, -2000000000, 0},
        {zeros, 0, 0},         {zeros, 1, 1},         {zeros, -5, 0},
        {{5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 5, 0},       {{9, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 6, 2},
        {{-1, -2, -3, -4, -5, -6, -7, -8, -9, -10}, -9, 10},
    };
    for (const Case& c : cases) {
        TopTenTable<TopTenEntry> t{};
        for (int i = 0; i < kTopTenRecords; ++i) t[i].score = c.table[static_cast<size_t>(i)];
        EXPECT_EQ(TopTenPlace(t, c.score), c.place) << c.score;
    }
}

// The opened place keeps its old record until the caller fills it, so its score appears twice.
// Opening place 10 leaves the table as it was.
TEST(TopTen, OpeningAPlaceMovesTheRecordsBelowItDownAndDropsTheTenth) {
    for (int place = 1; place <= kTopTenRecords; ++place) {
        TopTenTable<TopTenEntryT1> t = DescendingTable<TopTenEntryT1>();
        OpenTopTenPlace(t, place);
        std::vector<int32_t> want;
        // For place 3 this gives 1000, 900, 800, then 800 again, 700 and so on down to 200; the
        // old tenth score of 100 is gone.
        for (int i = 1; i <= kTopTenRecords; ++i) want.push_back(1000 - 100 * (i <= place ? i - 1 : i - 2));
        EXPECT_EQ(Scores(t), want) << place;
        // whole records move, the bytes nobody uses included
        if (place < kTopTenRecords) {
            // Places count from 1 and indexes from 0, so index place is the record just below the
            // opened one. It must now carry the mark of the record that stood at the place: 0xA3
            // for place 3.
            EXPECT_EQ(t[static_cast<size_t>(place)].unused[1], 0xA0 + place);
        }
    }
}

// Each block decodes a hand-written record, checks the fields, and encodes it again. The byte
// comparison at the end also catches fields that decoding would have dropped.
TEST(TopTen, RecordLayoutsPutEachFieldAtItsOffset) {
    // name "Abc" with stale bytes after its length, as names in the files may have them
    {
        // Numbers are little-endian: FE FF is -2 as a signed 16-bit level. The name starts with
        // its length, so the text ends after "Abc", yet the stale x and y must come back when the
        // record is encoded.
        std::vector<uint8_t> b = {3, 'A', 'b', 'c', 'x', 'y', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // name
                                  0xFE, 0xFF,                                                // level -2
                                  0x78, 0x56, 0x34, 0x12};                                   // score
        TopTenEntry e;
        DecodeTopTenEntry(b.data(), e);
        EXPECT_EQ(e.name.text(), "Abc");
        EXPECT_EQ(e.level, -2);
        EXPECT_EQ(e.score, 0x12345678);
        std::vector<uint8_t> back(TopTenEntry::kBytes);
        EncodeTopTenEntry(e, back.data());
        EXPECT_EQ(back, b);
    }
    {
        // Here the name comes last and the level is a single byte. The two unused bytes differ
        // from zero so that losing them would break the round trip.
        std::vector<uint8_t> b = {42, 0x11, 0x22, 0xFF, 0xFF, 0xFF, 0xFF,  // level, unused, score -1
                                  2, 'H', 'i', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        TopTenEntryT1 e;
        DecodeTopTenEntry(b.data(), e);
        EXPECT_EQ(e.level, 42);
        EXPECT_EQ(e.score, -1);
        EXPECT_EQ(e.name.text(), "Hi");
        std::vector<uint8_t> back(TopTenEntryT1::kBytes);
        EncodeTopTenEntry(e, back.data());
        EXPECT_EQ(back, b);
    }
    {
        // The bytes 10 27 00 00 are 0x2710, which is 10000. Unused bytes lie on both sides of the
        // score, four before it and one after it.
        std::vector<uint8_t> b = {7, 1, 2, 3, 4, 0x10, 0x27, 0, 0, 9,  // level, unused, score 10000, unused
                                  1, 'Z', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        TopTenEntryT2 e;
        DecodeTopTenEntry(b.data(), e);
        EXPECT_EQ(e.level, 7);
        EXPECT_EQ(e.score, 10000);
        EXPECT_EQ(e.name.text(), "Z");
        std::vector<uint8_t> back(TopTenEntryT2::kBytes);
        EncodeTopTenEntry(e, back.data());
        EXPECT_EQ(back, b);
    }
    {
        // This layout has four settings bytes in place of a level, and its name field holds 10
        // characters, which the sample fills completely.
        std::vector<uint8_t> b = {5, 3, 4, 9, 0xE8, 0x03, 0, 0,  // settings, score 1000
                                  10, '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
        TopTenEntryT3 e;
        DecodeTopTenEntry(b.data(), e);
        EXPECT_EQ(std::make_tuple(e.colours, e.pieceLength, e.matchLength, e.speed), std::make_tuple(5, 3, 4, 9));
        EXPECT_EQ(e.score, 1000);
        EXPECT_EQ(e.name.text(), "0123456789");
        std::vector<uint8_t> back(TopTenEntryT3::kBytes);
        EncodeTopTenEntry(e, back.data());
        EXPECT_EQ(back, b);
    }
}

namespace {

// A file of three records whose first name claims 200 characters, the second 16 (one more than
// fits) and the third exactly the capacity.
template <class Entry>
void CheckLoadingClampsNames(const std::string& dir) {
    // The capacity comes from the type of the name field, so the same check serves the
    // 15-character layouts and the 10-character one.
    constexpr uint8_t capacity = decltype(Entry::name)::kCapacity;
    TopTenTable<Entry> t = DescendingTable<Entry>();
    // The names fill their fields, so a length cut back to the capacity must yield exactly the
    // letters that were written, with no stale or foreign bytes among them.
    for (int i = 0; i < 3; ++i) t[i].name.assign(std::string(capacity, static_cast<char>('a' + i)));
    std::vector<uint8_t> bytes = TableBytes(t);
    bytes.resize(3 * Entry::kBytes + 5);  // and a piece of a fourth
    // Finds the offset of the name's length byte without knowing the layout: the other fields of
    // the probe are zero, so the one byte 0xEE in the encoded record is the length. It is at 0 for
    // TopTenEntry, 7 for T1, 10 for T2 and 8 for T3.
    const size_t nameAt = [] {
        Entry probe{};
        probe.name.length = 0xEE;
        std::vector<uint8_t> b(Entry::kBytes);
        EncodeTopTenEntry(probe, b.data());
        for (size_t k = 0; k < b.size(); ++k)
            if (b[k] == 0xEE) return k;
        return size_t{0};
    }();
    bytes[nameAt] = 200;
    // For the 10-character names this is 11. The smallest length that is too long catches a limit
    // that is off by one, which 200 would not.
    bytes[Entry::kBytes + nameAt] = static_cast<uint8_t>(capacity + 1);
    vpc::test::WriteHostFile(dir + "/TABLE.DAT", bytes);

    // The table is filled before loading, so a record the loader merely skipped would keep its old
    // score: the fourth would still show 700 where 0 is expected.
    TopTenTable<Entry> loaded = DescendingTable<Entry>();
    LoadTopTenTable("TABLE.DAT", loaded);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(loaded[i].name.length, capacity) << "record " << i + 1;
        EXPECT_EQ(loaded[i].name.text(), std::string(capacity, static_cast<char>('a' + i)));
        EXPECT_EQ(loaded[i].score, 1000 - 100 * i);
    }
    for (int i = 3; i < kTopTenRecords; ++i) {
        EXPECT_EQ(loaded[i].score, 0) << "a record the file does not hold whole is empty";
        EXPECT_EQ(loaded[i].name.text(), "");
    }
    // written back, the lengths are within the fields
    WriteTopTenTable("TABLE.DAT", loaded);
    const std::vector<uint8_t> back = vpc::test::ReadDosFile(dir, "TABLE.DAT");
    ASSERT_EQ(back.size(), static_cast<size_t>(Entry::kBytes) * kTopTenRecords) << "the file is written whole";
    EXPECT_EQ(back[nameAt], capacity);

    // the start-ups do not test the read: a missing file never stops the program
    vpc::SetIoCheck(true);
    // The table still holds three good records at this point, and the failed load has to clear
    // them too.
    LoadTopTenTable("NOSUCH.DAT", loaded);
    vpc::SetIoCheck(false);
    EXPECT_EQ(Scores(loaded), std::vector<int32_t>(10, 0));
}

}  // namespace

// Runs the check for the four layouts in turn. They share one folder, and each run replaces
// TABLE.DAT before it loads.
TEST(TopTen, LoadingClampsNameLengthsAndEmptiesMissingRecords) {
    InVgaProgram([](const std::string& dir) {
        CheckLoadingClampsNames<TopTenEntry>(dir);
        CheckLoadingClampsNames<TopTenEntryT1>(dir);
        CheckLoadingClampsNames<TopTenEntryT2>(dir);
        CheckLoadingClampsNames<TopTenEntryT3>(dir);
    });
}

namespace {

// Chooses both the graphics mode of the test program and the entry function under test,
// EnterHighScore or CgaEnterHighScore.
enum class Screen { kVga, kCga };

// The level the game's record stores for GameLevel 7.
void ExpectNewRecordLevel(const TopTenEntry& e, GameId game) {
    // The blast game's record holds one less than the level passed in: 7 is stored as 6.
    EXPECT_EQ(e.level, game == GameId::kBlast ? 6 : 7);
}
void ExpectNewRecordLevel(const TopTenEntryT1& e, GameId) { EXPECT_EQ(e.level, 7); }
void ExpectNewRecordLevel(const TopTenEntryT2& e, GameId) { EXPECT_EQ(e.level, 7); }
// This layout has no level. Its settings are checked with the rest of the record when the tables
// are compared byte for byte.
void ExpectNewRecordLevel(const TopTenEntryT3&, GameId) {}

// The settings 7, 4, 2, 9 differ from the 5, 3, 4, 3 that the second record of the test table has,
// so keeping the old settings would show. The name "old" must give way to the typed one.
TopTenEntryT3 DiamondRecord() {
    TopTenEntryT3 r;
    r.colours = 7;
    r.pieceLength = 4;
    r.matchLength = 2;
    r.speed = 9;
    r.score = 950;
    r.name.assign("old");
    return r;
}

Palette TestPalette() {
    Palette p;
    // The remainder keeps the values within 0 to 63, the range of a VGA colour component. Entry
    // 10, for example, is 70 % 64 = 6.
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>((i * 7) % 64);
    return p;
}

// A key waits before the entry starts; the shooting game reads it away, the others take it as
// the name's first character. Then "Ann" and Enter.
template <class Entry>
void CheckEntry(GameId game, Screen screen) {
    const std::string what = std::string(TopTenFileName(game)) + (screen == Screen::kVga ? " VGA" : " CGA");
    InGraphicsProgram(screen == Screen::kVga ? "SVGA256" : "CGA", [&](const std::string& dir) {
        // The picture checks below look for a glyph in the row that MarkerRow gives for its
        // number, so this font has to be in place before the entry draws.
        UseRowMarkerFont(128);
        const TopTenTable<Entry> initial = DescendingTable<Entry>();
        vpc::test::WriteHostFile(dir + "/" + TopTenFileName(game), TableBytes(initial));
        LoadGameTopTen(game);
        // The expected table is built from the initial one, so the rest would mean nothing if
        // loading had already changed a byte.
        ASSERT_EQ(TableBytes(LoadedTopTen<Entry>()), TableBytes(initial));
        const Palette palette = TestPalette();
        SetPalette(palette);

        const TopTenEntryT3 diamond = DiamondRecord();
        // One byte for each pixel of a 320 by 200 screen.
        std::vector<uint8_t> screenBuffer(64000, 0);
        HighScoreInput in;
        in.game = game;
        in.score = 950;
        in.level = 7;
        in.screenBuffer = screenBuffer.data();
        in.diamondRecord = &diamond;
        in.palette = &palette;

        TypeLater({"x"}, 10);
        // Lets the time for "x" pass, so the key is already waiting when the entry begins. The
        // keys queued after this arrive while the entry runs.
        vpc::Delay(100);
        TypeLater({"A", "n", "n", "Enter"});
        const int place = screen == Screen::kVga ? EnterHighScore(in) : CgaEnterHighScore(in);
        ASSERT_EQ(place, 2) << what;

        TopTenTable<Entry> want = initial;
        // Records 3 to 10 take the old records 2 to 9, and the old tenth drops out. Copying from
        // the initial table makes the order of the steps irrelevant.
        for (int j = kTopTenRecords; j > 2; --j) want[j - 1] = initial[j - 2];
        // The diamond game supplies a whole record, settings and score included. In the other
        // layouts the new entry is written over the record that stood at place 2, so the unused
        // bytes keep that record's values, for example 2 and 0xA2 in T1.
        if constexpr (std::is_same_v<Entry, TopTenEntryT3>) want[1] = diamond;
        else want[1].score = 950;
        want[1].name.assign(game == GameId::kShooting ? "Ann" : "xAnn");
        const Entry& got = LoadedTopTen<Entry>()[1];
        ExpectNewRecordLevel(got, game);
        // The level has just been checked by ExpectNewRecordLevel. Taking it over keeps the rule
        // for it in one place and lets the byte comparison cover everything else.
        if constexpr (!std::is_same_v<Entry, TopTenEntryT3>) want[1].level = got.level;
        EXPECT_EQ(TableBytes(LoadedTopTen<Entry>()), TableBytes(want)) << what;
        EXPECT_EQ(vpc::test::ReadDosFile(dir, TopTenFileName(game)), TableBytes(want)) << what << ": the file, all ten records";

        if (screen == Screen::kCga) {
            // the headline's first glyph, plain, at (100, 50)
            const int head = game == GameId::kBlast ? 46 : 40;
            EXPECT_EQ(CgaPixel(103, 50 + MarkerRow(head)), 1) << what;
            return;
        }
        if (game == GameId::kShooting || game == GameId::kBlast) {
            // the congratulation box as the fireworks' background, in the game's ScreenBuffer
            const auto at = [&](int x, int y) { return screenBuffer[static_cast<size_t>(320 * y + x)]; };
            EXPECT_EQ(at(75, 40), 216) << "outer ring of the ramp frame";
            EXPECT_EQ(at(82, 47), 202) << "box face";
            const int head = game == GameId::kBlast ? 46 : 40;
            // The glyph's colour rises by one every two rows: rows 6 and 7 both give 51. The
            // expected value thus checks the colour ramp as well as the position.
            EXPECT_EQ(at(103, 50 + MarkerRow(head)), 48 + MarkerRow(head) / 2) << what;
            // Counts pixels of colour 38 in the 8 by 8 cell at (190, 75). A count above zero is
            // enough, since the shape of the digit does not matter here.
            int digitInk = 0;
            for (int y = 75; y < 83; ++y)
                for (int x = 190; x < 198; ++x) digitInk += at(x, y) == 38;
            EXPECT_GT(digitInk, 0) << "the place digit in the text colour";
        }
        Palette dac;
        GetPalette(dac);
        // The palette at the end depends on the game: diamond leaves the colours black, while the
        // others must end with the palette set before the entry.
        if (game == GameId::kDiamond) {
            EXPECT_EQ(dac, Palette{}) << "faded to black at the end";
        } else {
            EXPECT_EQ(dac, palette) << what;
        }
    });
}

template <class Entry>
void CheckScoreThatDoesNotRank(GameId game, Screen screen) {
    InGraphicsProgram(screen == Screen::kVga ? "SVGA256" : "CGA", [&](const std::string& dir) {
        UseRowMarkerFont(128);
        // the file differs from the table in memory: a score that does not rank writes nothing
        vpc::test::WriteHostFile(dir + "/" + TopTenFileName(game), {1, 2, 3});
        // The table is set directly in memory. Loading it would need a valid file, and the three
        // bytes on disk have to stay distinct from it to reveal a write.
        LoadedTopTen<Entry>() = DescendingTable<Entry>();
        const TopTenEntryT3 diamond = [] {
            TopTenEntryT3 r = DiamondRecord();
            // Both the input's score and the diamond record's score are 100, so the result does
            // not depend on which of them is ranked.
            r.score = 100;
            return r;
        }();
        HighScoreInput in;
        in.game = game;
        in.score = 100;
        in.diamondRecord = &diamond;
        const Palette palette = TestPalette();
        SetPalette(palette);
        in.palette = &palette;
        const int place = screen == Screen::kVga ? EnterHighScore(in) : CgaEnterHighScore(in);
        EXPECT_EQ(place, 0);
        EXPECT_EQ(vpc::test::ReadDosFile(dir, TopTenFileName(game)), (std::vector<uint8_t>{1, 2, 3}));
        EXPECT_EQ(TableBytes(LoadedTopTen<Entry>()), TableBytes(DescendingTable<Entry>()));
        // In VGA mode the first 64000 bytes are the visible 320 by 200 picture; in CGA mode the
        // whole video memory is tested.
        const bool blank = screen == Screen::kVga
                               ? std::all_of(vpc::Pc().vga.begin(), vpc::Pc().vga.begin() + 64000, [](uint8_t b) { return b == 0; })
                               : std::all_of(vpc::Pc().cga.begin(), vpc::Pc().cga.end(), [](uint8_t b) { return b == 0; });
        EXPECT_TRUE(blank) << "nothing is drawn";
        Palette dac;
        GetPalette(dac);
        EXPECT_EQ(dac, palette);
    });
}

template <class Entry>
void CheckGame(GameId game) {
    // Each check starts its own program in the right mode, so nothing drawn or loaded in one has
    // to be undone for the next.
    for (Screen s : {Screen::kVga, Screen::kCga}) {
        CheckEntry<Entry>(game, s);
        CheckScoreThatDoesNotRank<Entry>(game, s);
    }
}

}  // namespace

// The layout given for each game must be the one its file uses, as the checks address the loaded
// table by record type. Shooting and blast share a layout but have files of their own.
TEST(TopTenEntry, InsertsTheScoreTakesTheNameAndRewritesTheWholeFile) {
    CheckGame<TopTenEntry>(GameId::kShooting);
    CheckGame<TopTenEntry>(GameId::kBlast);
    CheckGame<TopTenEntryT1>(GameId::kBalloon);
    CheckGame<TopTenEntryT2>(GameId::kNumbers);
    CheckGame<TopTenEntryT3>(GameId::kDiamond);
}

namespace {

std::vector<std::string> Keys(std::initializer_list<std::string> keys) { return keys; }

// Repeats a key n times and adds the closing key, so Times("q", 16, "Enter") is 17 keys.
std::vector<std::string> Times(const std::string& key, int n, const std::string& last) {
    std::vector<std::string> k(static_cast<size_t>(n), key);
    k.push_back(last);
    return k;
}

}  // namespace

// Runs each row on both adapters; the editing rules must not depend on how the name is drawn.
TEST(EditName, KeysEditTheName) {
    struct Case {
        std::vector<std::string> keys;
        std::string before;
        // The name may grow to the smaller of maxLen and capacity. With 15 and 10 it stops at 10
        // characters, with 2 and 3 it stops at 2.
        int16_t maxLen;
        size_t capacity;
        std::string after;
    };
    // An extended key arrives as a zero followed by its scan code, and the code is taken as a
    // letter: Left is 0x4B, "K", and Up, Right and Down give "H", "M" and "P". The last row starts
    // with 18 characters; the name is cut to 15, which leaves no room for the "z".
    const Case cases[] = {
        {Keys({"a", "b", "c", "Enter"}), "", 15, 15, "abc"},
        {Keys({"a", "b", "c", "Backspace", "Enter"}), "", 15, 15, "ab"},
        {Keys({"Backspace", "Enter"}), "", 15, 15, ""},
        {Keys({"a", "Backspace", "Backspace", "b", "Enter"}), "", 15, 15, "b"},
        {Keys({"a", "b", "Esc"}), "", 15, 15, "ab"},                        // Esc keeps the name
        {Keys({"Enter"}), "", 15, 15, ""},
        {Times("q", 16, "Enter"), "", 15, 15, std::string(15, 'q')},
        {Times("q", 11, "Enter"), "", 15, 10, std::string(10, 'q')},         // the field is shorter than maxLen
        {Keys({"1", "2", "3", "Enter"}), "", 2, 3, "12"},                     // a level number
        {Keys({"Left", "Enter"}), "", 15, 15, "K"},                           // an extended key's scan code
        {Keys({"a", "Up", "Right", "Down", "Enter"}), "", 15, 15, "aHMP"},
        {Keys({"a", "Tab", "Enter"}), "", 15, 15, "a"},
        {Keys({"a", "#", "Enter"}), "", 15, 15, "a"},                         // a last "#" is the cursor
        {Keys({"#", "b", "Enter"}), "", 15, 15, "b"},
        {Keys({"c", "Enter"}), "a#b", 15, 15, "a#bc"},                        // inside the name it stays
        {Keys({"Backspace", "Enter"}), "abc", 15, 15, "ab"},
        {Keys({"z", "Enter"}), "0123456789ABCDEFGH", 15, 15, "0123456789ABCDE"},
    };
    for (bool cga : {false, true}) {
        for (const Case& c : cases) {
            // The joined key names serve only the failure message, to tell which row failed.
            std::string keys;
            for (const std::string& k : c.keys) keys += k + " ";
            InGraphicsProgram(cga ? "CGA" : "SVGA256", [&](const std::string&) {
                std::string name = c.before;
                // The keys must be queued first, because EditName does not return until Enter or
                // Esc is read.
                TypeLater(c.keys);
                EditName(100, 120, c.maxLen, name, c.capacity, cga ? kCgaTopTenNameForm : kVgaLevelNumberForm);
                EXPECT_EQ(name, c.after) << keys << (cga ? "CGA" : "VGA");
            });
        }
    }
}

namespace {

// One entry for each idle step, filled by RecordCursor. It outlives a test, so the tests that read
// it clear it first.
std::vector<bool> g_cursorShown;
int g_idleCalls = 0;

// Whether the character cell after "ab" at (100, 120) shows ink of the text colour.
bool CursorCellHasInk() { return CountVga(116, 120, 123, 127, 150, 150) > 0; }

void RecordCursor() {
    ++g_idleCalls;
    g_cursorShown.push_back(CursorCellHasInk());
    // Moves the machine's clock on by 25 ms, which gives the steps a known length and lets the
    // tests place a key within a chosen step.
    vpc::Delay(25);
}

std::vector<std::tuple<int, int, int, int, int>> g_boxes;
// Stands in for the routine that draws the box and notes its arguments, so position and size can
// be checked without reading pixels.
void RecordBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t type) { g_boxes.emplace_back(x1, y1, x2, y2, type); }

}  // namespace

TEST(EditName, CursorBlinksEveryTwentyIdleActionsAndIsGoneAtTheEnd) {
    InVgaProgram([](const std::string&) {
        g_cursorShown.clear();
        // The form holds, in order, the idle action, the box routine, the box colour, a box width
        // and the text colour. The width 0 means that it follows from maxLen.
        const EditNameForm form = {RecordCursor, FillBox, 192, 0, 150};
        std::string name = "ab";
        // 25 ms a step: 110 steps before Enter
        TypeLater({"Enter"}, 110 * 25 + 10);
        EditName(100, 120, 15, name, 15, form);
        EXPECT_EQ(name, "ab");
        // Stops here if there were too few steps, since the loop below reads 100 elements.
        ASSERT_GE(g_cursorShown.size(), 100u);
        // The cursor is visible in steps 0 to 19, hidden in 20 to 39, visible again from 40, and
        // so on.
        for (size_t i = 0; i < 100; ++i) EXPECT_EQ(g_cursorShown[i], (i / 20) % 2 == 0) << "idle step " << i;
        EXPECT_FALSE(CursorCellHasInk()) << "the last drawing has no cursor";
        // The name's two cells, 100 to 115, must still have ink. Otherwise a missing cursor could
        // just mean that nothing was drawn.
        EXPECT_GT(CountVga(100, 120, 115, 127, 150, 150), 0) << "the name";
        // the box: (x - 2, y - 2) to (x + (maxLen + 1) * 8, y + 8) in colour 192
        EXPECT_EQ(VgaPixel(98, 118), 192);
        // The right edge is 100 + 16 * 8 = 228 and the bottom 120 + 8 = 128, both inclusive; the
        // next check finds the column beyond still black.
        EXPECT_EQ(VgaPixel(228, 128), 192);
        EXPECT_EQ(VgaPixel(229, 128), 0);
        EXPECT_EQ(VgaPixel(97, 118), 0);
    });
}

TEST(EditName, IdleActionsStopAsSoonAsAKeyWaits) {
    InVgaProgram([](const std::string&) {
        g_cursorShown.clear();
        const EditNameForm form = {RecordCursor, FillBox, 192, 0, 150};
        std::string name;
        // the key arrives during the 5th idle step: no further step before it is read
        TypeLater({"Enter"}, 4 * 25 + 10);
        EditName(100, 120, 15, name, 15, form);
        // Enter is due after 110 ms. Four steps take 100 ms, the fifth runs from 100 to 125, and a
        // sixth would mean that the waiting key was not noticed.
        EXPECT_EQ(g_cursorShown.size(), 5u);
    });
}

TEST(EditName, BoxSpansTheFormsWidth) {
    struct Case {
        int16_t maxLen, boxWidth;
        int right;
    };
    // With width 0 the right edge is x + (maxLen + 1) * 8, which is 24 pixels on for a maxLen of
    // 2. A width other than 0 replaces this: 120 ends the box at 220 although maxLen is 15.
    const Case cases[] = {{15, 0, 100 + 128}, {2, 0, 100 + 24}, {15, 120, 100 + 120}};
    for (const Case& c : cases) {
        InCgaProgram([&](const std::string&) {
            g_boxes.clear();
            // No idle action is given here, and the editor has to work without one.
            const EditNameForm form = {nullptr, RecordBox, 9, c.boxWidth, 0};
            std::string name;
            TypeLater({"a", "Enter"});
            EditName(100, 120, c.maxLen, name, 15, form);
            // Without this the loop below would pass for an editor that never drew its box.
            ASSERT_FALSE(g_boxes.empty());
            for (const auto& box : g_boxes) EXPECT_EQ(box, std::make_tuple(98, 118, c.right, 128, 9));
        });
    }
}

namespace {

template <class Entry>
void FillTable(int16_t firstLevel) {
    TopTenTable<Entry>& t = LoadedTopTen<Entry>();
    t = DescendingTable<Entry>();
    for (int i = 0; i < kTopTenRecords; ++i) t[i].level = static_cast<decltype(t[i].level)>(firstLevel + i);
}

}  // namespace

TEST(CgaShowTopTen, DrawsTheTableAndWaitsForAKey) {
    struct Case {
        GameId game;
        int nameHeadGlyph;
        int inkColour;  // the text colour as the four-colour mode shows it
    };
    // The expected ink differs by game: 3 for shooting and blast, 2 for balloon and numbers. Blast
    // also has its name heading at another glyph number.
    const Case cases[] = {
        {GameId::kShooting, 67, 3},  // colour 4 stays visible
        {GameId::kBlast, 73, 3},
        {GameId::kBalloon, 67, 2},
        {GameId::kNumbers, 67, 2},
    };
    for (const Case& c : cases) {
        InCgaProgram([&](const std::string&) {
            UseRowMarkerFont(128);
            // The view reads the loaded table of the game's own layout, so the matching one is
            // filled. Shooting and blast use the same one.
            if (c.game == GameId::kBalloon) FillTable<TopTenEntryT1>(1);
            else if (c.game == GameId::kNumbers) FillTable<TopTenEntryT2>(1);
            else FillTable<TopTenEntry>(1);
            g_boxes.clear();
            // keys typed before the view are dropped; the view then waits for one
            TypeLater({"a", "b"}, 10);
            vpc::Delay(100);
            // The clock counts nanoseconds, so the 500 ms until the key are the 500'000'000
            // compared below. A view that accepted the earlier "a" or "b" would return too soon.
            const uint64_t start = vpc::Pc().now;
            TypeLater({"Left"}, 500);
            CgaShowTopTen(c.game, RecordBox);
            EXPECT_GE(vpc::Pc().now - start, 500'000'000u) << "it waits for the key";
            // Left is an extended key and takes two reads. If only the first were made, the scan
            // code would be left over as a key for whatever comes next.
            EXPECT_FALSE(vpc::KeyPressed()) << "the key is read away, its scan code included";

            EXPECT_EQ(CgaPixel(137, 20 + MarkerRow(7)), 1) << "title glyph 7";
            EXPECT_EQ(CgaPixel(23, 50 + MarkerRow(c.nameHeadGlyph)), 1) << "the name column's head";
            // The text "P1" covers two character cells, 16 pixels wide and 8 high, starting at
            // (20, 71).
            int ink = 0;
            for (int y = 71; y < 79; ++y)
                for (int x = 20; x < 36; ++x) ink += CgaPixel(x, y) == c.inkColour;
            EXPECT_GT(ink, 0) << "the first name, \"P1\"";
            // Only blast draws a frame through the box routine; for the other games the list must
            // stay empty.
            EXPECT_EQ(g_boxes.empty(), c.game != GameId::kBlast);
            if (c.game == GameId::kBlast) {
                // The frame keeps 7 pixels from each edge of the 320 by 200 screen: 319 - 312 and
                // 199 - 192 are both 7.
                EXPECT_EQ(g_boxes[0], std::make_tuple(7, 7, 312, 192, 0));
            }
        });
    }
}

namespace {

template <class Entry>
void CheckGeneratedTable(GameId game) {
    const std::vector<uint8_t> bytes = vpc::test::PackageFile(TopTenFileName(game));
    ASSERT_EQ(bytes.size(), static_cast<size_t>(Entry::kBytes) * kTopTenRecords) << TopTenFileName(game);
    constexpr uint8_t capacity = decltype(Entry::name)::kCapacity;
    // The largest value lets the first record pass the strict comparison below, which also forbids
    // two equal scores.
    int32_t previous = INT32_MAX;
    for (size_t i = 0; i < kTopTenRecords; ++i) {
        const uint8_t* record = bytes.data() + i * Entry::kBytes;
        Entry e;
        DecodeTopTenEntry(record, e);
        std::vector<uint8_t> back(Entry::kBytes);
        EncodeTopTenEntry(e, back.data());
        // Decoding cuts a length that is too large, so encoding such a record would not give the
        // original byte back. Equal bytes therefore prove that nothing had to be cut.
        EXPECT_TRUE(std::equal(back.begin(), back.end(), record)) << "length byte within the field, record " << i + 1;
        EXPECT_GE(e.name.length, 1);
        EXPECT_LE(e.name.length, capacity);
        for (char c : e.name.text()) EXPECT_TRUE(c >= 32 && c <= 126) << "plain ASCII";
        EXPECT_LT(e.score, previous) << "best first, record " << i + 1;
        EXPECT_GT(e.score, 0);
        previous = e.score;
    }
}

}  // namespace

TEST(TopTenData, GeneratedTablesAndCaptions) {
    CheckGeneratedTable<TopTenEntry>(GameId::kShooting);
    CheckGeneratedTable<TopTenEntry>(GameId::kBlast);
    CheckGeneratedTable<TopTenEntryT1>(GameId::kBalloon);
    CheckGeneratedTable<TopTenEntryT2>(GameId::kNumbers);
    CheckGeneratedTable<TopTenEntryT3>(GameId::kDiamond);
    // Each slot's sheet starts as five records of four bytes, all zero.
    for (int slot = 1; slot <= 6; ++slot) {
        const std::string name = "T" + std::to_string(slot) + ".REC";
        EXPECT_EQ(vpc::test::PackageFile(name), std::vector<uint8_t>(20, 0)) << name;
    }
    // the congratulation box and the views' heads in each game's font
    struct Font {
        const char* file;
        std::vector<int> glyphs;
    };
    const Font fonts[] = {
        {"CHINESE5.BIN", {7, 8, 9, 25, 26, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 67, 68}},
        {"CHINESE4.BIN", {7, 8, 9, 27, 28, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 73, 74}},
        {"WordKid.BIN", {7, 8, 9, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 67, 68, 69, 70}},
        {"WordNum.BIN", {7, 8, 9, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 67, 68, 69, 70}},
        {"WordBal.BIN", {37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49}},
    };
    for (const Font& f : fonts) {
        const std::vector<uint8_t> font = vpc::test::PackageFile(f.file);
        for (int n : f.glyphs) {
            // Glyph numbers start at 1, so glyph 7 begins at 6 * kGlyphBytes.
            const size_t at = static_cast<size_t>(n - 1) * kGlyphBytes;
            // The size is checked before the glyph is read, so a font that is too short ends the
            // test here rather than being read past its end.
            ASSERT_LE(at + kGlyphBytes, font.size()) << f.file;
            // One byte other than zero is enough: it shows that the glyph is not blank, not that
            // it has the right shape.
            EXPECT_TRUE(std::any_of(font.begin() + static_cast<long>(at), font.begin() + static_cast<long>(at + kGlyphBytes),
                                    [](uint8_t b) { return b != 0; }))
                << f.file << " glyph " << n;
        }
    }
}
