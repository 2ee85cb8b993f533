// The box fills that the shared screens take from their game: FillBox (a colour) on VGA,
// CgaFillBox or the blast game's CGA box fill (a fill type, 0 clearing the box) on CGA. All
// take the corners, both included, and one colour or type.
#pragma once

#include <cstdint>

using BoxFillRoutine = void (*)(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colourOrType);
