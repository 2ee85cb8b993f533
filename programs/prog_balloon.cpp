// The balloon game on VGA, played from the keyboard. Free play without arguments;
// RACE <slot> <drive> plays one timed contest game for the slot.
#include "games/balloon/balloon_game.h"
#include "programs/entries.h"

namespace programs {

void Blokan1VMain() { gameframe::MainProgram(balloon::BalloonVgaForm()); }

}  // namespace programs
