// One game of the balloon game from its first piece to its end, in free play and in a
// contest, with the start-up loader, the play screen, the keys and the timer handler; and the
// game's form for the shared frame.
//
// A contest game appends its events to the session log as they happen:
//   shape (1-7) and colour (1-8)  a new falling piece (new game, new level, after each lock)
//   13, 32, 72                    a rotate key as read (Enter, Space, Up)
//   75, 77, 80                    Left, Right, Down (drop)
//   27                            Esc
//   0                             a gravity step (also the end of a lock delay)
//   254                           a counted second of the contest clock
//   255                           level won
// Every recognised key is logged when it is read, also when its move is not possible.
#pragma once

#include <cstdint>

#include "games/balloon/balloon_state.h"
#include "games/balloon/frame/frame.h"

namespace vpc {
struct Regs;
}

namespace balloon {

// Session-log codes of the balloon game.
constexpr uint8_t kLogGravityStep = 0;
constexpr uint8_t kLogEsc = 27;
constexpr uint8_t kLogLevelWon = 255;

constexpr uint32_t kMusicBufferBytes = 27199;
constexpr int kFreePlayLevels = 99;
constexpr int kContestStartLevel = 100;

void BalloonLoadGameData();
// The start both builds' loaders share: settings, the font, voices and music, the random seed
// and a board of walls.
void BalloonLoadSettingsAndSounds();
void BalloonNewGame();
void BalloonNextLevel();
// GameLevel's next level (1 after the limit) started by startLevel, which loads it; a level
// without a balloon gives way to the level just won, played once more.
void BalloonEnterNextLevel(void (*startLevel)());
void BalloonPlayScreen();
void BalloonScorePanel();
// The VGA build's forms.
void BalloonVgaPlayScreen();
void BalloonVgaScorePanel();
void BalloonPlayKeys();
// The move of a play key (13, 32, 72 rotate; 75, 77 left, right; 80 drop), without logging:
// the keys of the play and the replay's logged keys act alike.
void BalloonKeyMove(uint8_t code);
// The fall step's move: one row down where the piece fits (true); otherwise it stays, marked
// again on the board (false) and the landing follows.
bool BalloonFallOneRow();
// The end of a lock delay: a piece that fits one row lower stays to fall (false); otherwise it
// locks, the next piece comes from spawn (the game is over when it does not fit) and the score
// panel is drawn (true).
bool BalloonLockUnlessItFalls(bool (*spawn)());
// From a won level to the next: the ticker stopped, the won-level voice heard to its end, the
// next level (nextLevel) on a new play screen, the start voice and the next level song.
void BalloonChangeLevel(void (*nextLevel)());
void BalloonTimerTick(vpc::Regs& r);
void BalloonPlaySession();

// The balloon game's VGA keyboard build (Blokan1V).
const gameframe::GameForm& BalloonVgaForm();

}  // namespace balloon
