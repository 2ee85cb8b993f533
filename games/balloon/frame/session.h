// The parts of a play session that the balloon, numbers and diamond games share: the contest
// test and its log, the game's timer handler on interrupt 1Ch, the songs of the levels and the
// voices around them, and the end of a played or replayed game.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "games/balloon/frame/adapter.h"

struct HighScoreInput;

namespace vpc {
struct Regs;
}

namespace gameframe {

// The command line asked for a contest game.
bool IsContest();
// In a contest the event goes to the session log as it happens; a group is appended whole.
void LogEvent(uint8_t code);
void LogEventGroup(std::initializer_list<uint8_t> codes);

// The play loop's side of the contest clock: a second the timer flagged is taken and counted;
// true when the clock has run out.
bool TakePendingSecond();
// The key waiting, if any, as the play loops read it: after a 0 the scan code, so only the
// final code is looked at (the letters K, M and P read like the arrows).
bool ReadPlayKey(uint8_t& code);

// Music is heard: a chip answers and the settings have it on.
bool MusicWanted();

// The game's handler on interrupt 1Ch for the length of a session; the old one is given back
// by RestoreGameTimer, or by the program's end should it come inside the session.
void InstallGameTimer(void (*handler)(vpc::Regs& r));
void RestoreGameTimer();

constexpr uint8_t kGameOverSong = 1;
constexpr uint8_t kFirstLevelSong = 3;
// The first level's song with the level-start voice of the games that have one (the voice
// alone without music). A title song still playing is stopped first when asked.
void StartFirstLevelSong(bool stopPlayingSong);
// Song n loaded, the level-start voice heard to its end (in a game that has one), then the song played looped (the
// caller has seen that music is wanted and stopped what played).
void PlayLevelSongAfterVoice(uint8_t song);
// The level songs 3..7 in turn.
uint8_t NextLevelSong(uint8_t song);
// Voice sample 4, waited for, when a card is there and sound effects are on.
void PlayLevelWonVoice();

// A contest's end: the session log written and the score stored in the game's record of the
// slot's result sheet.
void StoreContestResult(int32_t score);

// The end of a game: the timer given back; in a contest the log written and the score stored
// in the game's record of the result sheet; the game-over song around the game's picture
// (outside a contest it plays until a key or its end); the keys read away; outside a contest
// the top-ten entry; the screen faded out.
void EndOfGame(int32_t score, const HighScoreInput& entry, Routine gameOverPicture);
// The end of a replayed game: as a contest's end, without log, score and wait.
void EndOfReplayedGame(Routine gameOverPicture);

}  // namespace gameframe
