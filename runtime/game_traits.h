// What the shared units need to know about each game, in one table: the units look a game's
// traits up instead of testing which game runs.
#pragma once

#include <string>

#include "runtime/fireworks.h"
#include "runtime/game_id.h"
#include "runtime/menu_highlight.h"
#include "runtime/top_ten.h"
#include "runtime/top_ten_cga_view.h"
#include "runtime/top_ten_entry.h"
#include "sound/voice.h"

struct TopTenTraits {
    TopTenLayout layout;
    const char* fileName;  // as the game writes it
};

struct GameTraits {
    GameId id;
    // The digit in the names of the game's files and programs: the session log
    // "T<digit><slot>.REC", the songs "T<digit>n.Mus", the picture "T<digit>.Hi", the programs
    // "Blokan<digit>V.EXE" and "Rerun_<digit>V.EXE".
    char fileDigit;
    uint8_t programDisk;            // 1-3: the disk that holds the game's programs
    VoiceWaitForm voiceWait;        // the form the game's voice unit starts in
    const GameMenuRows* menuRows;   // the items of the game's own menu
    TopTenTraits topTen;
    FireworksForm fireworks;        // behind the VGA top-ten entry
    HighScoreEntryForm entry;
    const CgaTopTenView* cgaTopTenView;  // null: the game shows its table its own way
};

// The traits of one of the five games (IsGameId); any other value throws std::out_of_range.
const GameTraits& TraitsOf(GameId game);

// "T" and the game's digit: the start of the names of its songs, session logs and pictures.
std::string GameFilePrefix(GameId game);
