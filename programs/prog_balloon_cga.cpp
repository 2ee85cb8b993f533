// BLOKAN1C.EXE: the balloon game on CGA, played from the keyboard. Free play without
// arguments; RACE <slot> <drive> plays one timed contest game for the slot.
#include "games/balloon/balloon_cga.h"
#include "games/balloon/balloon_program.h"

namespace balloon {

void Blokan1CMain() { gameframe::MainProgram(BalloonCgaForm()); }

}  // namespace balloon
