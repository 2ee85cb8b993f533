/*
 * Runs a game's level editor and supplies what its routines share: the level box, the legend panel
 * with its messages and prompts, and access to the level file's records. RunLevelEditor stores the
 * game's form first, because the other editor routines reach the current level and the legend
 * through it. Drawing goes through the adapter's EditorDrawing table, so the same layout serves
 * VGA and CGA. The legend panel doubles as the message area, which is why messages and the chooser
 * finish by calling the form's legend routine. Record access depends on the level file being open
 * and on the record size in the game's form.
 */
#include "games/balloon/frame/editor_frame.h"

#include <string>

#include "games/balloon/frame/panels.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "platform/rtl.h"
#include "runtime/cga_kit.h"
#include "runtime/edit_name.h"
#include "runtime/frames.h"
#include "runtime/glyph.h"
#include "runtime/key_codes.h"
#include "runtime/palette.h"
#include "runtime/vga_direct.h"

namespace gameframe {

namespace {

constexpr int16_t kGlyphStep = 16;
constexpr uint16_t kMessageColour = 16;

// The legend panel and the level box.
constexpr int16_t kPanelX1 = 200, kPanelY1 = 10, kPanelX2 = 315, kPanelY2 = 155;
constexpr uint16_t kPanelColour = 64;
constexpr int16_t kBoxX1 = 200, kBoxY1 = 159, kBoxX2 = 305, kBoxY2 = 191;
constexpr uint16_t kBoxColour = 16;
constexpr int16_t kBoxFrameType = 5;
constexpr uint16_t kBoxCaptionColour = 200;
struct PlacedGlyph {
    int16_t x, y;
    uint8_t glyph;
};
// The glyphs' x positions are 16 apart, the same step as kGlyphStep.
constexpr PlacedGlyph kBoxCaption[] = {{210, 168, 69}, {226, 168, 70}, {242, 168, 82}};  // "level:"
// The number's place: cleared, then three characters of the 8x8 font.
constexpr int16_t kNumberClearX1 = 258, kNumberClearY1 = 171, kNumberClearX2 = 287, kNumberClearY2 = 180;
constexpr int16_t kNumberX = 260, kNumberY = 173;
constexpr uint16_t kNumberColour = 13, kCgaNumberColour = 2;

constexpr uint32_t kMessageMs = 1000;
constexpr int16_t kAnswerX = 205, kAnswerY = 26;


// Valid only once RunLevelEditor has set the form; before that the pointer is null.
const LevelEditorForm& EditorForm() { return *EditorFrame().form; }
const EditorDrawing& Drawing() { return *Display().editor; }

void CgaSolidBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    vpc::SetFillStyle(vpc::SolidFill, 0);
    vpc::Bar(x1, y1, x2, y2);
}

void VgaPrepareLevelNumber(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    ClearVideoBox(x1, y1, x2, y2, kBoxColour);
    vpc::SetColor(kNumberColour);
}
void CgaPrepareLevelNumber(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    CgaSolidBar(x1, y1, x2, y2);
    vpc::SetColor(kCgaNumberColour);
}
void VgaLevelBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    FillBox(x1, y1, x2, y2, kBoxColour);
    DrawRampFrame(x1, y1, x2, y2, kBoxFrameType);
}
void CgaLevelBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    CgaSolidBar(x1, y1, x2, y2);
    CgaShadeFrame(x1, y1, x2, y2);
}
void VgaClearPanel(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { FillBox(x1, y1, x2, y2, kPanelColour); }
void CgaClearPanel(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { CgaFillBox(x1, y1, x2, y2, 0); }
void VgaGlyph(int16_t x, int16_t y, int16_t glyph, uint16_t colour, bool shadow) {
    if (shadow) DrawGlyphShadow(x, y, glyph, colour);
    else DrawGlyph(x, y, glyph, colour);
}
void CgaGlyph(int16_t x, int16_t y, int16_t glyph, uint16_t, bool) { CgaDrawGlyph(x, y, glyph); }

void PutGlyph(int16_t x, int16_t y, int16_t glyph, uint16_t colour, bool shadow) { Drawing().glyph(x, y, glyph, colour, shadow); }

// The level, one step to the left or right, wrapping within 1..LevelLimit.
int SteppedLevel(int level, int step) {
    // With a limit of 20, stepping left from 1 gives 20 and stepping right from 20 gives 1. A
    // level that is already beyond the limit also lands on 1 when stepped right.
    const int limit = Settings().LevelLimit;
    level += step;
    if (level < 1) return limit;
    if (level > limit) return 1;
    return level;
}

// The chooser's key: a key, or the scan code of an extended one (the key waiting after it).
uint8_t ReadChooserKey() {
    uint8_t key = vpc::ReadKeyByte();
    // An extended key arrives as two bytes, 0 and then the scan code, so the second replaces the
    // first. A plain key typed ahead is replaced by the next waiting byte in the same way.
    if (vpc::KeyPressed()) key = vpc::ReadKeyByte();
    return key;
}

uint32_t RecordBytes() { return Form().levelRecordBytes; }

}  // namespace

const EditorDrawing kVgaEditorDrawing = {VgaPrepareLevelNumber, VgaLevelBox, VgaClearPanel, VgaClearPanel,
                                         VgaGlyph, &kVgaLevelNumberForm};
// On CGA the two panel clearings differ: messages use the kit's fill type 0, a new legend a solid
// bar in colour 0. VGA uses one routine for both.
const EditorDrawing kCgaEditorDrawing = {CgaPrepareLevelNumber, CgaLevelBox, CgaClearPanel, CgaSolidBar,
                                         CgaGlyph, &kCgaLevelNumberForm};

EditorFrameGlobals& EditorFrame() { return vpc::ProgramState<EditorFrameGlobals>(); }

void RunLevelEditor(const LevelEditorForm& form) {
    EditorFrameGlobals& e = EditorFrame();
    // The form and both flags are set before init runs, so the game's routines find them ready,
    // and a quit flag left from the previous run cannot end the new loop at once.
    e.form = &form;
    e.editable = true;
    e.quit = false;
    form.init();
    form.screen();
    form.loop();
    Display().fadeOut();
}

void EditorShowLevelNumber() {
    // Three characters of 8 pixels from x 260 end at 283, inside the cleared span 258 to 287. A
    // wider number would leave pixels behind when the next one is drawn.
    const std::string text = NumberText(EditorForm().level(), 3);
    Drawing().prepareLevelNumber(kNumberClearX1, kNumberClearY1, kNumberClearX2, kNumberClearY2);
    vpc::OutTextXY(kNumberX, kNumberY, text);
}

void EditorDrawLevelBox() {
    Drawing().levelBox(kBoxX1, kBoxY1, kBoxX2, kBoxY2);
    for (const PlacedGlyph& g : kBoxCaption) PutGlyph(g.x, g.y, g.glyph, kBoxCaptionColour, true);
    EditorShowLevelNumber();
}

void EditorClearLegendPanel() {
    Drawing().clearPanelForMessage(kPanelX1, kPanelY1, kPanelX2, kPanelY2);
}

void DrawGlyphRow(const GlyphLine& line) {
    // A count above seven is cut, since it would index past the end of the glyph array.
    const int count = line.count < kGlyphLineMax ? line.count : kGlyphLineMax;
    for (int i = 0; i < count; ++i) {
        PutGlyph(static_cast<int16_t>(line.x + kGlyphStep * i), line.y, line.glyphs[static_cast<size_t>(i)], kMessageColour,
                 true);
    }
}

void EditorShowMessage(const GlyphLine& line) {
    EditorClearLegendPanel();
    DrawGlyphRow(line);
    // The wait blocks the editor: no key is handled until the second has passed and the legend is
    // back.
    vpc::Delay(kMessageMs);
    EditorForm().legend();
}

void DrawEditorLegend(const LegendRow* rows, int count, GlyphPut wordGlyph) {
    const GlyphPut word = wordGlyph ? wordGlyph : PutGlyph;
    Drawing().clearPanelForLegend(kPanelX1, kPanelY1, kPanelX2, kPanelY2);
    const bool editable = EditorFrame().editable;
    for (int i = 0; i < count; ++i) {
        const LegendRow& row = rows[i];
        // A skipped row leaves its place blank, because the whole panel has just been cleared and
        // rows carry their own y.
        if (row.onlyWhenEditable && !editable) continue;
        // Key glyphs stand at x 200, 216 and 232. A fourth would fall on 248, where the words
        // begin, and would also read past the three-element array.
        for (int k = 0; k < row.keyCount && k < 3; ++k) {
            PutGlyph(static_cast<int16_t>(200 + kGlyphStep * k), row.y, row.keys[static_cast<size_t>(k)], row.keyColour, true);
        }
        for (int w = 0; w < 4; ++w) {
            word(static_cast<int16_t>(248 + kGlyphStep * w), row.y, row.words[static_cast<size_t>(w)], row.wordColour, false);
        }
    }
}

void Beep() { vpc::WriteChar(7); }

void EditorLevelChooser() {
    const LevelEditorForm& form = EditorForm();
    EditorClearLegendPanel();
    DrawGlyphRow(kChooserLine1);
    DrawGlyphRow(kChooserLine2);
    for (;;) {
        const uint8_t key = ReadChooserKey();
        if (key == kKeyEsc) break;
        if (key != kKeyLeft && key != kKeyRight) continue;
        // setLevel comes first because levelChosen and the number display work on the level that
        // is now current.
        form.setLevel(SteppedLevel(form.level(), key == kKeyLeft ? -1 : 1));
        form.levelChosen();
        EditorShowLevelNumber();
    }
    form.legend();
}

bool EditorAskLevelNumber(int maxChars, int lowest, int highest, int& level) {
    EditorClearLegendPanel();
    DrawGlyphRow(kExchangePrompt);
    std::string text;
    const size_t capacity = static_cast<size_t>(maxChars);
    EditName(kAnswerX, kAnswerY, static_cast<int16_t>(maxChars), text, capacity,
             *Drawing().levelNumberForm);
    int code = 0;
    const int32_t n = vpc::StrToInt(text, code);
    // A nonzero code means that the text did not convert to a number. On any refusal the caller's
    // level keeps its old value.
    if (code != 0 || n < lowest || n > highest) {
        EditorShowMessage(kNotUsableMessage);
        return false;
    }
    level = static_cast<int>(n);
    return true;
}

bool LevelRecordInFile(int level) {
    vpc::DosFile& file = Frame().levelFile;
    if (level < 1 || !vpc::IsOpen(file) || RecordBytes() == 0) return false;
    // Levels count from 1, so the record of level n ends at n times the record size: with 100-byte
    // records, level 3 needs a file of at least 300 bytes. The 64-bit product keeps a large level
    // number from overflowing and passing the test.
    const int64_t end = static_cast<int64_t>(level) * RecordBytes();
    return end <= vpc::FileSize(file);
}

bool ReadLevelRecord(int level, uint8_t* record) {
    if (!LevelRecordInFile(level)) return false;
    vpc::DosFile& file = Frame().levelFile;
    // The offset is in bytes because OpenLevelFile opens the file with a record size of 1. Level 1
    // starts at offset 0.
    vpc::Seek(file, static_cast<uint32_t>(level - 1) * RecordBytes());
    return vpc::BlockRead(file, record, RecordBytes()) == RecordBytes();
}

bool WriteLevelRecord(int level, const uint8_t* record) {
    vpc::DosFile& file = Frame().levelFile;
    // Unlike reading, writing does not require the record to lie inside the file already, so a
    // level just past the end can be appended.
    if (level < 1 || !vpc::IsOpen(file)) return false;
    vpc::Seek(file, static_cast<uint32_t>(level - 1) * RecordBytes());
    return vpc::BlockWrite(file, record, RecordBytes()) == RecordBytes() && vpc::IOResult() == 0;
}

void EditorSaveFailed() {
    Beep();
    EditorShowMessage(kNotUsableMessage);
}

}  // namespace gameframe
