/*
 * Gives the menu's code references to its state and the runtime's two palettes.
 */
#include "menu/menu_state.h"

#include "platform/programs.h"

MenuGlobals& MenuState() { return vpc::ProgramState<MenuGlobals>(); }

Palette& MenuScreenPalette() { return PaletteState().GamePalette; }

Palette& MenuWorkPalette() { return PaletteState().WorkPalette; }
