// What the CGA title pictures of the balloon and diamond games share: the game's name in
// yellow with a red outline, and the frame around the menu's captions, whose inside stays
// black for the captions put over it.
#pragma once

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/generators.h"

namespace mkdata {

// The name (UTF-8) in unifont three times wide and four times high, bold, its top left at x, y.
void DrawCgaTitleName(Canvas& c, const Sources& sources, const char* file, const char* name, int x, int y);
// Three rings green, red, green inward from the rectangle x, y, w, h.
void DrawCgaCaptionFrame(Canvas& c, int x, int y, int w, int h);

}  // namespace mkdata
