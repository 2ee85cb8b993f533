// The replay's reading of its session log, shared by the replay builds of the balloon, numbers
// and diamond games: the next byte, a byte given back, a logged clock second, and how far into
// the log the replay is. The end of the data is no event: the replayed game ends there, and so
// it does when the game finds a value no recording could have written.
#pragma once

#include <cstdint>

namespace gameframe {

// The flag that ends the replayed game when the log is spent.
void BindReplayEnd(bool& gameOver);
// The next byte of the log; false once the log is spent.
bool ReplayNextByte(uint8_t& b);
// The last byte taken goes back, to be taken again.
void ReplayGiveBack();
// The log holds nothing more the game can use: the replayed game ends.
void ReplayLogSpent();
bool ReplayLogIsSpent();
// A logged clock second, counted by the contest clock; true when it brings the clock to 0:00.
// The byte is looked at first, so that the replay knows how far into its log it is.
bool ReplayTakeClockSecond();
// A logged level won. A contest counts a clock second in every level before the level can end
// (levels.h), so a level won with no logged second since the previous one comes from a spoilt
// log: the replayed game ends there (false). Without this a log of piece pairs and level-won
// marks alone would replay level change after level change for hours.
bool ReplayLevelWon();
// Bytes of the log taken so far.
uint16_t ReplayBytesTaken();

}  // namespace gameframe
