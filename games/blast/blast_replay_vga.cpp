// Rerun_4V: the blast replay on VGA, the frame's replay entry around the replayed game.
#include "games/blast/blast_game.h"
#include "games/blast/blast_replay.h"
#include "games/shooting/frame/shooting_replay_entry.h"
#include "runtime/frames.h"

namespace blast {

namespace {

void VgaClockPanel() { DrawRidgeFrame(245, 125, 305, 150, 1); }

void VgaReplayGame() {
    static constexpr BlastReplayDrawing kVgaDrawing{VgaClockPanel};
    BlastReplayGame(kVgaDrawing);
}

}  // namespace

void BlastVgaReplayProgram() {
    static constexpr shootingframe::ReplayHooks kHooks{BlastStartUp, VgaReplayGame};
    shootingframe::ReplayEntry(shootingframe::BlastFrameForm(), kHooks);
}

}  // namespace blast
