// The two series of a player slot: the contest runs the five games' keyboard builds one after
// another with the contest command line, the replay runs the five replay programs. Exit code 1
// of any run ends the series.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/game_id.h"

// The keyboard build of a game, "Blokan" + its digit + "V.EXE" (free play with no arguments),
// and the contest command line "RACE " + slot + " " + DataDrive.
std::string GameProgramName(GameId game);
std::string ContestArguments(uint8_t slot);
// "Rerun_" + the game's digit + "V.EXE" with slot + " " + DataDrive.
std::string ReplayProgramName(GameId game);
std::string ReplayArguments(uint8_t slot);

void RunContest();
void RunReplay();
