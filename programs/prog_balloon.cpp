// BLOKAN1V.EXE: the balloon game on VGA, played from the keyboard. Free play without
// arguments; RACE <slot> <drive> plays one timed contest game for the slot.
#include "games/balloon/balloon_game.h"
#include "games/balloon/balloon_program.h"

namespace balloon {

void Blokan1VMain() { gameframe::MainProgram(BalloonVgaForm()); }

}  // namespace balloon
