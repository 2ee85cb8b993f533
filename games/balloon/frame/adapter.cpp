/*
 * Fills the two drawing tables, one for VGA and one for CGA, that the frame reaches through
 * Display(). Routines whose signature already fits go in directly. The small functions here adapt
 * the rest: they add the current form's menu layout, drop a parameter or do nothing.
 */
#include "games/balloon/frame/adapter.h"

#include "games/balloon/frame/editor_frame.h"
#include "games/balloon/frame/frame.h"
#include "games/balloon/frame/panels.h"
#include "games/balloon/frame/title_menu.h"
#include "platform/machine.h"
#include "runtime/cga_kit.h"
#include "runtime/frames.h"
#include "runtime/menu_highlight.h"
#include "runtime/quit_dialog.h"
#include "runtime/top_ten_entry.h"

namespace gameframe {

namespace {

void VgaMenuHighlight(int16_t newItem, int16_t oldItem) { GameMenuHighlight(newItem, oldItem, Form().menuLayout); }
void CgaMenuHighlight(int16_t newItem, int16_t oldItem) { CgaGameMenuHighlight(newItem, oldItem, Form().menuLayout); }
void VgaQuitDialog() { QuitDialog(); }
void CgaQuit() { CgaQuitDialog(); }
// The kit's ridge frame has one form only.
void CgaRidge(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t) { CgaRidgeFrame(x1, y1, x2, y2); }
void VgaFadeIn(const Palette& target) { FadeFromBlack(target); }
void NoFadeIn(const Palette&) {}
// An empty function, not a null pointer: RunLevelEditor calls fadeOut without checking it.
void NoFadeOut() {}
uint8_t* VgaMemory() { return vpc::Pc().vga.data(); }
uint8_t* CgaMemory() { return vpc::Pc().cga.data(); }

}  // namespace

// Entries match Adapter's fields by position alone. startGraphics and initScreen share a type, so
// swapping them would still compile.
const Adapter kVgaAdapter = {
    StartGraphics, InitScreen, DrawTitleScreen, VgaMenuHighlight, VgaQuitDialog, EnterHighScore,
    FillBox, DrawRidgeFrame, TileBackground, DrawPanelFrame, DrawLevelNumber, 12,
    VgaFadeIn, FadeToBlack, VgaMemory, kVgaScreenBytes, &kVgaEditorDrawing,
};

const Adapter kCgaAdapter = {
    CgaStartGraphics, CgaInitScreen, CgaDrawTitleScreen, CgaMenuHighlight, CgaQuit, CgaEnterHighScore,
    CgaFillBox, CgaRidge, CgaFillBackground, CgaDrawPanelFrame, CgaDrawLevelNumber, 1,
    NoFadeIn, NoFadeOut, CgaMemory, kCgaScreenBytes, &kCgaEditorDrawing,
};

}  // namespace gameframe
