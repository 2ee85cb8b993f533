// The blast game's replay of a contest from its session log: the pieces, keys, fall steps and
// clock seconds come from the log, the real keyboard only gives Esc. The rules are the blast
// game's own; what the replay draws by itself besides them comes from the build's table.
#pragma once

#include "games/shooting/frame/shooting_frame.h"
#include "platform/machine.h"

namespace blast {

struct BlastReplayDrawing {
    void (*clockPanel)();  // the frame around the clock, drawn once the clock is set to 5:00
};

// The replay's timer only counts fallCountdown down: all of its time comes from the log.
void BlastReplayTimerTick(vpc::Regs& r);

// One replayed game from the log's first group to its end.
void BlastReplayGame(const BlastReplayDrawing& drawing);

// The VGA replay program; it ends with exit code 1 after a real Esc and 0 otherwise.
[[noreturn]] void BlastVgaReplayProgram();
// The CGA replay program, the same ends.
[[noreturn]] void BlastCgaReplayProgram();

}  // namespace blast
