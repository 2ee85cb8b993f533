/*
 * Stamps one text mask twice, grown in red and then plain in yellow, and nests outlines for the
 * frame.
 */
#include "tools/mkdata/cga_title.h"

#include "tools/mkdata/text_source.h"
#include "tools/mkdata/unifont.h"

namespace mkdata {

namespace {

constexpr uint8_t kGreen = 1, kRed = 2, kYellow = 3;

}  // namespace

void DrawCgaTitleName(Canvas& c, const Sources& sources, const char* file, const char* name, int x, int y) {
    const Mask text = BoldMask(TextMask(sources.unifont, DecodeUtf8(file, name), 3, 4));
    const Mask outline = DilateMask(text, 2);
    // Goes first because it also covers the text's own pixels; the -2 offsets its two-pixel
    // growth.
    DrawMask(c, x - 2, y - 2, outline, kRed);
    DrawMask(c, x, y, text, kYellow);
}

void DrawCgaCaptionFrame(Canvas& c, int x, int y, int w, int h) {
    // For w = 78 the rings are 78, 74 and 70 wide, with one-pixel gaps.
    for (int i = 0; i < 3; ++i) DrawRect(c, x + 2 * i, y + 2 * i, w - 4 * i, h - 4 * i, i == 1 ? kRed : kGreen);
}

}  // namespace mkdata
