/*
 * Lets the player edit a level board held in memory and store it as a level record.
 * NumbersLevelEditor gives the shared frame a table of callbacks; the loop callback blinks the
 * cursor cell and hands each waiting key to NumbersEditorKey until the quit flag is set. Edits
 * change the LevelCell board and the screen together, while level records are written only by
 * saving or exchanging. The level number and the cursor live in the game's own globals, so
 * NumbersEditorInit has to set them and clear the quit flag before the loop runs.
 */
#include "games/numbers/numbers_editor.h"

#include <array>

#include "games/numbers/numbers_board.h"
#include "games/numbers/numbers_display.h"
#include "games/numbers/numbers_draw.h"
#include "games/numbers/numbers_game.h"
#include "games/numbers/numbers_state.h"
#include "games/numbers/numbers_tiles.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/rtl.h"
#include "runtime/key_codes.h"

namespace numbers {

namespace {

using gameframe::LegendRow;

constexpr int kLegendRows = 8;
// The key legend: the key, then what it does.
constexpr std::array<LegendRow, kLegendRows> kLegend = {{
    {10, 3, {79, 80, 81}, 72, {83, 84, 77, 78}, 32, false},   // space bar: place tile
    {26, 1, {85}, 40, {86, 87, 77, 78}, 48, false},           // R: remove tile
    {42, 1, {93}, 72, {55, 56, 77, 78}, 32, false},           // C: choose tile
    {58, 1, {94}, 40, {95, 96, 91, 92}, 48, false},           // N: edit anew
    {74, 1, {108}, 72, {55, 56, 69, 109}, 32, false},         // L: choose level
    {90, 1, {97}, 40, {98, 99, 100, 69}, 48, false},          // S: save this level
    {106, 1, {110}, 72, {111, 112, 69, 109}, 32, false},      // E: exchange level
    {122, 3, {62, 63, 64}, 40, {89, 90, 91, 92}, 48, false},  // ESC: end editing
}};

constexpr int kFirstLevel = 1;
constexpr int16_t kBackgroundTile = 2;
constexpr uint32_t kCursorBlinkMs = 10;

using Record = std::array<uint8_t, kLevelRecordBytes>;

NumbersGlobals& G() { return Game(); }

// Packs the 1-based board row by row into a 0-based record: cell (1,1) goes to byte 0, (2,1) to
// byte 15 and (15,15) to byte 224, the last of 225.
Record BoardRecord() {
    Record record{};
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) record[static_cast<size_t>((r - 1) * kColumns + c - 1)] = LevelCell(r, c);
    }
    return record;
}

// A record as the level loader takes it: a byte without a tile is an empty cell.
void RecordToBoard(const Record& record) {
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            const uint8_t v = record[static_cast<size_t>((r - 1) * kColumns + c - 1)];
            // Codes up to 41 are kept and 42 or more become 0, because the tile image table has
            // just 42 entries, 0 to 41.
            LevelCell(r, c) = v <= kLastTile ? v : kEmptyTile;
        }
    }
}

void MoveCursor(uint8_t scan) {
    NumbersGlobals& g = G();
    int dc = 0, dr = 0;
    if (scan == kKeyLeft) dc = -1;
    else if (scan == kKeyRight) dc = 1;
    else if (scan == kKeyUp) dr = -1;
    else if (scan == kKeyDown) dr = 1;
    else return;
    const int column = g.tileColumn + dc, row = g.tileRow + dr;
    // A step off the board is ignored, with no wrapping: from column 15 a right arrow gives 16 and
    // the cursor stays.
    if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
    // The blink has painted over the cell being left, so it is restored from the board while the
    // globals still hold the old position. The new cell needs no drawing here, as the loop's next
    // pass paints it.
    NumbersEditorRedrawCell(g.tileColumn, g.tileRow);
    g.tileColumn = static_cast<int16_t>(column);
    g.tileRow = static_cast<int16_t>(row);
}

void PlaceTile() {
    const NumbersGlobals& g = G();
    const uint8_t tile = NumbersEditor().selectedTile;
    // LevelCell takes the row first, the drawing calls take the column first; swapping them would
    // still compile.
    LevelCell(g.tileRow, g.tileColumn) = tile;
    NumbersEditorDrawCell(tile, g.tileColumn, g.tileRow);
}

void RemoveTile() {
    const NumbersGlobals& g = G();
    LevelCell(g.tileRow, g.tileColumn) = kEmptyTile;
    NumbersEditorClearCell(g.tileColumn, g.tileRow);
}

void NextTile() {
    uint8_t& tile = NumbersEditor().selectedTile;
    // No redraw is needed, since the loop reads the selected tile afresh on each pass.
    tile = tile >= kLastTile ? kFirstLevelTile : static_cast<uint8_t>(tile + 1);
}

// Empties only the board in memory; the level's record keeps its contents until a save or an
// exchange.
void EmptyBoard() {
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            LevelCell(r, c) = kEmptyTile;
            NumbersEditorClearCell(c, r);
        }
    }
}

void SaveLevel() {
    const Record record = BoardRecord();
    if (!gameframe::WriteLevelRecord(G().GameLevel, record.data())) {
        gameframe::EditorSaveFailed();
        return;
    }
    gameframe::EditorShowMessage(gameframe::kLevelWrittenMessage);
}

// Swaps the board, unsaved edits included, with another level's record. The other record is read
// before it is overwritten, and the board changes only after the first write has succeeded, so a
// failure up to that point leaves the board as it was.
void ExchangeLevel() {
    int other = 0;
    if (!gameframe::EditorAskLevelNumber(kExchangeChars, 1, kLastExchangeLevel, other)) return;
    const int current = G().GameLevel;
    // Both records must be in the file: the exchange never writes a record it did not read,
    // nor one into a gap past the file's end.
    Record theirs{};
    if (!gameframe::LevelRecordInFile(current) || !gameframe::ReadLevelRecord(other, theirs.data())) {
        gameframe::EditorShowMessage(gameframe::kNotUsableMessage);
        return;
    }
    const Record ours = BoardRecord();
    if (!gameframe::WriteLevelRecord(other, ours.data())) {
        gameframe::EditorSaveFailed();
        return;
    }
    RecordToBoard(theirs);
    // The record is taken from the board again, so that the file gets what the board now holds: a
    // byte of 200 read from the other level is written back as 0.
    const Record mended = BoardRecord();
    if (!gameframe::WriteLevelRecord(current, mended.data())) {
        gameframe::EditorSaveFailed();
        return;
    }
    NumbersEditorDrawGrid();
    gameframe::EditorShowMessage(gameframe::kLevelsExchangedMessage);
}

// --- the frame's view of the editor --------------------------------------------------------

int EditedLevel() { return G().GameLevel; }
void SetEditedLevel(int level) { G().GameLevel = static_cast<uint8_t>(level); }

// The load comes first because the grid is painted from whatever the board holds at that moment.
void LevelChosen() {
    NumbersLoadLevel();
    NumbersEditorDrawGrid();
}

gameframe::LevelEditorForm MakeFrameForm() {
    gameframe::LevelEditorForm f;
    f.init = NumbersEditorInit;
    f.screen = NumbersEditorScreen;
    f.loop = NumbersEditorLoop;
    f.legend = NumbersEditorLegend;
    f.level = EditedLevel;
    f.setLevel = SetEditedLevel;
    f.levelChosen = LevelChosen;
    return f;
}

}  // namespace

NumbersEditorState& NumbersEditor() { return vpc::ProgramState<NumbersEditorState>(); }

void NumbersLevelEditor() {
    static const gameframe::LevelEditorForm form = MakeFrameForm();
    gameframe::RunLevelEditor(form);
}

void NumbersEditorInit() {
    NumbersGlobals& g = G();
    NumbersEditor().selectedTile = kFirstLevelTile;
    // Set before the load, which takes no argument and so depends on the level already being in
    // the globals.
    g.GameLevel = static_cast<uint8_t>(kFirstLevel);
    NumbersLoadLevel();
    g.tileColumn = 1;
    g.tileRow = 1;
    gameframe::EditorFrame().quit = false;
}

void NumbersEditorScreen() {
    const gameframe::Adapter& display = gameframe::Display();
    display.fadeOut();
    display.background(kBackgroundTile);
    // The inside spans 25 to 25 + 164, which is 165 pixels or 15 cells of 11. The frame clears its
    // inside, so it must be drawn before the grid.
    DrawBevelFrame(25, 28, 164, 164, 5, NumbersScreen().editorFrameRamp);
    NumbersEditorDrawGrid();
    NumbersEditorLegend();
    gameframe::EditorDrawLevelBox();
    display.fadeIn(gameframe::Frame().PlayPalette);
}

void NumbersEditorLegend() { gameframe::DrawEditorLegend(kLegend.data(), kLegendRows, NumbersScreen().legendWord); }

void NumbersEditorLoop() {
    const NumbersGlobals& g = G();
    while (!gameframe::EditorFrame().quit) {
        // The cursor cell flickers between the selected tile and black; the board keeps its code.
        NumbersEditorDrawCell(NumbersEditor().selectedTile, g.tileColumn, g.tileRow);
        vpc::Delay(kCursorBlinkMs);
        NumbersEditorClearCell(g.tileColumn, g.tileRow);
        vpc::Delay(kCursorBlinkMs);
        // Keys are handled once per pass, after both delays, when the cursor cell has just been
        // cleared. The global reference makes the next pass follow a moved cursor.
        NumbersEditorKey();
    }
}

void NumbersEditorKey() {
    if (!vpc::KeyPressed()) return;
    const uint8_t key = vpc::ReadKeyByte();
    if (key == kKeyExtended) {
        // The scan code is read with its 0, so that an extended key never counts as the
        // character of its scan code (Alt+B is 48, the character "0").
        MoveCursor(vpc::ReadKeyByte());
        return;
    }
    // Tile symbols are tried before the commands, so a character that selects a tile never reaches
    // the switch below.
    const uint8_t tile = LevelTileFor(static_cast<char>(key));
    if (tile != 0) {
        NumbersEditor().selectedTile = tile;
        return;
    }
    switch (UpperCaseKey(key)) {
        case kKeyEsc: gameframe::EditorFrame().quit = true; break;
        case kKeySpace: PlaceTile(); break;
        case 'R': RemoveTile(); break;
        case 'C': NextTile(); break;
        case 'N': EmptyBoard(); break;
        case 'S': SaveLevel(); break;
        case 'E': ExchangeLevel(); break;
        case 'L': gameframe::EditorLevelChooser(); break;
        default: break;
    }
}

void NumbersEditorDrawCell(uint8_t code, int column, int row) { DrawCellTile(code, column, row); }

void NumbersEditorClearCell(int column, int row) { NumbersScreen().editorClearCell(column, row); }

void NumbersVgaEditorClearCell(int column, int row) { DrawCellTile(kEmptyTile, column, row); }

// Paints the cell from the board, undoing what the cursor's blink left on the screen.
void NumbersEditorRedrawCell(int column, int row) { DrawCellTile(LevelCell(row, column), column, row); }

void NumbersEditorDrawGrid() {
    NumbersScreen().editorClearBoard();
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) NumbersEditorDrawCell(LevelCell(r, c), c, r);
    }
}

}  // namespace numbers
