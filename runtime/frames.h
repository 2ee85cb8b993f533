// Outlines, banded frames and filled boxes of the VGA screens, drawn through the graphics
// library (so clipped by it). Corners are inclusive; a corner pair given the wrong way round
// is drawn as given. Each call leaves the drawing colour (FillBox: the fill colour) at the last
// colour it used.
#pragma once

#include <cstdint>

// The outline in colour: lines top, left, right, bottom, in that order.
void DrawRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);

// Nested one-pixel rings stepping through a colour ramp, ring i lying i pixels inside the
// outermost: types 1-7 draw 8 rings, types 8 and 9 draw 4; other types draw nothing.
void DrawRampFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t type);

// Five rings darkest or lightest in the middle (types 1-7), or all five in colour
// type - 1000 (type 1000 or more); other types draw nothing.
void DrawRidgeFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t type);

// A filled rectangle without outline: the library's current user fill pattern in colour.
void FillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
