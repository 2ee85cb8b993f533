// The command line of a game's programs. The keyboard builds take "RACE <slot> <drive>" for a
// contest game and anything else as free play; the replay builds take "<slot> <drive>". The
// slot is "1" to "6" and the drive a prefix of one letter and a colon: the line is outside
// input, and only these name the contest's files.
#pragma once

#include <optional>
#include <string>

#include "runtime/game_id.h"

struct GameCommandLine {
    bool contest = false;  // a contest (or replay) of a player slot; false: free play
    std::string slot;      // "1".."6" when contest, else ""
    std::string drive;     // "C:", "b:" ... when contest, else ""
};

// The keyboard builds: exactly three parameters RACE, a slot and a drive make a contest line;
// anything else is free play.
GameCommandLine ParseContestLine();
// The replay builds: exactly two parameters, a slot and a drive; nothing otherwise (the
// program then ends with exit code 1).
std::optional<GameCommandLine> ParseReplayLine();

// The game's session log of the line's slot on its drive, "<drive>T<digit><slot>.REC"; "" for
// free play.
std::string SessionLogName(const GameCommandLine& line, GameId game);
