// The top-ten table on CGA (shooting, blast, balloon and numbers games): the title, the column
// heads, ten rows of name, level and score in the library's text font; any key leaves.
#pragma once

#include <cstdint>

#include "runtime/box_fill_routine.h"
#include "runtime/game_id.h"
#include "runtime/top_ten.h"

struct TopTenColumnHead {
    int16_t glyph;
    int16_t x;
};

// How one game shows its table (a part of the game's traits).
struct CgaTopTenView {
    TopTenColumnHead heads[6];  // name, level, score: two glyphs each
    uint16_t textColour;
    bool readsKeysAwayFirst;    // the keys typed before are read away (else the buffer is cleared)
    bool clearsInside;          // the inside of the frame is cleared with the game's box fill
};

// Draws the game's loaded table and waits for a key; the keys typed then are read away. The
// blast game clears the inside of its frame with its own box fill (null: CgaFillBox). The
// diamond game has a view of its own; for it this draws nothing.
void CgaShowTopTen(GameId game, BoxFillRoutine blastBoxFill = nullptr);
