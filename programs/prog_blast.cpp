// The blast game on VGA, played from the keyboard. Free play without arguments;
// RACE <slot> <drive> plays one timed contest game for the slot.
#include "games/blast/blast_game.h"
#include "programs/entries.h"

namespace programs {

void Blokan4VMain() { blast::BlastKeyboardProgram(); }

}  // namespace programs
