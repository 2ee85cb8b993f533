// The balloon game on CGA, played from the keyboard. Free play without arguments;
// RACE <slot> <drive> plays one timed contest game for the slot.
#include "games/balloon/balloon_cga.h"
#include "programs/entries.h"

namespace programs {

void Blokan1CMain() { gameframe::MainProgram(balloon::BalloonCgaForm()); }

}  // namespace programs
