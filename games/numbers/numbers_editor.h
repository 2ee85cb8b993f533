// The numbers game's level editor, opened from the title menu: the player places level tiles
// on the 15 by 15 board, chooses a level, writes it into LEVEL.NUM and exchanges it with
// another level of the file. Every level can be edited.
//
// Keys: "0"-"9", "+", "-", "*", "/", "<", ">", "=", "(", ")", "#" select the level tile with
// that symbol; C (either case) the next tile, 41 followed by 22; Space places the selected
// tile under the cursor, R removes it, N empties the board; S writes the board as the level's
// record (also past the file's end: the gap reads as empty levels); E exchanges the board with
// level 1-99 of the file (only when both records lie inside the file); L the level chooser;
// Esc leaves. The cursor moves only by the extended arrow keys; no other extended key acts.
#pragma once

#include <cstdint>

#include "games/balloon/frame/editor_frame.h"

namespace numbers {

// The editor's own state; the level is GameLevel and the cursor the falling tile's column and
// row.
struct NumbersEditorState {
    uint8_t selectedTile = 22;
};
NumbersEditorState& NumbersEditor();

constexpr int kLastExchangeLevel = 99;
constexpr int kExchangeChars = 2;

// The title menu's item 2.
void NumbersLevelEditor();

void NumbersEditorInit();
void NumbersEditorScreen();
void NumbersEditorLoop();
// Acts on one waiting key; nothing when no key waits.
void NumbersEditorKey();
void NumbersEditorLegend();

void NumbersEditorDrawCell(uint8_t code, int column, int row);
void NumbersEditorClearCell(int column, int row);
void NumbersEditorRedrawCell(int column, int row);
void NumbersEditorDrawGrid();
// The VGA form of the cleared cell: the empty tile's black image.
void NumbersVgaEditorClearCell(int column, int row);

}  // namespace numbers
