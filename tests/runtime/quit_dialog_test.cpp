// The in-game menu's highlight, the quit question on both adapters (its keys, its answer, its
// picture and what it does without one), and emptying the BIOS key ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "platform/keyboard.h"
#include "platform/rtl.h"
#include "runtime/key_buffer.h"
#include "runtime/key_codes.h"
#include "runtime/menu_highlight.h"
#include "runtime/quit_dialog.h"
#include "tests/support/dialog_test_util.h"

using namespace dialog_test;
using vpc::test::InCgaProgram;
using vpc::test::InGraphicsProgram;
using vpc::test::InVgaProgram;

namespace {

// What the screen holds before the question in the picture test. It differs from kPictureColour
// and from the 55 of the old buffer picture, so one pixel tells which of the three is showing.
constexpr uint8_t kScreenColour = 7;
constexpr uint8_t kPictureColour = 99;

// A 160x79 box in one colour with transparent corners, as the programs' picture is laid out.
std::vector<uint8_t> BoxPicture(uint8_t colour, uint16_t width = 160, uint16_t height = 79) {
    // The length is the same for every width and height; only the header changes. The header
    // stores each size less one, low byte first: 316 is stored as 315, the bytes 0x3B and 0x01.
    std::vector<uint8_t> p(kQuitPictureBytes, colour);
    p[0] = static_cast<uint8_t>((width - 1) & 0xFF);
    p[1] = static_cast<uint8_t>((width - 1) >> 8);
    p[2] = static_cast<uint8_t>((height - 1) & 0xFF);
    p[3] = static_cast<uint8_t>((height - 1) >> 8);
    // The first pixel after the four header bytes, the picture's top left. It lands at (40, 90),
    // where the VGA test expects the screen to show through.
    p[4] = 0;
    return p;
}

// The ways a program can ask the question: on VGA without a buffer, on VGA with the caller's
// screen buffer to read the picture into, and on CGA.
enum class Form { kVgaHeapBlock, kVgaScreenBuffer, kCga };

// Lets one table of cases run through all three forms. The buffer is used by kVgaScreenBuffer
// alone; the other two ignore it.
void RunQuestion(Form form, uint8_t* screenBuffer = nullptr) {
    switch (form) {
        case Form::kVgaHeapBlock: QuitDialog(); break;
        case Form::kVgaScreenBuffer: QuitDialog(screenBuffer); break;
        case Form::kCga: CgaQuitDialog(); break;
    }
}

// The pixel of glyph n's marker row at a glyph drawn at (x, y).
int MarkerY(int y, int n) { return y + MarkerRow(n); }

}  // namespace

TEST(QuitDialog, KeysChooseAndAnswer) {
    struct Case {
        // before is the flag's value when the question opens and after its value once answered.
        // Only yes writes it, so no and Esc are tried with the flag at 1 as well, to show that
        // they do not clear it.
        std::vector<std::string> keys;
        uint8_t before, after;
    };
    // With two buttons each arrow or Tab simply switches to the other one, whatever its direction:
    // Left twice is back on yes, and M, K, M is three switches and ends on no.
    const Case cases[] = {
        {{"Enter"}, 0, 1},                      // yes is chosen at first
        {{"Tab", "Enter"}, 0, 0},               // no: the flag stays as it was
        {{"Tab", "Enter"}, 1, 1},
        {{"Tab", "Tab", "Enter"}, 0, 1},
        {{"Right", "Enter"}, 0, 0},
        {{"Left", "Left", "Enter"}, 0, 1},
        {{"K", "Enter"}, 0, 0},                 // capital K and M are the arrows' scan codes
        {{"M", "K", "M", "Enter"}, 0, 0},
        {{"Up", "Down", "Enter"}, 0, 1},        // other extended keys do nothing
        {{"x", "Space", "Enter"}, 0, 1},
        {{"Esc"}, 0, 0},                        // no answer, whichever button is chosen
        {{"Esc"}, 1, 1},
        {{"Tab", "Esc"}, 1, 1},
    };
    for (Form form : {Form::kVgaHeapBlock, Form::kVgaScreenBuffer, Form::kCga}) {
        for (const Case& c : cases) {
            std::string keys;
            for (const std::string& k : c.keys) keys += k + " ";
            InGraphicsProgram(form == Form::kCga ? "CGA" : "SVGA256", [&](const std::string&) {
                UseRowMarkerFont(30);
                // As large as a full 320x200 screen. It is made for every form, though only one of
                // them uses it.
                std::vector<uint8_t> screenBuffer(64000);
                QuitRequested() = c.before;
                std::vector<std::string> typed = c.keys;
                // A key typed after the answer. If the question read one key too many, the read at
                // the end would not get this z.
                typed.push_back("z");
                TypeLater(typed);
                RunQuestion(form, screenBuffer.data());
                EXPECT_EQ(QuitRequested(), c.after) << keys << "form " << static_cast<int>(form);
                // the question reads nothing after its answer
                EXPECT_EQ(vpc::ReadKeyByte(), 'z') << keys;
            });
        }
    }
}

TEST(QuitDialog, VgaQuestionShowsTheChosenButtonHighlighted) {
    struct Case {
        std::vector<std::string> keys;
        bool yesChosen;
    };
    // Right after Tab goes back to yes, as the arrows switch and do not point at a fixed button.
    // Every case ends with Esc, so the highlight last drawn is what the checks find.
    const Case cases[] = {{{"Esc"}, true}, {{"Tab", "Esc"}, false}, {{"Tab", "Right", "Esc"}, true}};
    for (const Case& c : cases) {
        InVgaProgram([&](const std::string& dir) {
            UseRowMarkerFont(30);
            vpc::test::WriteHostFile(dir + "/B.DAT", BoxPicture(kPictureColour));
            // The keys are arranged beforehand because QuitDialog does not return until it has its
            // answer.
            TypeLater(c.keys);
            QuitDialog();
            // yes (13) at (76, 145), no (14) at (150, 145), each in its gradient
            const int yes = VgaPixel(79, MarkerY(145, 13)), no = VgaPixel(153, MarkerY(145, 14));
            // The chosen button's gradient starts at 48 and the other's at 192; the row term is
            // the same rise of one every two rows that DrawGlyph gives.
            EXPECT_EQ(yes, (c.yesChosen ? 48 : 192) + MarkerRow(13) / 2);
            EXPECT_EQ(no, (c.yesChosen ? 192 : 48) + MarkerRow(14) / 2);
            // the seven question glyphs: 15-20 and 24, in colour 136
            const int glyphs[] = {15, 16, 17, 18, 19, 20, 24};
            // The question glyphs stand 17 pixels apart, one more than a glyph's width of 16.
            const int xs[] = {60, 77, 94, 111, 128, 145, 162};
            for (int i = 0; i < 7; ++i) {
                EXPECT_EQ(VgaPixel(xs[i] + 3, MarkerY(111, glyphs[i])), 136 + MarkerRow(glyphs[i]) / 2) << glyphs[i];
            }
            // (45, 95) is inside the picture, above and to the left of the question's glyphs, so
            // only the picture can have coloured it.
            EXPECT_EQ(VgaPixel(45, 95), kPictureColour);
            EXPECT_EQ(VgaPixel(40, 90), 0) << "colour 0 of the picture is transparent";
        });
    }
}

TEST(QuitDialog, PictureIsDrawnOnlyFromAWholeFileThatFits) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;  // empty: no file
        bool drawn;
    };
    std::vector<uint8_t> shortFile = BoxPicture(kPictureColour);
    shortFile.resize(kQuitPictureBytes - 1);
    // 160x79, 316x40, 158x80 and 40x316 all come to 12640 pixels, so the file's length cannot tell
    // them apart and the header has to be checked. From (40, 90), 316 columns would run to 356 and
    // 316 rows to 406, off a 320x200 screen, while 158x80 ends at 198 and 170.
    const Case cases[] = {
        {"whole", BoxPicture(kPictureColour), true},
        {"missing", {}, false},
        {"one byte short", shortFile, false},
        {"too wide for its place", BoxPicture(kPictureColour, 316, 40), false},
        {"158x80 also fits", BoxPicture(kPictureColour, 158, 80), true},
        {"too high for its place", BoxPicture(kPictureColour, 40, 316), false},
    };
    for (const Case& c : cases) {
        for (bool screenBuffer : {false, true}) {
            InVgaProgram([&](const std::string& dir) {
                UseRowMarkerFont(30);
                vpc::Pc().vga.fill(kScreenColour);
                // The two forms read different files: YESNO.PIC when there is a screen buffer,
                // B.DAT when there is none.
                if (!c.file.empty()) vpc::test::WriteHostFile(dir + (screenBuffer ? "/YESNO.PIC" : "/B.DAT"), c.file);
                // the shooting and blast games' buffer holds an old, valid picture: a short file
                // must not bring it to the screen
                std::vector<uint8_t> buffer(64000, 0);
                const std::vector<uint8_t> old = BoxPicture(55);
                std::copy(old.begin(), old.end(), buffer.begin());
                TypeLater({"Esc"});
                vpc::SetIoCheck(true);  // the picture's read is not tested, whatever the program's check
                if (screenBuffer) QuitDialog(buffer.data());
                else QuitDialog();
                // Switched off again so that the check applies to the question alone and not to
                // the rest of the program.
                vpc::SetIoCheck(false);
                // Seeing 7 means nothing was drawn. 55 would be the buffer's old picture and 99 a
                // picture that should have been refused.
                EXPECT_EQ(VgaPixel(45, 95), c.drawn ? kPictureColour : kScreenColour) << c.what;
                // the question itself is there in every case
                EXPECT_EQ(VgaPixel(63, MarkerY(111, 15)), 136 + MarkerRow(15) / 2) << c.what;
                // The file's bytes are read into the caller's buffer even when the picture is then
                // refused, so the buffer's earlier contents do not survive the question. With a
                // missing file there is nothing to compare.
                if (screenBuffer && !c.file.empty()) {
                    EXPECT_TRUE(std::equal(c.file.begin(), c.file.end(), buffer.begin())) << c.what << ": the bytes stay in the buffer";
                }
            });
        }
    }
}

TEST(QuitDialog, CgaQuestionInvertsTheChosenButton) {
    struct Case {
        std::vector<std::string> keys;
        bool yesChosen;
    };
    // CGA shows the choice by inverting the button and not by a gradient; the second Tab checks
    // that yes is inverted again after having been plain.
    const Case cases[] = {{{"Esc"}, true}, {{"Tab", "Esc"}, false}, {{"Tab", "Tab", "Esc"}, true}};
    for (const Case& c : cases) {
        InCgaProgram([&](const std::string&) {
            UseRowMarkerFont(30);
            TypeLater(c.keys);
            CgaQuitDialog();
            // an ink row of a plain glyph is 1, a blank row 0; inverted the other way round
            const auto inverted = [](int x, int y, int n) {
                // The blank sample is the row after the marker, modulo 15, so a marker in row 14
                // is compared with row 0.
                const int ink = CgaPixel(x + 3, MarkerY(y, n)), blank = CgaPixel(x + 3, y + (MarkerRow(n) + 1) % 15);
                if (ink == 0 && blank == 1) return 1;
                if (ink == 1 && blank == 0) return 0;
                // Both samples alike means neither a plain nor an inverted glyph, for instance
                // because nothing was drawn. -1 matches no expected value, so that fails as well.
                return -1;
            };
            EXPECT_EQ(inverted(112, 108, 13), c.yesChosen ? 1 : 0);
            EXPECT_EQ(inverted(202, 108, 14), c.yesChosen ? 0 : 1);
            // The CGA question uses all ten glyphs 15-24, set 20 pixels apart from x = 70 to 250.
            // The VGA one shows just seven of them.
            for (int i = 0; i < 10; ++i) EXPECT_EQ(inverted(70 + 20 * i, 70, 15 + i), 0) << "question glyph " << 15 + i;
            EXPECT_EQ(CgaPixel(20, 8), 1) << "the outer ring is solid";
            EXPECT_EQ(CgaPixel(100, 60), 0) << "the inside is cleared";
        });
    }
}

namespace {
// RecordFill is a plain function and has no object to keep its calls in, so they are collected
// here, in call order.
std::vector<std::tuple<int, int, int, int, int>> g_fills;
void RecordFill(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t type) { g_fills.emplace_back(x1, y1, x2, y2, type); }
}  // namespace

TEST(QuitDialog, CgaQuestionClearsTheOtherButtonWithTheGamesBoxFill) {
    InCgaProgram([&](const std::string&) {
        UseRowMarkerFont(30);
        // The list outlives a single test or run, so it is emptied before the question starts
        // recording.
        g_fills.clear();
        TypeLater({"Tab", "Tab", "Esc"});
        CgaQuitDialog(RecordFill);
        // Order and number both count. Drawing yes as chosen at the start adds no fill; each Tab
        // then clears the button being left, first yes and then no. The no box is the yes box
        // moved 90 to the right.
        const std::vector<std::tuple<int, int, int, int, int>> want = {
            {27, 15, 293, 143, 0},   // the inside of the box
            {95, 105, 145, 125, 0},  // to no: the yes button's inside
            {185, 105, 235, 125, 0}, // back to yes: the no button's inside
        };
        // Comparing whole lists also fails on an extra fill, for example one made on Esc.
        EXPECT_EQ(g_fills, want);
    });
}

TEST(GameMenuHighlight, DrawsTheOldItemNormalThenTheNewOneHighlighted) {
    // colour of each row y 88..160 afterwards: 0 untouched, else the caption's base colour
    struct Case {
        GameId game;
        int16_t newItem, oldItem;
        int rows[5];
    };
    constexpr GameId five = GameId::kBalloon, diamond = GameId::kDiamond;
    // In the VGA colours 48 is highlighted and 192 normal. When both items are 3 the highlight
    // wins, being drawn second. An old item of 0 draws nothing, and a new item one past the last,
    // 6 or 5 by layout, only returns the old one to normal.
    const Case cases[] = {
        {five, 3, 3, {0, 0, 48, 0, 0}},
        {five, 1, 0, {48, 0, 0, 0, 0}},
        {five, 2, 1, {192, 48, 0, 0, 0}},
        {five, 5, 4, {0, 0, 0, 192, 48}},
        {five, 6, 5, {0, 0, 0, 0, 192}},
        {diamond, 1, 2, {0, 48, 192, 0, 0}},
        {diamond, 4, 3, {0, 0, 0, 192, 48}},
        {diamond, 5, 4, {0, 0, 0, 0, 192}},
    };
    // glyphs drawn in each row, per layout: (glyph, x)
    const std::vector<std::vector<std::pair<int, int>>> fiveRows = {
        {{1, 232}, {2, 272}}, {{3, 232}, {4, 272}}, {{5, 232}, {6, 272}},
        {{7, 232}, {8, 252}, {9, 272}}, {{10, 232}, {11, 252}, {12, 272}}};
    // This layout has four items and starts one row lower, so item 1 is at y 106 and the row at 88
    // stays empty. Glyphs 3 and 4 are not used.
    const std::vector<std::vector<std::pair<int, int>>> diamondRows = {
        {}, {{1, 232}, {2, 272}}, {{5, 232}, {6, 272}},
        {{7, 232}, {8, 252}, {9, 272}}, {{10, 232}, {11, 252}, {12, 272}}};
    // Rows are 18 pixels apart and a glyph is 15 high, so neighbouring captions do not overlap.
    const int ys[5] = {88, 106, 124, 142, 160};
    for (bool cga : {false, true}) {
        for (const Case& c : cases) {
            InGraphicsProgram(cga ? "CGA" : "SVGA256", [&](const std::string&) {
                UseRowMarkerFont(30);
                // The same table serves both adapters; for CGA the numbers 48 and 192 only stand
                // for inverted and plain.
                if (cga) CgaGameMenuHighlight(c.newItem, c.oldItem, c.game);
                else GameMenuHighlight(c.newItem, c.oldItem, c.game);
                const auto& rows = c.game == five ? fiveRows : diamondRows;
                for (int r = 0; r < 5; ++r) {
                    const std::string what = "new " + std::to_string(c.newItem) + " old " + std::to_string(c.oldItem) +
                                             " row " + std::to_string(ys[r]) + (cga ? " CGA" : " VGA");
                    for (const auto& [n, x] : rows[static_cast<size_t>(r)]) {
                        const int y = MarkerY(ys[r], n);
                        if (!cga) {
                            // A row with 0 in the table must still be black at the glyph's marker,
                            // which shows that the call redraws the two items and not the whole
                            // menu.
                            const int want = c.rows[r] == 0 ? 0 : c.rows[r] + MarkerRow(n) / 2;
                            EXPECT_EQ(VgaPixel(x + 3, y), want) << what << " glyph " << n;
                        } else if (c.rows[r] == 0) {
                            EXPECT_EQ(CgaPixel(x + 3, y), 0) << what;
                        } else {
                            // plain: the ink row is set; highlighted: cut out of a solid block
                            EXPECT_EQ(CgaPixel(x + 3, y), c.rows[r] == 48 ? 0 : 1) << what << " glyph " << n;
                            // The row after the marker is checked too: a solid block without its
                            // cut-out, or a glyph without its block, would satisfy only one of the
                            // two samples.
                            EXPECT_EQ(CgaPixel(x + 3, ys[r] + (MarkerRow(n) + 1) % 15), c.rows[r] == 48 ? 1 : 0) << what;
                        }
                    }
                }
            });
        }
    }
}

TEST(GameMenuHighlight, WithoutLayoutMeansTheFiveItems) {
    InVgaProgram([&](const std::string&) {
        UseRowMarkerFont(30);
        GameMenuHighlight(1, 1);
        // In the five-item layout item 1 lies at y 88, where the other layout draws nothing, so
        // this one pixel tells which was used.
        EXPECT_EQ(VgaPixel(235, MarkerY(88, 1)), 48);
    });
}

TEST(ClearKeyBuffer, DropsTheKeysTypedAheadButNotAHeldScanCode) {
    InVgaProgram([&](const std::string&) {
        TypeLater({"a", "Left", "b"}, 10);
        // Gives the typed keys time to reach the key ring. Otherwise ClearKeyBuffer could run
        // before them and they would still turn up later.
        vpc::Delay(100);
        ASSERT_TRUE(vpc::KeyPressed());
        EXPECT_EQ(vpc::ReadKeyByte(), 'a');
        // Left and b are still waiting here, and both must go, including the two-part extended key
        // that has not been read yet.
        ClearKeyBuffer();
        EXPECT_FALSE(vpc::KeyPressed());
        TypeLater({"c"});
        EXPECT_EQ(vpc::ReadKeyByte(), 'c') << "the next read waits for a new key";

        TypeLater({"Right", "d"}, 10);
        vpc::Delay(100);
        // An extended key is read as 0 followed by its scan code. After the 0, the 77 of Right is
        // held outside the ring, so emptying the ring removes d but not the 77. Dropping it too
        // would leave a caller halfway through a key.
        EXPECT_EQ(vpc::ReadKeyByte(), 0);
        ClearKeyBuffer();
        EXPECT_TRUE(vpc::KeyPressed()) << "the held scan code of the extended key";
        EXPECT_EQ(vpc::ReadKeyByte(), 77);
        EXPECT_FALSE(vpc::KeyPressed());
    });
}

// The named codes are what the keyboard gives for their keys.
TEST(ReadKeyCode, GivesTheCharacterOrTheScanCodeOfAnExtendedKey) {
    InVgaProgram([&](const std::string&) {
        TypeLater({"a", "Left", "Enter", "Esc", "Up", "Right", "Down", "Tab", "Space", "Backspace", "Alt+1", "Alt+F1"});
        const uint8_t want[] = {'a',     kKeyLeft, kKeyEnter, kKeyEsc,       kKeyUp,   kKeyRight,
                                kKeyDown, kKeyTab,  kKeySpace, kKeyBackspace, kKeyAlt1, kKeyAltF1};
        // Each call must use up a whole key, the 0 and the scan code together for an extended one,
        // or every later code in the list would be off by one. The result alone cannot tell Right
        // from a capital M, as both are 77.
        for (uint8_t code : want) EXPECT_EQ(ReadKeyCode(), code);
        EXPECT_FALSE(vpc::KeyPressed()) << "no scan code is left behind";
    });
}

namespace {

// Glyph n of a generated font has ink.
bool GlyphHasInk(const std::vector<uint8_t>& font, int n) {
    // Glyphs count from 1, so n must be at least 1; n = 0 would wrap around as an unsigned offset.
    // Glyph 24 starts 23 glyphs into the font.
    const size_t at = static_cast<size_t>(n - 1) * kGlyphBytes;
    // A glyph that is not wholly inside the file counts as having no ink, so a font that is too
    // short fails the test instead of being read past its end.
    if (at + kGlyphBytes > font.size()) return false;
    return std::any_of(font.begin() + static_cast<long>(at), font.begin() + static_cast<long>(at + kGlyphBytes),
                       [](uint8_t b) { return b != 0; });
}

}  // namespace

TEST(QuitDialogData, PicturesAndCaptionsOfEveryGame) {
    for (const char* name : {"B.dat", "YESNO.PIC"}) {
        const std::vector<uint8_t> p = vpc::test::PackageFile(name);
        ASSERT_EQ(p.size(), kQuitPictureBytes) << name;
        // The header stores the size less one, so these calls must give back the full 160 and 79
        // that the dialog's place on the screen allows.
        EXPECT_EQ(ImageWidth(p.data()), 160u) << name;
        EXPECT_EQ(ImageHeight(p.data()), 79u) << name;
    }
    // the menu captions, yes and no, and the question's ten glyphs
    struct Font {
        const char* file;
        size_t bytes;
        std::vector<int> unused;  // menu glyphs the game does not show
    };
    const Font fonts[] = {{"CHINESE5.BIN", 2220, {}}, {"CHINESE4.BIN", 3240, {}}, {"WordKid.BIN", 3840, {}},
                          {"WordNum.BIN", 3840, {}},  {"WordBal.BIN", 2880, {3, 4}}};
    for (const Font& f : fonts) {
        const std::vector<uint8_t> font = vpc::test::PackageFile(f.file);
        ASSERT_EQ(font.size(), f.bytes) << f.file;
        // 1-12 are the menu captions, 13 and 14 yes and no, and 15-24 the question, so each game's
        // font must begin with the same 24 numbers.
        for (int n = 1; n <= 24; ++n) {
            // Unused glyphs are skipped and not required to be blank.
            if (std::find(f.unused.begin(), f.unused.end(), n) != f.unused.end()) continue;
            EXPECT_TRUE(GlyphHasInk(font, n)) << f.file << " glyph " << n;
        }
    }
}
