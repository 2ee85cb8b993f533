// The blast game on CGA: cells as fill patterns in colour 1 with an outline, the target's flash
// through the four fills, the play screen over T4C2.PIC, the level change without fade or
// picture, the frame's CGA form with the game's own box fill, and the keyboard program.
#include "games/blast/blast_cga.h"

#include "games/blast/blast_display.h"
#include "games/blast/blast_editor.h"
#include "games/blast/blast_game.h"
#include "games/blast/blast_setup.h"
#include "games/shooting/frame/shooting_cga_frame.h"
#include "games/shooting/frame/shooting_program.h"
#include "platform/bgi.h"
#include "runtime/cga_kit.h"

namespace blast {

namespace {

constexpr int16_t kInk = 1;
constexpr int16_t kLastFlashFill = 3;

uint16_t FillOfValue(int16_t value) {
    if (value == kTargetCell) return vpc::SolidFill;
    switch (static_cast<uint16_t>(value) % 4) {
        case 1: return vpc::LtBkSlashFill;
        case 2: return vpc::InterleaveFill;
        case 3: return vpc::CloseDotFill;
        default: return vpc::EmptyFill;
    }
}

}  // namespace

void BlastCgaFillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t value) {
    vpc::SetFillStyle(FillOfValue(value), kInk);
    vpc::Bar(x1, y1, x2, y2);
}

// An empty cell has no outline, so a cell of value 4 (empty fill) shows as its outline alone.
void BlastCgaDrawCell(int16_t px, int16_t py, int16_t value) {
    const int16_t x2 = static_cast<int16_t>(px + 7), y2 = static_cast<int16_t>(py + 7);
    BlastCgaFillBox(px, py, x2, y2, value);
    if (value != kEmptyCell) CgaShadeRect(px, py, x2, y2, 0);
}

// The flash runs through the four fills, the empty one included, without an outline; like the
// VGA flash it paints the target's place whatever the well holds there.
void BlastCgaFlashTarget() {
    BlastPlayState& p = Game().play;
    p.flashColour = static_cast<int16_t>(p.flashColour + 1);
    if (p.flashColour > kLastFlashFill) p.flashColour = 0;
    const int16_t px = CellPixelX(p.targetX), py = CellPixelY(p.targetY);
    BlastCgaFillBox(px, py, static_cast<int16_t>(px + 7), static_cast<int16_t>(py + 7), p.flashColour);
}

void BlastCgaDrawWellScreen() {
    vpc::ClearViewPort();
    shootingframe::PutCgaPicture(shootingframe::kCgaPlayPicture);
    BlastCgaFillBox(120, 10, 199, 169, 0);
    CgaShadeFrame(112, 2, 207, 177);
}

void BlastCgaDrawPlayScreen() {
    BlastCgaDrawWellScreen();
    BlastCgaFillBox(250, 10, 300, 118, 0);
    CgaRidgeFrame(245, 5, 305, 123);
    CgaDrawGlyph(253, 12, 41);
    CgaDrawGlyph(278, 12, 42);
    shootingframe::ShowScore();
    CgaDrawGlyph(253, 47, 27);
    CgaDrawGlyph(278, 47, 28);
    shootingframe::ShowLevel();
    CgaDrawGlyph(250, 75, 75);
    CgaDrawGlyph(266, 75, 76);
    CgaDrawGlyph(282, 75, 77);
    DrawNextPiece();
    ShowPlayClock();
}

// No fade and no background: the next level's pile is drawn over the last one.
void CgaNextLevel() {
    PlaySample(kLevelDoneSample);
    AdvanceLevel();
}

const shootingframe::FrameForm& BlastCgaFrameForm() {
    static const shootingframe::FrameScreen kScreen = [] {
        shootingframe::FrameScreen screen = shootingframe::kCgaFrameScreen;
        screen.boxFill = BlastCgaFillBox;
        return screen;
    }();
    static const shootingframe::FrameForm kForm = [] {
        shootingframe::FrameForm form = shootingframe::BlastFrameForm();
        form.menuPicture = "T4C.PIC";
        form.screen = &kScreen;
        return form;
    }();
    return kForm;
}

void BlastCgaKeyboardProgram() {
    static constexpr shootingframe::GameHooks kHooks{BlastStartUp, BlastContestGame, {BlastPlayGame, BlastCgaEditorItem, BlastCgaSetupScreen}, nullptr};
    UseBlastDisplay(kCgaBlastDisplay);
    shootingframe::ProgramEntry(BlastCgaFrameForm(), kHooks);
}

}  // namespace blast
