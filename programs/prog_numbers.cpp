// BLOKAN2V.EXE: the numbers game on VGA, played from the keyboard. Free play without
// arguments; RACE <slot> <drive> plays one timed contest game for the slot.
#include "games/numbers/numbers_game.h"
#include "games/numbers/numbers_program.h"

namespace numbers {

void Blokan2VMain() { gameframe::MainProgram(NumbersVgaForm()); }

}  // namespace numbers
