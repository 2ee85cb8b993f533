// The graphics library's image blocks: their size, grabbing a rectangle of the screen into one,
// and putting one back in the five put modes. Layout: 16-bit width - 1, 16-bit height - 1,
// then the rows from the top; one byte a pixel on SVGA256, four pixels a byte on CGA (leftmost
// in the top two bits, a row padded to whole bytes).

#include <algorithm>
#include <cstring>

#include "platform/bgi.h"
#include "platform/bgi_state.h"

namespace vpc {

namespace {

using bgi::Adapter;
using bgi::BgiState;
using bgi::Rect;
using bgi::State;

struct Area {
    int32_t left, top;  // viewport coordinates
    uint32_t width, height;
};

Area Normalise(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const int32_t left = std::min(x1, x2), right = std::max(x1, x2);
    const int32_t top = std::min(y1, y2), bottom = std::max(y1, y2);
    return Area{left, top, static_cast<uint32_t>(right - left + 1), static_cast<uint32_t>(bottom - top + 1)};
}

uint32_t RowBytes(Adapter a, uint32_t width) { return a == Adapter::Vga256 ? width : (width + 3) / 4; }

// The block size, or 0 when it would not fit the library's 16-bit sizes.
uint32_t BlockBytes(const Area& area) {
    const uint64_t bytes = 4 + uint64_t{area.height} * RowBytes(State().adapter, area.width);
    return bytes >= 0xFFFF ? 0 : static_cast<uint32_t>(bytes);
}

uint16_t ReadWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void WriteWord(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

uint8_t Combine(uint16_t mode, uint8_t screen, uint8_t image, uint8_t mask) {
    switch (mode) {
        case XorPut: return static_cast<uint8_t>(screen ^ image);
        case OrPut: return static_cast<uint8_t>(screen | image);
        case AndPut: return static_cast<uint8_t>(screen & image);
        case NotPut: return static_cast<uint8_t>(~image & mask);
        default: return image;
    }
}

}  // namespace

uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (!bgi::Active()) {
        bgi::SetResult(grNoInitGraph);
        return 0;
    }
    const uint32_t bytes = BlockBytes(Normalise(x1, y1, x2, y2));
    if (bytes == 0) bgi::SetResult(grError);
    return static_cast<uint16_t>(bytes);
}

void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* bitmap) {
    if (!bgi::Active() || bitmap == nullptr) return;
    const BgiState& s = State();
    const Area area = Normalise(x1, y1, x2, y2);
    const uint32_t bytes = BlockBytes(area);
    if (bytes == 0) {
        bgi::SetResult(grError);
        return;
    }
    auto* out = static_cast<uint8_t*>(bitmap);
    WriteWord(out, area.width - 1);
    WriteWord(out + 2, area.height - 1);
    std::memset(out + 4, 0, bytes - 4);
    const bool vga = s.adapter == Adapter::Vga256;
    const uint32_t rowBytes = RowBytes(s.adapter, area.width);
    const Rect screen{};
    for (uint32_t r = 0; r < area.height; ++r) {
        const int32_t sy = s.viewport.top + area.top + static_cast<int32_t>(r);
        uint8_t* row = out + 4 + r * rowBytes;
        for (uint32_t c = 0; c < area.width; ++c) {
            const int32_t sx = s.viewport.left + area.left + static_cast<int32_t>(c);
            if (!Inside(screen, sx, sy)) continue;
            const uint8_t p = bgi::ReadPixel(s.adapter, sx, sy);
            if (vga) {
                row[c] = p;
            } else {
                row[c >> 2] = static_cast<uint8_t>(row[c >> 2] | (p << (6 - 2 * (c & 3))));
            }
        }
    }
}

void PutImage(int16_t x, int16_t y, const void* bitmap, uint16_t mode) {
    if (!bgi::Active() || bitmap == nullptr) return;
    if (mode > NotPut) {
        bgi::SetResult(grError);
        return;
    }
    const BgiState& s = State();
    const auto* in = static_cast<const uint8_t*>(bitmap);
    const int32_t width = ReadWord(in) + 1;
    const int32_t height = ReadWord(in + 2) + 1;
    const bool vga = s.adapter == Adapter::Vga256;
    const uint32_t rowBytes = RowBytes(s.adapter, static_cast<uint32_t>(width));
    const uint8_t mask = vga ? 0xFF : 0x03;

    // Only the part inside the clip rectangle is read and drawn.
    const Rect clip = bgi::ClipRect();
    const int32_t ox = s.viewport.left + x;
    const int32_t oy = s.viewport.top + y;
    const int32_t c0 = std::max(0, clip.left - ox), c1 = std::min(width - 1, clip.right - ox);
    const int32_t r0 = std::max(0, clip.top - oy), r1 = std::min(height - 1, clip.bottom - oy);
    for (int32_t r = r0; r <= r1; ++r) {
        const uint8_t* row = in + 4 + static_cast<uint32_t>(r) * rowBytes;
        for (int32_t c = c0; c <= c1; ++c) {
            const uint8_t p = vga ? row[c] : static_cast<uint8_t>((row[c >> 2] >> (6 - 2 * (c & 3))) & 3);
            const int32_t sx = ox + c, sy = oy + r;
            bgi::WritePixel(s.adapter, sx, sy, Combine(mode, bgi::ReadPixel(s.adapter, sx, sy), p, mask));
        }
    }
}

}  // namespace vpc
