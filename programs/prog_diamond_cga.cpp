// The diamond game on CGA, played from the keyboard. Free play without arguments;
// RACE <slot> <drive> plays one timed contest game for the slot.
#include "games/diamond/diamond_cga.h"
#include "programs/entries.h"

namespace programs {

void Blokan3CMain() { gameframe::MainProgram(diamond::DiamondCgaForm()); }

}  // namespace programs
