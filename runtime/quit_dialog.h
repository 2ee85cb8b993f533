// The question "leave the game?" that ends a game's own menu: a box with the question and a
// yes and a no button, Tab, Left or Right moving between them, Enter answering, Esc leaving
// without an answer. It draws over the current screen and does not restore it.
#pragma once

#include <cstdint>

#include "runtime/box_fill_routine.h"

// 1 once the player has answered yes. The menus clear it before their loop and end when it is
// set; only the quit question sets it.
uint8_t& QuitRequested();

// The picture of the question box: one ImageBlock of 12644 bytes (160x79), read whole each
// time the question opens and drawn at (40, 90). It is drawn only when the file gave all its
// bytes and its header describes a box that fits the screen there; otherwise the question is
// drawn without it.
constexpr uint32_t kQuitPictureBytes = 12644;

// The balloon, numbers and diamond games: B.dat, read into a heap block of its own for the call.
void QuitDialog();
// The shooting and blast games: YESNO.PIC, read into the start of their ScreenBuffer (at least
// kQuitPictureBytes long), where its bytes stay.
void QuitDialog(uint8_t* screenBuffer);

// The CGA question: rings, the ten-glyph question, the chosen button inverted. The boxes are
// cleared with CgaFillBox, or in the blast game with its own box fill.
void CgaQuitDialog();
void CgaQuitDialog(BoxFillRoutine boxFill);
