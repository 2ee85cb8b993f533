// The graphics library's text in its 8x8 font: left/top justified, horizontal, size 1, only
// the ink pixels drawn in the drawing colour, clipped pixel by pixel.

#include "platform/bgi.h"
#include "platform/bgi_state.h"

namespace vpc {

void OutTextXY(int16_t x, int16_t y, const std::string& text) {
    if (!bgi::Active()) return;
    const bgi::BgiState& s = bgi::State();
    const bgi::Rect clip = bgi::ClipRect();
    const uint8_t ink = bgi::DeviceColour(s.colour);
    const uint8_t* font = DefaultFont8x8();
    const int32_t top = s.viewport.top + y;
    if (top > clip.bottom || top + 7 < clip.top) return;
    int32_t left = s.viewport.left + x;
    for (const char ch : text) {
        if (left > clip.right) break;
        if (left + 7 >= clip.left) {
            const uint8_t* glyph = font + 8 * static_cast<uint8_t>(ch);
            for (int32_t r = 0; r < 8; ++r) {
                for (int32_t c = 0; c < 8; ++c) {
                    if ((glyph[r] & (0x80u >> c)) && Inside(clip, left + c, top + r)) {
                        bgi::WritePixel(s.adapter, left + c, top + r, ink);
                    }
                }
            }
        }
        left += 8;
    }
}

uint16_t TextWidth(const std::string& text) { return static_cast<uint16_t>(8 * text.size()); }

uint16_t TextHeight(const std::string& /*text*/) { return 8; }

}  // namespace vpc
