// The blast game's level editor, menu item 2: the 30 user levels of T4B.UUU, edited one at a
// time on a working grid drawn where the well is, saved all at once, and played from the file.
// The logic is the same on both adapters; what differs is the drawing, one table an adapter.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "games/blast/blast_well.h"
#include "runtime/box_fill_routine.h"

namespace blast {

constexpr int kUserLevels = 30;
constexpr uint32_t kUserFileBytes = kUserLevels * kLevelRecordBytes;
constexpr int16_t kTargetBrush = 8;

struct BlastEditorState {
    std::array<BlastLevelRecord, kUserLevels> levels{};  // the copy of T4B.UUU
    std::string fileName;
    BlastLevelRecord grid{};  // the level being edited; at most one target block
    int16_t cursorX = 1, cursorY = 1;  // 1-10, 1-20
    int16_t levelIndex = 0;            // 0-29, shown as index + 1
    int16_t brush = 1;                 // 1-7 a block colour, 8 the target block
};

// How an adapter draws the editor. The captions, key texts and level number stand at the same
// places on both; what differs is the picture under them, the frames, the boxes' fill and
// whether a glyph takes a colour.
struct EditorDrawing {
    void (*drawCell)(int16_t px, int16_t py, int16_t value);
    void (*drawBackground)();  // the picture, the well and the level box emptied and framed
    void (*showScreen)();      // once the screen's captions stand
    void (*drawGlyph)(int16_t x, int16_t y, int16_t n, uint16_t colour);
    void (*drawLegendBox)();   // the legend's box emptied and framed
    BoxFillRoutine boxFill;    // the level number's box emptied with 0
};
extern const EditorDrawing kVgaEditorDrawing;
extern const EditorDrawing kCgaEditorDrawing;

uint8_t& GridCell(BlastLevelRecord& grid, int x, int y);
bool BlastGridHasTarget(const BlastEditorState& s);

void BlastEditorInit(BlastEditorState& s, const EditorDrawing& d);
void BlastEditorLoop(BlastEditorState& s, const EditorDrawing& d);
void BlastLevelEditor(const EditorDrawing& d);
// The menu's item: the editor drawn by `d` with userLevelMode set around it, so its play
// command plays the user levels. BlastEditorItem is the VGA build's, BlastCgaEditorItem the
// CGA build's.
void RunEditorItem(const EditorDrawing& d);
void BlastEditorItem();
void BlastCgaEditorItem();

}  // namespace blast
