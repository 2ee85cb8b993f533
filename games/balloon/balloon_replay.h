// The balloon game's replay (Rerun_1V, and Rerun_1C on CGA): a contest game played back from
// its session log, read whole before graphics start. The log's events are applied in log order,
// one pass of the loop every 50 milliseconds: each pass takes at most one clock second, one
// other event (a key, Esc, the level-won mark) and one gravity step. The events of a lock delay
// are applied at once, up to the gravity byte that ended it. What the log does not hold comes
// from the replay's own random generator: the balloon's path and the preview of the next piece.
// The balloon waits at the top until the logged level-won mark ends the level. The real
// keyboard is read only for Esc, which ends the replay with exit code 1; a logged Esc ends it
// with 0.
//
// The end of the log is no event: the replay then ends its game, whether the log was complete
// (its last event has already ended the game) or cut short, also in the middle of a lock delay.
// A piece the log gives with a shape or colour no recording writes ends the game as well.
#pragma once

#include <cstdint>

#include "games/balloon/frame/frame.h"

namespace balloon {

constexpr uint32_t kReplayPassMs = 50;

// The loaders of the replay builds: the keyboard builds' loaders, with LevelLimit the number of
// records in LEVEL.KID.
void BalloonReplayLoadGameData();
void BalloonCgaReplayLoadGameData();

void BalloonReplayNewGame();
void BalloonReplayNextLevel();
// The next falling piece from the log; false when it does not fit, or when the log holds no
// usable piece (the game is then over).
bool BalloonReplaySpawn();
// The pending clock second, the real keyboard's Esc and one logged event.
void BalloonReplayStep();
// Plays the whole log back; returns when the replayed game is over.
void BalloonReplaySession();

// How many bytes of its log the replay has taken so far.
uint16_t BalloonReplayLogPosition();

// Rerun_1V: the VGA build's form with its replay routines.
const gameframe::GameForm& BalloonReplayVgaForm();

}  // namespace balloon
