// The numbers game on CGA, played from the keyboard. Free play without arguments;
// RACE <slot> <drive> plays one timed contest game for the slot.
#include "games/numbers/numbers_cga.h"
#include "programs/entries.h"

namespace programs {

void Blokan2CMain() { gameframe::MainProgram(numbers::NumbersCgaForm()); }

}  // namespace programs
