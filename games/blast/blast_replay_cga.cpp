// Rerun_4C: the blast replay on CGA, the frame's replay entry around the replayed game, with the
// game's CGA drawing and the CGA frame. Like Rerun_4V it keeps no menu screen and loads no
// palette; its one clock counts the logged seconds down from 5:00 across every level.
#include "games/blast/blast_cga.h"
#include "games/blast/blast_display.h"
#include "games/blast/blast_game.h"
#include "games/blast/blast_replay.h"
#include "games/shooting/frame/shooting_replay_entry.h"

namespace blast {

namespace {

void CgaReplayClockPanel() { BlastScreen().clockPanel(); }

void CgaReplayGame() {
    static constexpr BlastReplayDrawing kCgaDrawing{CgaReplayClockPanel};
    BlastReplayGame(kCgaDrawing);
}

}  // namespace

void BlastCgaReplayProgram() {
    static constexpr shootingframe::ReplayHooks kHooks{BlastStartUp, CgaReplayGame};
    UseBlastDisplay(kCgaReplayBlastDisplay);
    shootingframe::ReplayEntry(BlastCgaFrameForm(), kHooks);
}

}  // namespace blast
