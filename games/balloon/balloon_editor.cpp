#include "games/balloon/balloon_editor.h"

#include <array>

#include "games/balloon/balloon_display.h"
#include "games/balloon/balloon_draw_cells.h"
#include "games/balloon/balloon_well.h"
#include "games/balloon/frame/panels.h"
#include "platform/bgi.h"
#include "platform/keyboard.h"
#include "platform/programs.h"
#include "platform/rtl.h"
#include "runtime/key_codes.h"
#include "runtime/palette.h"

namespace balloon {

namespace {

using gameframe::LegendRow;

constexpr int kLegendRows = 9;
// The key legend: the key, then what it does. Only L and Esc act on a level that may not be
// changed, so only their rows stay then.
constexpr std::array<LegendRow, kLegendRows> kLegend = {{
    {10, 3, {79, 80, 81}, 72, {83, 84, 77, 78}, 32, true},    // space bar: place block
    {26, 1, {85}, 40, {86, 87, 77, 78}, 48, true},            // R: remove block
    {42, 1, {93}, 72, {55, 56, 77, 78}, 32, true},            // C: choose block
    {58, 1, {94}, 40, {95, 96, 91, 92}, 48, true},            // N: edit anew
    {74, 1, {108}, 72, {55, 56, 69, 109}, 32, false},         // L: choose level
    {90, 1, {97}, 40, {98, 99, 100, 69}, 48, true},           // S: save this level
    {106, 1, {110}, 72, {111, 112, 69, 109}, 32, true},       // E: exchange level
    {122, 1, {101}, 40, {83, 84, 106, 107}, 48, true},        // B: place balloon
    {138, 3, {62, 63, 64}, 72, {89, 90, 91, 92}, 32, false},  // ESC: end editing
}};

// The paint blocks in the order C steps through them (13 and 14 are skipped).
constexpr std::array<uint8_t, 6> kPaintValues = {9, 10, 11, 12, 15, 16};

constexpr int kFirstLevelShown = 50;
constexpr int16_t kWellTile = 1;
constexpr uint16_t kScreenFillColour = 25;

using Record = std::array<uint8_t, kLevelRecordBytes>;

BalloonGlobals& G() { return Game(); }
uint8_t& Cell(int16_t column, int16_t row) { return G().board[static_cast<size_t>(row)][static_cast<size_t>(column)]; }
bool Editable() { return gameframe::EditorFrame().editable; }
const BalloonEditorCells& Cells() { return *EditorState().cells; }

bool InWell(int column, int row) { return column >= 1 && column <= kWellColumns && row >= 1 && row <= kWellRows; }
// Whether a balloon with its top-left cell here lies inside the well.
bool BalloonFits(int column, int row) { return column >= 1 && column < kWellColumns && row >= 1 && row < kWellRows; }

bool WholeBalloonAt(int16_t column, int16_t row) {
    if (!BalloonFits(column, row)) return false;
    return Cell(column, row) == kBalloonMarker && Cell(static_cast<int16_t>(column + 1), row) == kBalloonMarker &&
           Cell(column, static_cast<int16_t>(row + 1)) == kBalloonMarker &&
           Cell(static_cast<int16_t>(column + 1), static_cast<int16_t>(row + 1)) == kBalloonMarker;
}

// The balloon markers of the well: how many, and the first in reading order.
struct MarkerScan {
    int count = 0;
    int16_t column = 0, row = 0;
};

MarkerScan ScanBalloonMarkers() {
    MarkerScan scan;
    for (int16_t r = 1; r <= kWellRows; ++r) {
        for (int16_t c = 1; c <= kWellColumns; ++c) {
            if (Cell(c, r) != kBalloonMarker) continue;
            if (scan.count++ == 0) {
                scan.column = c;
                scan.row = r;
            }
        }
    }
    return scan;
}

// The balloon's place as the play takes it from a record: the first marker, or none.
void TakeBalloonFromBoard() {
    const MarkerScan scan = ScanBalloonMarkers();
    BalloonGlobals& g = G();
    g.balloonColumn = scan.count > 0 ? scan.column : int16_t{0};
    if (scan.count > 0) g.balloonRow = scan.row;
    g.balloonDx = 0;
    g.balloonDy = 0;
}

// A row whose twelve cells are all fixed blocks is full for ever: once a clear scans it,
// every cascade pass finds it full again.
bool RowNeverClears(int16_t row) {
    for (int16_t c = 1; c <= kWellColumns; ++c) {
        const uint8_t v = Cell(c, row);
        if (v < kFixedBlock || v == kBalloonMarker) return false;
    }
    return true;
}

Record BoardRecord() {
    Record record{};
    for (int16_t r = 1; r <= kWellRows; ++r) {
        for (int16_t c = 1; c <= kWellColumns; ++c) record[static_cast<size_t>((r - 1) * kWellColumns + c - 1)] = Cell(c, r);
    }
    return record;
}

void RecordToBoard(const Record& record) {
    for (int16_t r = 1; r <= kWellRows; ++r) {
        for (int16_t c = 1; c <= kWellColumns; ++c) Cell(c, r) = record[static_cast<size_t>((r - 1) * kWellColumns + c - 1)];
    }
}

// Values without a cell picture stand for fixed blocks, as the level loader takes them, so
// that the editor neither draws nor passes on a value the game has no picture for.
void MendRecordValues(Record& record) {
    for (uint8_t& v : record) {
        if (v != kBalloonMarker && !HasCellPicture(v)) v = kFixedBlock;
    }
}

void DrawBalloonIfPlaced() {
    const BalloonGlobals& g = G();
    if (BalloonFits(g.balloonColumn, g.balloonRow)) Cells().drawBalloonAt(g.balloonColumn, g.balloonRow);
}

void UpdateEditable() {
    const int level = G().GameLevel;
    gameframe::EditorFrame().editable =
        (level >= kFirstEditableLevel && level <= kLastEditableLevel) || gameframe::Settings().AllLevelsUnlocked;
}

// --- keys ----------------------------------------------------------------------------------

void MoveCursor(uint8_t scan) {
    BalloonEditorState& s = EditorState();
    int16_t dc = 0, dr = 0;
    if (scan == kKeyLeft) dc = -1;
    else if (scan == kKeyRight) dc = 1;
    else if (scan == kKeyUp) dr = -1;
    else if (scan == kKeyDown) dr = 1;
    else return;
    const int16_t column = static_cast<int16_t>(s.cursorColumn + dc), row = static_cast<int16_t>(s.cursorRow + dr);
    if (!InWell(column, row)) return;
    EditorRedrawCursorCell(s.cursorColumn, s.cursorRow);
    s.cursorColumn = column;
    s.cursorRow = row;
}

void PaintCell() {
    const BalloonEditorState& s = EditorState();
    if (Cell(s.cursorColumn, s.cursorRow) == kBalloonMarker) {
        gameframe::Beep();
        return;
    }
    Cell(s.cursorColumn, s.cursorRow) = s.paintValue;
    BalloonEditorDrawCell(s.paintValue, s.cursorColumn, s.cursorRow);
}

void RemoveCell() {
    const BalloonEditorState& s = EditorState();
    Cell(s.cursorColumn, s.cursorRow) = kEmpty;
    BalloonEditorClearCell(s.cursorColumn, s.cursorRow);
}

void NextPaintValue() {
    BalloonEditorState& s = EditorState();
    size_t i = 0;
    while (i < kPaintValues.size() && kPaintValues[i] != s.paintValue) ++i;
    s.paintValue = kPaintValues[(i + 1) % kPaintValues.size()];
}

void EmptyWell() {
    for (int16_t r = 1; r <= kWellRows; ++r) {
        for (int16_t c = 1; c <= kWellColumns; ++c) {
            Cell(c, r) = kEmpty;
            BalloonEditorClearCell(c, r);
        }
    }
}

void SaveLevel() {
    const SaveRefusal refusal = CheckLevelForSaving();
    if (refusal != SaveRefusal::kNone) {
        gameframe::Beep();
        gameframe::EditorShowMessage(SaveMessage(refusal));
        return;
    }
    TakeBalloonFromBoard();  // the balloon as the play will find it in the record
    const Record record = BoardRecord();
    if (!gameframe::WriteLevelRecord(G().GameLevel, record.data())) {
        gameframe::EditorSaveFailed();
        return;
    }
    gameframe::EditorShowMessage(gameframe::kLevelWrittenMessage);
}

void ExchangeLevel() {
    const int chars = BalloonScreen().exchangeChars;
    int other = 0;
    if (!gameframe::EditorAskLevelNumber(chars, kFirstExchangeLevel, gameframe::Settings().LevelLimit, other)) return;
    const int current = G().GameLevel;
    // Both records must be in the file: the exchange never writes a record it did not read,
    // nor one into a gap past the file's end.
    Record theirs{};
    if (!gameframe::LevelRecordInFile(current) || !gameframe::ReadLevelRecord(other, theirs.data())) {
        gameframe::EditorShowMessage(gameframe::kNotUsableMessage);
        return;
    }
    MendRecordValues(theirs);
    const Record ours = BoardRecord();
    if (!gameframe::WriteLevelRecord(other, ours.data()) || !gameframe::WriteLevelRecord(current, theirs.data())) {
        gameframe::EditorSaveFailed();
        return;
    }
    RecordToBoard(theirs);
    TakeBalloonFromBoard();
    EditorDrawBoard();
    gameframe::EditorShowMessage(gameframe::kLevelsExchangedMessage);
}

void PlaceBalloon() {
    const BalloonEditorState& s = EditorState();
    BalloonGlobals& g = G();
    if (!BalloonFits(s.cursorColumn, s.cursorRow)) return;
    // Already there, whole: nothing to do. (A balloon whose cells were removed can be put back
    // at the same place.)
    if (g.balloonColumn == s.cursorColumn && g.balloonRow == s.cursorRow && WholeBalloonAt(s.cursorColumn, s.cursorRow)) return;
    if (g.balloonColumn != 0) {
        for (int16_t dr = 0; dr <= 1; ++dr) {
            for (int16_t dc = 0; dc <= 1; ++dc) {
                const int16_t c = static_cast<int16_t>(g.balloonColumn + dc), r = static_cast<int16_t>(g.balloonRow + dr);
                if (!InWell(c, r)) continue;
                Cell(c, r) = kEmpty;
                BalloonEditorClearCell(c, r);
            }
        }
    }
    for (int16_t dr = 0; dr <= 1; ++dr) {
        for (int16_t dc = 0; dc <= 1; ++dc) Cell(static_cast<int16_t>(s.cursorColumn + dc), static_cast<int16_t>(s.cursorRow + dr)) = kBalloonMarker;
    }
    g.balloonColumn = s.cursorColumn;
    g.balloonRow = s.cursorRow;
    g.balloonDx = 0;
    g.balloonDy = 0;
    Cells().drawBalloonAt(s.cursorColumn, s.cursorRow);
}

// --- the frame's view of the editor --------------------------------------------------------

int EditedLevel() { return G().GameLevel; }
void SetEditedLevel(int level) { G().GameLevel = static_cast<uint8_t>(level); }

void LevelChosen() {
    BalloonLoadLevel();
    EditorDrawBoard();
    UpdateEditable();
}

gameframe::LevelEditorForm MakeFrameForm() {
    gameframe::LevelEditorForm f;
    f.init = BalloonEditorInit;
    f.screen = BalloonEditorScreen;
    f.loop = BalloonEditorLoop;
    f.legend = BalloonEditorLegend;
    f.level = EditedLevel;
    f.setLevel = SetEditedLevel;
    f.levelChosen = LevelChosen;
    return f;
}

// --- VGA cells -----------------------------------------------------------------------------

void EditorDrawBalloonAt(int16_t column, int16_t row) { DrawBalloonAt(column, row); }

}  // namespace

const BalloonEditorCells kVgaEditorCells = {CopyPatternToCell, ClearCellPixels, EditorDrawBalloonAt, nullptr};

BalloonEditorState& EditorState() { return vpc::ProgramState<BalloonEditorState>(); }

SaveRefusal CheckLevelForSaving() {
    const MarkerScan scan = ScanBalloonMarkers();
    if (scan.count == 0) return SaveRefusal::kNoBalloon;
    // The play takes the first marker as the balloon's top-left cell: it must start one whole
    // block of four, and no marker may lie outside that block.
    if (scan.count != 4 || !WholeBalloonAt(scan.column, scan.row)) return SaveRefusal::kBalloonMisplaced;
    for (int16_t r = 1; r <= kWellRows; ++r) {
        if (RowNeverClears(r)) return SaveRefusal::kRowNeverClears;
    }
    return SaveRefusal::kNone;
}

const gameframe::GlyphLine& SaveMessage(SaveRefusal refusal) {
    switch (refusal) {
        case SaveRefusal::kNoBalloon: return kNoBalloonMessage;
        case SaveRefusal::kBalloonMisplaced: return kBalloonMisplacedMessage;
        case SaveRefusal::kRowNeverClears: return kRowNeverClearsMessage;
        case SaveRefusal::kNone: break;
    }
    return gameframe::kLevelWrittenMessage;
}

void BalloonLevelEditor() { RunBalloonLevelEditor(*BalloonScreen().editorCells); }

void RunBalloonLevelEditor(const BalloonEditorCells& cells) {
    static const gameframe::LevelEditorForm form = MakeFrameForm();
    EditorState().cells = &cells;
    gameframe::RunLevelEditor(form);
}

void BalloonEditorInit() {
    BalloonEditorState& s = EditorState();
    s.paintValue = kPaintValues[0];
    G().GameLevel = static_cast<uint8_t>(kFirstLevelShown);
    gameframe::EditorFrame().editable = true;
    BalloonLoadLevel();
    s.cursorColumn = 1;
    s.cursorRow = 1;
    gameframe::EditorFrame().quit = false;
}

void BalloonEditorScreen() {
    const gameframe::Adapter& display = gameframe::Display();
    display.fadeOut();
    display.background(kWellTile);
    // The VGA panel is drawn over this fill style; the CGA panel sets its own.
    vpc::SetFillStyle(vpc::SolidFill, kScreenFillColour);
    display.panelFrame(67, 11, 120, 180, 1);
    EditorDrawBoard();
    BalloonEditorLegend();
    gameframe::EditorDrawLevelBox();
    display.fadeIn(gameframe::Frame().PlayPalette);
}

void BalloonEditorLegend() { gameframe::DrawEditorLegend(kLegend.data(), kLegendRows); }

void BalloonEditorLoop() {
    const BalloonEditorState& s = EditorState();
    while (!gameframe::EditorFrame().quit) {
        if (Editable()) {
            // The cursor cell flickers between the paint block and black; the board keeps its value.
            BalloonEditorDrawCell(s.paintValue, s.cursorColumn, s.cursorRow);
            vpc::Delay(10);
            BalloonEditorClearCell(s.cursorColumn, s.cursorRow);
            vpc::Delay(10);
        }
        BalloonEditorKey();
    }
}

void BalloonEditorKey() {
    if (!vpc::KeyPressed()) return;
    const uint8_t key = vpc::ReadKeyByte();
    if (key == 0) {
        // The arrows are known only as extended keys; no other extended key does anything.
        const uint8_t scan = vpc::ReadKeyByte();
        if (Editable()) MoveCursor(scan);
        return;
    }
    const char c = UpperCaseKey(key);
    if (c == 'L') {
        gameframe::EditorLevelChooser();
        return;
    }
    if (key == kKeyEsc) {
        gameframe::EditorFrame().quit = true;
        return;
    }
    if (!Editable()) return;
    switch (c) {
        case kKeySpace: PaintCell(); break;
        case 'R': RemoveCell(); break;
        case 'C': NextPaintValue(); break;
        case 'N': EmptyWell(); break;
        case 'S': SaveLevel(); break;
        case 'E': ExchangeLevel(); break;
        case 'B': PlaceBalloon(); break;
        default: break;
    }
}

void BalloonEditorDrawCell(uint8_t value, int16_t column, int16_t row) {
    if (value == kBalloonMarker) {
        Cells().clearCell(column, row);
        DrawBalloonIfPlaced();
        return;
    }
    Cells().drawPicture(value, column, row);
}

void BalloonEditorClearCell(int16_t column, int16_t row) { Cells().clearCell(column, row); }

void EditorRedrawCursorCell(int16_t column, int16_t row) { BalloonEditorDrawCell(Cell(column, row), column, row); }

void EditorDrawBoard() {
    if (Cells().clearWell) Cells().clearWell();
    for (int16_t r = 1; r <= kWellRows; ++r) {
        for (int16_t c = 1; c <= kWellColumns; ++c) BalloonEditorDrawCell(Cell(c, r), c, r);
    }
}

}  // namespace balloon
