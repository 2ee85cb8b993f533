// The replay of the blast contest game of a slot on CGA, from its session log: the slot digit
// and the drive prefix (for example 3 C: replays C:T43.REC). It ends by itself at the end of the
// game or of the log with exit code 0, and with 1 when Esc is pressed.
#include "games/blast/blast_replay.h"
#include "programs/entries.h"

namespace programs {

void Rerun4CMain() { blast::BlastCgaReplayProgram(); }

}  // namespace programs
