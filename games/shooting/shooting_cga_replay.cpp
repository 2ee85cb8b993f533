// The shooting game's CGA replay build: the replay game drawn through the CGA replay table, on
// the frame's CGA screens. The recorded CGA contest met the special pattern, so the replayed
// descents bring it too; the start-up's contest level puts it where the contest had it.
#include "games/shooting/frame/shooting_program.h"
#include "games/shooting/frame/shooting_replay_entry.h"
#include "games/shooting/shooting_display.h"
#include "games/shooting/shooting_game.h"
#include "games/shooting/shooting_replay.h"

namespace shooting {

namespace {

void CgaReplayPlayScreen() {
    DrawSoloScreen();
    DrawCannon(7);
}

void CgaReplayClockPanel() { ShootingScreen().clockPanel(); }

void CgaReplayGame() { ShootingReplayGame(CgaReplayForm()); }

}  // namespace

const ReplayForm& CgaReplayForm() {
    static constexpr ReplayScreen kScreen{CgaReplayPlayScreen, CgaReplayClockPanel, shootingframe::ShowClock,
                                          DrawField,           ShotStep,            CheckGameOver};
    static constexpr ReplayForm kForm{&kScreen, true};
    return kForm;
}

void ShootingCgaReplayProgram() {
    static constexpr shootingframe::ReplayHooks kHooks{ShootingStartUp, CgaReplayGame};
    UseShootingDisplay(kCgaReplayShootingDisplay);
    shootingframe::ReplayEntry(shootingframe::ShootingCgaFrameForm(), kHooks);
}

}  // namespace shooting
