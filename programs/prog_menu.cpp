// The menu program Blokmenu: title song, title show, the menu of the five games, the contest
// and replay series, and exit.
#include "menu/menu_program.h"
#include "programs/registry.h"

namespace blokmenu {

void BlokmenuMain() { MenuMain(); }

}  // namespace blokmenu
