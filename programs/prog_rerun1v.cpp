// The replay of the balloon contest game of a slot on VGA, from its session log. Exactly two
// arguments: the slot digit and the drive prefix (for example 3 C: replays C:T13.REC); any other
// command line ends at once with exit code 1.
#include "games/balloon/balloon_replay.h"
#include "programs/entries.h"

namespace programs {

void Rerun1VMain() { gameframe::ReplayMain(balloon::BalloonReplayVgaForm()); }

}  // namespace programs
