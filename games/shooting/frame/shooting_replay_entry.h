// The program block of the shooting and blast games' replay builds: the slot's session log read
// whole, the game's replay start-up, the replay game between songs 3 and 0, and the shut-down.
#pragma once

#include "games/shooting/frame/shooting_frame.h"

namespace shootingframe {

struct ReplayHooks {
    void (*startUp)();     // the game's start-up in its replay form
    void (*replayGame)();  // one replayed game, from the log's first byte to its end
};

// The command line is the slot and the drive prefix; any other line names no file, and the
// replay then finds an empty log and ends by itself.
[[noreturn]] void ReplayEntry(const FrameForm& form, const ReplayHooks& hooks);

}  // namespace shootingframe
