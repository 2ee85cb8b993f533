// The blast game on CGA, played from the keyboard. Free play without arguments;
// RACE <slot> <drive> plays one timed contest game for the slot.
#include "games/blast/blast_cga.h"
#include "programs/entries.h"

namespace programs {

void Blokan4CMain() { blast::BlastCgaKeyboardProgram(); }

}  // namespace programs
