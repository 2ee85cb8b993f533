// The level editor's state, keys, file and screen layout, and its VGA drawing.
#include "games/blast/blast_editor.h"

#include "games/blast/blast_game.h"
#include "games/shooting/frame/shooting_program.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/read_file.h"
#include "platform/rtl.h"
#include "runtime/frames.h"
#include "runtime/glyph.h"
#include "runtime/key_codes.h"
#include "runtime/palette.h"

namespace blast {

namespace {

constexpr uint8_t kPageUp = 73, kPageDown = 81;
constexpr uint16_t kTextColour = 15;
constexpr uint16_t kCaption = 88;

void DrawLevelNumber(const BlastEditorState& s, const EditorDrawing& d);

// The editor's texts: key names and the level number, in colour 15.
void WriteText(int16_t x, int16_t y, const std::string& text) {
    vpc::SetColor(kTextColour);
    vpc::OutTextXY(x, y, text);
}

void DrawGridCell(BlastEditorState& s, const EditorDrawing& d, int x, int y) {
    d.drawCell(CellPixelX(x), CellPixelY(y), GridCell(s.grid, x, y));
}

void DrawGrid(BlastEditorState& s, const EditorDrawing& d) {
    for (int x = 1; x <= kWellColumns; ++x)
        for (int y = 1; y <= kWellRows; ++y) DrawGridCell(s, d, x, y);
}

void DrawBrush(const BlastEditorState& s, const EditorDrawing& d) { d.drawCell(CellPixelX(s.cursorX), CellPixelY(s.cursorY), s.brush); }

void EditorLoadGrid(BlastEditorState& s) { s.grid = s.levels[static_cast<size_t>(s.levelIndex)]; }

void ShowLevel(BlastEditorState& s, const EditorDrawing& d) {
    EditorLoadGrid(s);
    DrawGrid(s, d);
    DrawLevelNumber(s, d);
}

// Pauses of `ms` until `count` have passed or a key is waiting; true when a key is waiting.
bool WaitForKey(int count, uint32_t ms) {
    for (int i = 0; i < count; ++i) {
        if (vpc::KeyPressed()) return true;
        vpc::Delay(ms);
    }
    return vpc::KeyPressed();
}

void SaveLevels(BlastEditorState& s) {
    if (!BlastGridHasTarget(s)) return;
    s.levels[static_cast<size_t>(s.levelIndex)] = s.grid;
    vpc::DosFile file;
    vpc::Assign(file, s.fileName);
    if (!vpc::Rewrite(file, 1)) return;
    vpc::BlockWrite(file, s.levels.data(), kUserFileBytes);
    vpc::Close(file);
}

void BlastEditorPlaceTarget(BlastEditorState& s, const EditorDrawing& d) {
    for (uint8_t& cell : s.grid)
        if (cell == kTargetBrush) cell = 0;
    GridCell(s.grid, s.cursorX, s.cursorY) = kTargetBrush;
    DrawGrid(s, d);
}

// The levels come from T4B.UUU as last saved, from the setup's start level on.
void EditorPlay(const BlastEditorState& s) {
    if (!BlastGridHasTarget(s)) return;
    Game().editorExit = true;
    BlastPlayUserLevel();
}

// The cursor one cell on, the cell it leaves showing its value again.
void MoveCursor(BlastEditorState& s, const EditorDrawing& d, int dx, int dy) {
    const int x = s.cursorX + dx, y = s.cursorY + dy;
    if (x < 1 || x > kWellColumns || y < 1 || y > kWellRows) return;
    DrawGridCell(s, d, s.cursorX, s.cursorY);
    s.cursorX = static_cast<int16_t>(x);
    s.cursorY = static_cast<int16_t>(y);
    DrawBrush(s, d);
}

void ExtendedKey(BlastEditorState& s, const EditorDrawing& d, uint8_t scan) {
    switch (scan) {
        case kPageUp:
            s.levelIndex = static_cast<int16_t>((s.levelIndex + 1) % kUserLevels);
            ShowLevel(s, d);
            break;
        case kPageDown:
            s.levelIndex = static_cast<int16_t>((s.levelIndex + kUserLevels - 1) % kUserLevels);
            ShowLevel(s, d);
            break;
        case kKeyLeft: MoveCursor(s, d, -1, 0); break;
        case kKeyRight: MoveCursor(s, d, 1, 0); break;
        case kKeyUp: MoveCursor(s, d, 0, -1); break;
        case kKeyDown: MoveCursor(s, d, 0, 1); break;
        default: break;
    }
}

// Plain bytes have their own table: here the letters M and P are commands, never arrows.
void PlainKey(BlastEditorState& s, const EditorDrawing& d, uint8_t c) {
    switch (UpperCaseKey(c)) {
        case 'S': SaveLevels(s); break;
        case 'C': s.brush = s.brush >= 7 ? int16_t{1} : static_cast<int16_t>(s.brush + 1); break;
        case 'M': s.brush = kTargetBrush; break;
        case 'Z':
            s.grid.fill(0);
            DrawGrid(s, d);
            break;
        case 'P': EditorPlay(s); break;
        case kKeySpace:
            if (s.brush == kTargetBrush) BlastEditorPlaceTarget(s, d);
            else GridCell(s.grid, s.cursorX, s.cursorY) = static_cast<uint8_t>(s.brush);
            break;
        case kKeyEnter:
            if (s.brush != kTargetBrush) GridCell(s.grid, s.cursorX, s.cursorY) = 0;
            break;
        case kKeyEsc: Game().editorExit = true; break;
        default: break;
    }
}

// The three glyphs of a caption row of the level box, 16 pixels apart from x 48.
void DrawCaptionGlyphs(const EditorDrawing& d, int16_t y, int16_t firstGlyph) {
    for (int i = 0; i < 3; ++i) d.drawGlyph(static_cast<int16_t>(48 + 16 * i), y, static_cast<int16_t>(firstGlyph + i), kCaption);
}

// The level box: "next level" by PgUp, "previous level" by PgDn, and "level" with the number,
// written on the box emptied just before.
void DrawScreen(const BlastEditorState& s, const EditorDrawing& d) {
    d.drawBackground();
    DrawCaptionGlyphs(d, 40, 103);
    WriteText(15, 43, "PgUp");
    DrawCaptionGlyphs(d, 60, 106);
    d.drawGlyph(18, 20, 27, kCaption);
    d.drawGlyph(34, 20, 28, kCaption);
    WriteText(55, 23, vpc::IntToStr(s.levelIndex + 1));
    WriteText(15, 63, "PgDn");
    d.showScreen();
}

struct LegendRow {
    const char* keyText;  // null: glyphs alone
    int16_t textY;
    int16_t firstGlyph, lastGlyph;
    int16_t glyphX, glyphY;
    uint16_t colour;
};
constexpr std::array<LegendRow, 8> kLegend = {{
    {"C", 15, 78, 81, 230, 13, 48},
    {"M", 33, 82, 85, 230, 31, 88},
    {"P", 51, 86, 88, 230, 49, 136},
    {"SPACE", 69, 89, 91, 260, 67, 48},
    {"ENTER", 87, 92, 94, 260, 85, 88},
    {"Z", 105, 95, 98, 230, 103, 136},
    {"S", 123, 99, 100, 230, 121, 48},
    {nullptr, 0, 68, 72, 220, 139, 88},
}};

void DrawLegend(const EditorDrawing& d) {
    d.drawLegendBox();
    for (const LegendRow& row : kLegend) {
        for (int16_t n = row.firstGlyph; n <= row.lastGlyph; ++n)
            d.drawGlyph(static_cast<int16_t>(row.glyphX + 16 * (n - row.firstGlyph)), row.glyphY, n, row.colour);
        if (!row.keyText) continue;
        WriteText(218, row.textY, row.keyText);
    }
}

void DrawLevelNumber(const BlastEditorState& s, const EditorDrawing& d) {
    d.boxFill(55, 23, 100, 33, 0);
    WriteText(55, 23, vpc::IntToStr(s.levelIndex + 1));
}

void VgaDrawBackground() {
    SetPalette(Game().blackPalette);
    shootingframe::ReadPictureToScreen("Pilado4.dat", 0);
    FillBox(120, 10, 199, 169, 0);
    DrawRampFrame(112, 2, 207, 177, 2);
    FillBox(5, 10, 105, 80, 0);
    DrawRidgeFrame(5, 10, 105, 80, 1);
}

void VgaShowScreen() { SetPalette(PaletteState().GamePalette); }

void VgaDrawLegendBox() {
    FillBox(215, 8, 312, 160, 0);
    DrawRidgeFrame(210, 3, 317, 165, 6);
}

}  // namespace

const EditorDrawing kVgaEditorDrawing = {BlastDrawCell, VgaDrawBackground, VgaShowScreen, DrawGlyph, VgaDrawLegendBox, FillBox};

uint8_t& GridCell(BlastLevelRecord& grid, int x, int y) { return grid[static_cast<size_t>(kWellRows * (x - 1) + (y - 1))]; }

bool BlastGridHasTarget(const BlastEditorState& s) {
    for (uint8_t cell : s.grid)
        if (cell == kTargetBrush) return true;
    return false;
}

// The store starts empty, so a missing or short T4B.UUU reads as empty levels past its end and
// a save writes a whole file of 30 levels.
void BlastEditorInit(BlastEditorState& s, const EditorDrawing& d) {
    s = BlastEditorState{};
    s.fileName = "T4B.UUU";
    Game().editorExit = false;
    DrawScreen(s, d);
    vpc::ReadFileInto(s.fileName, s.levels.front().data(), kUserFileBytes);
    EditorLoadGrid(s);
    DrawGrid(s, d);
    DrawLegend(d);
}

void BlastEditorLoop(BlastEditorState& s, const EditorDrawing& d) {
    while (!Game().editorExit) {
        // The blink: the brush, then an empty cell, whatever the grid holds there.
        DrawBrush(s, d);
        WaitForKey(40, 12);
        d.drawCell(CellPixelX(s.cursorX), CellPixelY(s.cursorY), 0);
        if (!WaitForKey(40, 7)) continue;
        const uint8_t c = vpc::ReadKeyByte();
        if (c == kKeyExtended) ExtendedKey(s, d, vpc::ReadKeyByte());
        else PlainKey(s, d, c);
    }
}

void BlastLevelEditor(const EditorDrawing& d) {
    BlastEditorState s;
    BlastEditorInit(s, d);
    BlastEditorLoop(s, d);
}

void RunEditorItem(const EditorDrawing& d) {
    BlastPlayState& p = Game().play;
    p.userLevelMode = true;
    BlastLevelEditor(d);
    p.userLevelMode = false;
}

void BlastEditorItem() { RunEditorItem(kVgaEditorDrawing); }

}  // namespace blast
