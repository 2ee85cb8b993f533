// The numbers game on VGA, played from the keyboard. Free play without arguments;
// RACE <slot> <drive> plays one timed contest game for the slot.
#include "games/numbers/numbers_game.h"
#include "programs/entries.h"

namespace programs {

void Blokan2VMain() { gameframe::MainProgram(numbers::NumbersVgaForm()); }

}  // namespace programs
