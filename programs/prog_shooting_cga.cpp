// The shooting game on CGA, played from the keyboard. Free play without arguments;
// RACE <slot> <drive> plays one timed contest game for the slot.
#include "games/shooting/shooting_game.h"
#include "programs/entries.h"

namespace programs {

void Blokan5CMain() { shooting::ShootingCgaKeyboardProgram(); }

}  // namespace programs
