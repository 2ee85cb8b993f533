// The diamond game on VGA, played from the keyboard. Free play without arguments;
// RACE <slot> <drive> plays one timed contest game for the slot.
#include "games/diamond/diamond_game.h"
#include "programs/entries.h"

namespace programs {

void Blokan3VMain() { gameframe::MainProgram(diamond::DiamondVgaForm()); }

}  // namespace programs
