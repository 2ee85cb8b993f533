// The replay of the shooting contest game of a slot on CGA, from its session log: the slot digit
// and the drive prefix (for example 3 C: replays C:T53.REC). It ends by itself at the end of the
// game or of the log with exit code 0, and with 1 when Esc is pressed; the last screen stays.
#include "games/shooting/shooting_replay.h"
#include "programs/entries.h"

namespace programs {

void Rerun5CMain() { shooting::ShootingCgaReplayProgram(); }

}  // namespace programs
