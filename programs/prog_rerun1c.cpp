// RERUN_1C.EXE: the replay of the balloon contest game of a slot on CGA, from its session log.
// The command line is that of RERUN_1V.EXE.
#include "games/balloon/balloon_cga.h"
#include "games/balloon/balloon_program.h"

namespace balloon {

void Rerun1CMain() { gameframe::ReplayMain(BalloonCgaForm()); }

}  // namespace balloon
