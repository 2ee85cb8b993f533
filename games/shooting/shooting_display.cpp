// The shooting game's two drawing tables and the names the game draws by.
#include "games/shooting/shooting_display.h"

#include "games/shooting/shooting_game.h"
#include "runtime/cga_kit.h"
#include "runtime/frames.h"
#include "runtime/top_ten_entry.h"

namespace shooting {

namespace {

void VgaClockPanel() { DrawRidgeFrame(245, 125, 305, 150, 1); }
void CgaClockPanel() { CgaRidgeFrame(245, 125, 305, 150); }
void NoPalette() {}

constexpr ShootingDisplay CgaReplayDisplay(ShootingDisplay d) {
    d.drawShots = CgaDrawShotImages;
    return d;
}

}  // namespace

const ShootingDisplay kVgaShootingDisplay = {
    VgaDrawField, VgaDrawShots, VgaDrawCannon, VgaGameOverShow, VgaDrawSoloScreen, VgaFlashWipedField,
    VgaClockPanel, EnterHighScore, VgaStartGraphics, VgaLoadPalette, "T5B.DAT", &VgaPatterns(), false,
};

const ShootingDisplay kCgaShootingDisplay = {
    CgaDrawField, CgaDrawShots, CgaDrawCannon, CgaGameOverShow, CgaDrawSoloScreen, CgaFlashWipedField,
    CgaClockPanel, CgaEnterHighScore, CgaStartGraphics, NoPalette, "T5BC.DAT", &CgaPatterns(), true,
};

const ShootingDisplay kCgaReplayShootingDisplay = CgaReplayDisplay(kCgaShootingDisplay);

const ShootingDisplay& ShootingScreen() {
    const ShootingDisplay* d = Game().display;
    return d ? *d : kVgaShootingDisplay;
}

void UseShootingDisplay(const ShootingDisplay& display) { Game().display = &display; }

void DrawField() { ShootingScreen().drawField(); }
void DrawShots() { ShootingScreen().drawShots(); }
void DrawCannon(uint16_t oldColumn) { ShootingScreen().drawCannon(oldColumn); }
void GameOverShow() { ShootingScreen().gameOverShow(); }
void DrawSoloScreen() { ShootingScreen().drawSoloScreen(); }
void FlashWipedField() { ShootingScreen().flashWipedField(); }

}  // namespace shooting
