// The menu program: title song, title show, the menu of the five games, the contest and replay
// series, and exit. The title show it runs is the table's title program.
#include "menu/menu_program.h"
#include "programs/entries.h"
#include "programs/registry.h"

namespace programs {

void BlokmenuMain() { MenuMain(PackageProgram(TitleMain).dosName); }

}  // namespace programs
