// The replay of the numbers contest game of a slot on VGA, from its session log. Exactly two
// arguments: the slot digit and the drive prefix (for example 3 C: replays C:T23.REC); any other
// command line ends at once with exit code 1.
#include "games/numbers/numbers_game.h"
#include "programs/entries.h"

namespace programs {

void Rerun2VMain() { gameframe::ReplayMain(numbers::NumbersReplayVgaForm()); }

}  // namespace programs
