// The level-editor frame that the balloon and numbers games share: the run of a game's editor
// from the title menu, the level box with its number, lines of glyphs and one-second messages
// in the legend panel, the key legend's rows, the level chooser, the level number asked for an
// exchange, the level file's records, and the bell. Each game hands the frame a
// LevelEditorForm with its own routines; the frame keeps the editable and quit flags that the
// game's routines read.
#pragma once

#include <array>
#include <cstdint>

#include "games/balloon/frame/frame.h"

namespace gameframe {

constexpr int kGlyphLineMax = 7;

// Up to seven glyphs drawn 16 pixels apart from (x, y).
struct GlyphLine {
    int16_t x = 0, y = 0;
    uint8_t count = 0;
    std::array<uint8_t, kGlyphLineMax> glyphs{};
};

// The messages and prompts both editors show (glyphs of the games' fonts).
constexpr GlyphLine kChooserLine1{216, 10, 5, {57, 58, 59, 55, 56}};      // "<- -> keys choose"
constexpr GlyphLine kChooserLine2{216, 26, 5, {62, 63, 64, 65, 66}};      // "ESC leaves"
constexpr GlyphLine kLevelWrittenMessage{208, 10, 6, {98, 99, 113, 114, 115, 115}};
constexpr GlyphLine kExchangePrompt{200, 10, 7, {118, 119, 120, 69, 111, 112, 24}};
constexpr GlyphLine kLevelsExchangedMessage{208, 10, 6, {111, 112, 113, 114, 115, 115}};
constexpr GlyphLine kNotUsableMessage{232, 10, 3, {117, 111, 112}};

// One row of a key legend: the key's glyphs (shadowed, from x 200) and four words (from x 248).
struct LegendRow {
    int16_t y = 0;
    uint8_t keyCount = 0;
    std::array<uint8_t, 3> keys{};
    uint16_t keyColour = 0;
    std::array<uint8_t, 4> words{};
    uint16_t wordColour = 0;
    bool onlyWhenEditable = false;
};

using LevelSetter = void (*)(int level);
using LevelGetter = int (*)();

// What a game's editor gives the frame.
struct LevelEditorForm {
    Routine init = nullptr;     // level, cursor and paint choice at their start
    Routine screen = nullptr;   // the editor's screen, shown
    Routine loop = nullptr;     // keys until the quit flag is set
    Routine legend = nullptr;   // the key legend, drawn again after every message and chooser
    LevelGetter level = nullptr;       // the level being edited
    LevelSetter setLevel = nullptr;
    Routine levelChosen = nullptr;     // the chooser moved to another level: load and draw it
};

extern const EditorDrawing kVgaEditorDrawing;
extern const EditorDrawing kCgaEditorDrawing;

struct EditorFrameGlobals {
    const LevelEditorForm* form = nullptr;
    bool editable = true;
    bool quit = false;
};
EditorFrameGlobals& EditorFrame();

// The title menu's level-editor item: the game's init, screen and loop until Esc, then the
// screen faded to black (VGA). Nothing is written to the level file on leaving.
void RunLevelEditor(const LevelEditorForm& form);

// The edited level's number in the level box.
void EditorShowLevelNumber();
// The level box under the legend: its frame, the caption "level:" and the number.
void EditorDrawLevelBox();
// The legend panel emptied, for a message, a prompt or the chooser.
void EditorClearLegendPanel();
// Glyphs of the line with their shadow (CGA: the kit's glyphs) in colour 16.
void DrawGlyphRow(const GlyphLine& line);
// The line alone in the legend panel for one second, then the game's legend again.
void EditorShowMessage(const GlyphLine& line);
// A glyph in colour, with its shadow when asked.
using GlyphPut = void (*)(int16_t x, int16_t y, int16_t glyph, uint16_t colour, bool shadow);
// The legend panel emptied and the rows drawn (the edit rows only while the level is editable);
// the words with wordGlyph when the game gives one, else as the keys' glyphs but unshadowed.
void DrawEditorLegend(const LegendRow* rows, int count, GlyphPut wordGlyph = nullptr);
// The console bell.
void Beep();

// Left and Right step through levels 1..LevelLimit, wrapping, until Esc; each new level is
// loaded and shown. Then the legend.
void EditorLevelChooser();

// The exchange's question: the prompt, a number typed with up to maxChars characters, taken
// when it is a whole decimal number from lowest to highest. Otherwise the not-usable message
// and false.
bool EditorAskLevelNumber(int maxChars, int lowest, int highest, int& level);

// Level records in the open level file (record bytes of the game's form).
// True when the level's whole record lies inside the file.
bool LevelRecordInFile(int level);
// Reads the level's record into record when it lies wholly inside the file; false (nothing
// read) otherwise.
bool ReadLevelRecord(int level, uint8_t* record);
// Writes the record as the level's; false when it was not written whole (no open level file, a
// read-only file or folder, a full disk).
[[nodiscard]] bool WriteLevelRecord(int level, const uint8_t* record);
// A save that failed: the bell and the refusal message, as for other refusals.
void EditorSaveFailed();

}  // namespace gameframe
