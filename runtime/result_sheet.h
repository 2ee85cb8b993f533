// The contest result sheet of a player slot: a file of five 32-bit signed little-endian
// records, no header, 20 bytes, record g holding the last score that game g stored
// (1 balloon, 2 numbers, 3 diamond, 4 blast, 5 shooting). The menu builds its table of slots
// from the six sheets.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "runtime/game_id.h"

constexpr int kResultSheetRecords = kGameCount;
constexpr uint32_t kResultSheetBytes = 20;

using ResultSheet = std::array<int32_t, kResultSheetRecords>;

// Enters the game's final score in the slot's sheet (drive prefix and slot as the command line
// gives them): reads the five records, replaces record `game` and writes all five anew. The
// other games' records go back as they were read; records a missing or short sheet did not
// hold are written as 0. An invalid prefix, slot or game touches no file. Errors are neither
// tested nor reported: the game's shut-down goes on in every case.
void StoreContestScore(const std::string& drivePrefix, const std::string& slot, GameId game, int32_t score);

// The sheet's records as read from the named file; records it does not hold whole are 0.
ResultSheet ReadResultSheet(const std::string& name);
