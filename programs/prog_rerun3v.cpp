// The replay of the diamond contest game of a slot on VGA, from its session log. Exactly two
// arguments: the slot digit and the drive prefix (for example 3 C: replays C:T33.REC); any other
// command line ends at once with exit code 1.
#include "games/diamond/diamond_game.h"
#include "programs/entries.h"

namespace programs {

void Rerun3VMain() { gameframe::ReplayMain(diamond::DiamondReplayVgaForm()); }

}  // namespace programs
