// The shooting game's replay of a recorded contest game: the contest loop with every input
// taken from the session log, a byte a pass. Its drawing goes through a table of routines, so
// that another adapter's build replays with its own.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace shooting {

struct ReplayScreen {
    void (*playScreen)();     // the play screen, its panels and the cannon in column 7
    void (*clockPanel)();     // the clock's frame
    void (*showClock)();
    void (*drawField)();
    void (*shotStep)();       // a shot step drawn, its segment check, sounds and score
    void (*checkGameOver)();  // a block in row 20 ends the game; the game-over show
};

struct ReplayForm {
    const ReplayScreen* screen;
    // The descents bring the special pattern as the recorded contest's did (the contest of a
    // build that injects it in a contest); otherwise they never do.
    bool specialPattern;
};

// The replay build's timer handler: it only chains, all pacing comes from the log.
void ShootingReplayTimerTick(vpc::Regs& r);

// The game set-up with the log's first pattern (0: none, the field stays empty).
void ShootingReplayNewGame(const ReplayForm& form, uint16_t firstPattern);
// One replayed game, to the end of the log at the latest.
void ShootingReplayGame(const ReplayForm& form);

const ReplayForm& VgaReplayForm();
const ReplayForm& CgaReplayForm();

// The VGA and CGA replay builds: the slot and drive on the command line name the log.
[[noreturn]] void ShootingReplayProgram();
[[noreturn]] void ShootingCgaReplayProgram();

}  // namespace shooting
