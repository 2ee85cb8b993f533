// The free-play title menu of the balloon and numbers games and the title screen it draws
// (also in the diamond game's form), with their CGA forms. Five captions on the right of the title picture: play,
// level editor, settings, top ten, quit. Alt+1..Alt+7 play the game's songs, Alt+F1..Alt+F4
// its voice samples, and a hidden sequence of three letters lifts the level limit to every
// record of the level file (in the builds whose form has one; the numbers game's CGA build has
// none, and keeps the keys typed during an item instead of clearing them).
//
// The three letters are a setting: the host option --unlock, when it gives exactly three
// letters (compared without regard to case), replaces the built-in default.
#pragma once

#include <string>

#include "runtime/palette.h"

namespace gameframe {

// Returns when the player has answered yes in the quit question.
void TitleMenu();
// The title picture and its captions, faded in.
void DrawTitleScreen();
// CGA builds: the title picture (an image of CGA video memory, copied unchanged) and its
// captions, no fade.
void CgaDrawTitleScreen();

// The palette of the title menu and of the screens it runs (the title picture's own in the
// diamond game, MenuPalette in the others).
const Palette& TitleMenuPalette();

// The three upper-case letters of the hidden sequence in force.
std::string UnlockSequence();

}  // namespace gameframe
