// The blast game's two drawing tables and the names the game draws by.
#include "games/blast/blast_display.h"

#include "games/blast/blast_game.h"
#include "games/shooting/frame/shooting_program.h"
#include "platform/bgi.h"
#include "platform/programs.h"
#include "platform/read_file.h"
#include "runtime/blit.h"
#include "runtime/cga_kit.h"
#include "runtime/frames.h"
#include "runtime/palette.h"
#include "runtime/top_ten_entry.h"

namespace blast {

namespace {

// A null display means that no choice has been made yet; BlastScreen then falls back to the VGA
// table.
struct DisplayChoice {
    const BlastDisplay* display = nullptr;
};

void VgaClockPanel() { DrawRidgeFrame(245, 125, 305, 150, 1); }
void CgaClockPanel() { CgaRidgeFrame(245, 125, 305, 150); }

// The colour the next piece gets.
int16_t VgaPreviewColour(int16_t colour) { return NextColour(colour); }
// Kept as the CGA builds always had it, although it is not the next piece's colour from 5 on.
int16_t CgaPreviewColour(int16_t colour) { return colour >= 1 && colour <= 4 ? static_cast<int16_t>(colour + 1) : int16_t{1}; }

void CgaStartGraphics() { StartGraphicsOn("CGA", vpc::CgaDriverImage()); }

// The palette file only fills GamePalette; the palette set here is all black, so nothing drawn
// shows until a later palette change.
void VgaLoadPalette() {
    BlastGlobals& g = Game();
    vpc::ReadFileInto("pilado4.plt", PaletteState().GamePalette.data(), 768);
    g.blackPalette.fill(0);
    SetPalette(g.blackPalette);
}
// Fills the palette slot of the CGA table, so it can be called without a test for null.
void NoPalette() {}

}  // namespace

const BlastDisplay kVgaBlastDisplay = {
    VgaBlastDrawCell, VgaBlastFlashTarget, VgaBlastDrawPlayScreen, VgaNextLevel, FillBox, VgaPreviewColour, 10,
    VgaClockPanel, EnterHighScore, shootingframe::StartGraphicsOrHalt, VgaLoadPalette, 255,
};

const BlastDisplay kCgaBlastDisplay = {
    BlastCgaDrawCell, BlastCgaFlashTarget, BlastCgaDrawPlayScreen, CgaNextLevel, BlastCgaFillBox, CgaPreviewColour, 0,
    CgaClockPanel, CgaEnterHighScore, CgaStartGraphics, NoPalette, shootingframe::kClockSecondTicks,
};

// A copy of the CGA table with one field taken from the VGA one. It must stay below both tables,
// since objects in one source file are initialised in the order of their definitions.
const BlastDisplay kCgaReplayBlastDisplay = [] {
    BlastDisplay display = kCgaBlastDisplay;
    display.startClockDivider = kVgaBlastDisplay.startClockDivider;
    return display;
}();

const BlastDisplay& BlastScreen() {
    const BlastDisplay* d = vpc::ProgramState<DisplayChoice>().display;
    return d ? *d : kVgaBlastDisplay;
}

// Only the address is kept, so the table passed in must outlive its use; the three defined here
// last for the whole program.
void UseBlastDisplay(const BlastDisplay& display) { vpc::ProgramState<DisplayChoice>().display = &display; }

// The table is looked up on each call, so a change made by UseBlastDisplay takes effect with the
// next drawing.
void BlastDrawCell(int16_t px, int16_t py, int16_t value) { BlastScreen().drawCell(px, py, value); }
void BlastFlashTarget() { BlastScreen().flashTarget(); }
void BlastDrawPlayScreen() { BlastScreen().drawPlayScreen(); }
void BlastNextLevel() { BlastScreen().nextLevel(); }

}  // namespace blast
