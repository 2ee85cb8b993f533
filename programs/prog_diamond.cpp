// BLOKAN3V.EXE: the diamond game on VGA, played from the keyboard. Free play without
// arguments; RACE <slot> <drive> plays one timed contest game for the slot.
#include "games/diamond/diamond_game.h"
#include "games/diamond/diamond_program.h"

namespace diamond {

void Blokan3VMain() { gameframe::MainProgram(DiamondVgaForm()); }

}  // namespace diamond
