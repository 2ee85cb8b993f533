// The names of a contest's files on the data drive: the session log of one game of one player
// slot ("C:T13.REC": game 1, slot 3) and the slot's result sheet ("C:T3.REC").
//
// The drive prefix and the slot come from the command line, which is outside input: only a
// prefix of one letter and a colon and a slot of "1" to "6" make a name. Anything else gives
// the empty name, which the recorder and the result sheet take as "no file": nothing is
// created, truncated or written anywhere.
#pragma once

#include <string>

// Game numbers as the menu counts them; the result sheet has no game digit.
constexpr int kResultSheetFile = 0;
constexpr int kFirstContestGame = 1;  // balloon
constexpr int kLastContestGame = 5;   // shooting
constexpr int kContestSlots = 6;

bool IsContestDrivePrefix(const std::string& prefix);  // "C:", "b:" ...
bool IsContestSlot(const std::string& slot);           // "1" .. "6"

// prefix + "T" + game digit + slot digit + ".REC" for game 1-5, prefix + "T" + slot digit +
// ".REC" for kResultSheetFile; "" when the prefix, the slot or the game is not valid.
std::string ContestFileName(const std::string& drivePrefix, int game, const std::string& slot);
