// The top-ten table on CGA (shooting, blast, balloon and numbers games): the title, the column
// heads, ten rows of name, level and score in the library's text font; any key leaves.
#pragma once

#include "runtime/box_fill_routine.h"
#include "runtime/top_ten.h"

// Draws the game's loaded table and waits for a key; the keys typed then are read away. The
// blast game clears the inside of its frame with its own box fill (null: CgaFillBox). The
// diamond game has a view of its own; for it this draws nothing.
void CgaShowTopTen(TopTenGame game, BoxFillRoutine blastBoxFill = nullptr);
