// The balloon game's level editor, opened from the title menu: the player paints level blocks
// into the well, places the balloon, chooses levels, writes the level into LEVEL.KID and
// exchanges it with another level of the file.
//
// Keys (letters in either case): L the level chooser, Esc leave; on an editable level also
// Space paint, R remove, C the next paint block, N empty the well, S save, E exchange, B place
// the balloon, and the arrow keys (extended keys only) move the cursor.
// Levels 50 to 99 are editable, every level once the title menu's hidden sequence was typed.
//
// Saving refuses a level the game could not play, with the bell and a message saying why: a
// level without a balloon, one whose balloon is not one whole block of 2 by 2 cells (or has
// stray balloon cells beside it), and one with a row of fixed blocks that no clear removes.
// An exchange takes place only when both levels lie wholly inside the level file.
#pragma once

#include <cstdint>

#include "games/balloon/balloon_state.h"
#include "games/balloon/frame/editor_frame.h"

namespace balloon {

// How one build draws the editor's cells and balloon.
struct BalloonEditorCells {
    void (*drawPicture)(uint8_t value, int16_t column, int16_t row);  // a cell value's picture
    void (*clearCell)(int16_t column, int16_t row);                   // the cell's pixels to colour 0
    void (*drawBalloonAt)(int16_t column, int16_t row);               // the balloon, opaque
    void (*clearWell)();  // before the whole well is drawn; null: nothing
};

// The editor's own state; the level is GameLevel and the balloon the play state's.
struct BalloonEditorState {
    const BalloonEditorCells* cells = nullptr;
    uint8_t paintValue = 9;
    int16_t cursorColumn = 1, cursorRow = 1;
};
BalloonEditorState& EditorState();

constexpr int kFirstEditableLevel = 50;
constexpr int kLastEditableLevel = 99;
constexpr int kFirstExchangeLevel = 50;
// Characters the exchange's level number takes: on CGA only levels 50 to 99 can be named.
constexpr int kVgaExchangeChars = 3;
constexpr int kCgaExchangeChars = 2;

// What keeps a level from being saved.
enum class SaveRefusal { kNone, kNoBalloon, kBalloonMisplaced, kRowNeverClears };
SaveRefusal CheckLevelForSaving();
// The message that says why (kNone: the level-written message).
const gameframe::GlyphLine& SaveMessage(SaveRefusal refusal);

constexpr gameframe::GlyphLine kNoBalloonMessage{208, 10, 6, {116, 117, 83, 84, 106, 107}};        // "no balloon placed yet"
constexpr gameframe::GlyphLine kBalloonMisplacedMessage{208, 10, 6, {95, 96, 83, 84, 106, 107}};  // "place the balloon anew"
constexpr gameframe::GlyphLine kRowNeverClearsMessage{200, 10, 7, {120, 8, 77, 78, 10, 86, 87}};  // "a row of blocks never clears"

// The title menu's item 2: the editor over the build's cells.
void BalloonLevelEditor();
// The editor with the given cell drawing.
void RunBalloonLevelEditor(const BalloonEditorCells& cells);

void BalloonEditorInit();
void BalloonEditorScreen();
void BalloonEditorLegend();
void BalloonEditorLoop();
// Acts on one waiting key; nothing when no key waits.
void BalloonEditorKey();

void BalloonEditorDrawCell(uint8_t value, int16_t column, int16_t row);
void BalloonEditorClearCell(int16_t column, int16_t row);
void EditorRedrawCursorCell(int16_t column, int16_t row);
void EditorDrawBoard();

// The VGA cell drawing, straight into video memory.
extern const BalloonEditorCells kVgaEditorCells;

}  // namespace balloon
