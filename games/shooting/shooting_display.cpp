// The shooting game's two drawing tables and the names the game draws by.
#include "games/shooting/shooting_display.h"

#include "games/shooting/shooting_duel.h"
#include "games/shooting/shooting_game.h"
#include "runtime/cga_kit.h"
#include "runtime/frames.h"
#include "runtime/top_ten_entry.h"

namespace shooting {

namespace {

// The wrappers at the end of the file fetch the current table through ShootingScreen and call one
// of its function pointers, so callers need not know which build is running. The choice is a
// single pointer in the game's globals, set by UseShootingDisplay; while it is null the VGA table
// answers. The tables are filled by position, so their entries must keep the member order of
// ShootingDisplay.
void VgaClockPanel() { DrawRidgeFrame(245, 125, 305, 150, 1); }
void CgaClockPanel() { CgaRidgeFrame(245, 125, 305, 150); }
void NoPalette() {}

// Takes the table by value, so replacing drawShots leaves the CGA table itself unchanged;
// drawShotsView keeps its CGA entry.
constexpr ShootingDisplay CgaReplayDisplay(ShootingDisplay d) {
    d.drawShots = CgaDrawShotImages;
    return d;
}

}  // namespace

const ShootingDisplay kVgaShootingDisplay = {
    VgaDrawField, VgaDrawShots, VgaDrawCannon, VgaDrawSoloScreen, VgaFlashWipedField,
    VgaClockPanel, EnterHighScore, VgaStartGraphics, VgaLoadPalette, "T5B.DAT", &VgaPatterns(), false,
    VgaDrawFieldView, VgaDrawShotsView, VgaDrawCannonView, VgaCloseFieldRows, VgaFullFieldGlyph, VgaDrawDuelScreen,
};

const ShootingDisplay kCgaShootingDisplay = {
    CgaDrawField, CgaDrawShots, CgaDrawCannon, CgaDrawSoloScreen, CgaFlashWipedField,
    CgaClockPanel, CgaEnterHighScore, CgaStartGraphics, NoPalette, "T5BC.DAT", &CgaPatterns(), true,
    CgaDrawFieldView, CgaDrawShotsView, CgaDrawCannonView, CgaCloseFieldRows, CgaFullFieldGlyph, CgaDrawDuelScreen,
};

// Must stay below kCgaShootingDisplay: objects in one file are initialised in order, and this one
// copies that table.
const ShootingDisplay kCgaReplayShootingDisplay = CgaReplayDisplay(kCgaShootingDisplay);

const ShootingDisplay& ShootingScreen() {
    const ShootingDisplay* d = Game().display;
    return d ? *d : kVgaShootingDisplay;
}

// Only the address is kept, so the table must outlive every later drawing call.
void UseShootingDisplay(const ShootingDisplay& display) { Game().display = &display; }

void DrawField() { ShootingScreen().drawField(); }
void DrawShots() { ShootingScreen().drawShots(); }
void DrawCannon(uint16_t oldColumn) { ShootingScreen().drawCannon(oldColumn); }
void DrawFieldView(const FieldView& view) { ShootingScreen().drawFieldView(view); }
void DrawShotsView(const FieldView& view) { ShootingScreen().drawShotsView(view); }
void DrawCannonView(const FieldView& view, uint16_t cannonColumn, uint16_t oldColumn) {
    ShootingScreen().drawCannonView(view, cannonColumn, oldColumn);
}
void CloseFieldRows(const FieldView& view, int p) { ShootingScreen().closeFieldRows(view, p); }
void FullFieldGlyph(int16_t x, int16_t y, uint8_t glyph) { ShootingScreen().fullFieldGlyph(x, y, glyph); }
void DrawSoloScreen() { ShootingScreen().drawSoloScreen(); }
void FlashWipedField() { ShootingScreen().flashWipedField(); }

}  // namespace shooting
