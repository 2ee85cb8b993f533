// The replay of the numbers contest game of a slot on CGA, from its session log. The command
// line is that of the VGA replay.
#include "games/numbers/numbers_cga.h"
#include "programs/entries.h"

namespace programs {

void Rerun2CMain() { gameframe::ReplayMain(numbers::NumbersCgaForm()); }

}  // namespace programs
