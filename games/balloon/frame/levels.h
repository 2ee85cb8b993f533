// The family's rules for the levels a game plays, whatever its level file holds.
//
// A level the game's form calls unplayable (levelPlayable) is never played: the balloon game's
// without a balloon, or with its balloon already in the top row, which is won before anything
// is played; the numbers game's without level tiles. A game whose first level cannot be
// played ends before anything is shown; a next level that cannot be played gives way to the
// level just won, played again.
//
// And a level ends only after it has been played for a while: in a contest once the clock has
// counted a second of it, in free play after a second of timer ticks. A level won sooner (the
// balloon already at the top) waits for that, with the game going on. So every level gives
// the player time to press Esc, a contest's clock always runs out, and a contest logs at least
// one clock second between two levels won, which its replay relies on.
#pragma once

#include <cstdint>

namespace gameframe {

// The loaded level can be played (a form without a rule: every level can).
bool LevelPlayable();
// The first level of a game is loaded: true when it can be played. Otherwise the game ends at
// once, and a contest still writes its log and stores 0, so that the result sheet never shows
// an earlier contest's score.
bool FirstLevelPlayable();
// The level after `won`: level := `next`, set up and loaded by `enter`; when it cannot be
// played, level := `won`, loaded again by `reload`.
void EnterPlayableLevel(uint8_t& level, uint8_t won, uint8_t next, void (*enter)(), void (*reload)());

// A level's play starts (and starts again after a level change): the contest clock runs, and
// the level's own count of play begins.
void StartLevelPlay();
// One timer tick of the running game (from its timer handler).
void CountLevelPlayTick();
// A level won may end now.
bool LevelMayEnd();

}  // namespace gameframe
