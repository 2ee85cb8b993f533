// The replay of the diamond contest game of a slot on CGA, from its session log. The command
// line is that of the VGA replay.
#include "games/diamond/diamond_cga.h"
#include "programs/entries.h"

namespace programs {

void Rerun3CMain() { gameframe::ReplayMain(diamond::DiamondReplayCgaForm()); }

}  // namespace programs
