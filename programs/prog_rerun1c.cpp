// The replay of the balloon contest game of a slot on CGA, from its session log. The command
// line is that of the VGA replay.
#include "games/balloon/balloon_cga.h"
#include "programs/entries.h"

namespace programs {

void Rerun1CMain() { gameframe::ReplayMain(balloon::BalloonCgaForm()); }

}  // namespace programs
