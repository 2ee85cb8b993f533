// Writers for the ScreenPicture and ImageBlock layouts.
#include "tools/mkdata/image_writers.h"

#include <string>

namespace mkdata {

namespace {

// Turns canvases into the package's picture bytes, either behind a small size header or as a plain
// image of CGA memory. The region writers run CheckRegion, then PutHeader, then copy or pack the
// pixels row by row; their overloads without a region pass the whole canvas. The CGA writers put
// four two-bit pixels in a byte and throw on a value above 3, which would spill into a
// neighbouring pixel's bits.
void CheckRegion(const Canvas& c, int x, int y, int w, int h) {
    if (w < 1 || h < 1 || w > kScreenWidth || h > kScreenHeight || x < 0 || y < 0 ||
        x + w > c.width || y + h > c.height)
        throw DataError("image region " + std::to_string(w) + "x" + std::to_string(h) + " at " +
                        std::to_string(x) + "," + std::to_string(y) + " does not fit");
}

// Needs w and h of at least 1, which CheckRegion ensures for regions, since 0 would give -1 here.
void PutHeader(Bytes& b, int w, int h) {
    PutU16(b, static_cast<unsigned>(w - 1));
    PutU16(b, static_cast<unsigned>(h - 1));
}

}  // namespace

Bytes ScreenPictureBytes(const Canvas& screen) {
    if (screen.width != kScreenWidth || screen.height != kScreenHeight)
        throw DataError("a screen picture must be 320x200");
    Bytes b;
    b.reserve(4 + screen.pixels.size());
    PutHeader(b, kScreenWidth, kScreenHeight);
    b.insert(b.end(), screen.pixels.begin(), screen.pixels.end());
    return b;
}

Bytes ImageBlockVga(const Canvas& c, int x, int y, int w, int h) {
    CheckRegion(c, x, y, w, h);
    Bytes b;
    b.reserve(4 + static_cast<size_t>(w) * static_cast<size_t>(h));
    PutHeader(b, w, h);
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) b.push_back(PixelAt(c, xx, yy));
    return b;
}

Bytes ImageBlockVga(const Canvas& c) { return ImageBlockVga(c, 0, 0, c.width, c.height); }

Bytes ImageBlockCga(const Canvas& c, int x, int y, int w, int h) {
    CheckRegion(c, x, y, w, h);
    Bytes b;
    PutHeader(b, w, h);
    for (int yy = y; yy < y + h; ++yy) {
        // Rounds up to whole bytes: a width of 5 takes 2 bytes, the second holding one pixel.
        // Packing starts at x, which need not be a multiple of 4.
        for (int bx = 0; bx < (w + 3) / 4; ++bx) {
            unsigned packed = 0;
            for (int k = 0; k < 4; ++k) {
                const int xx = x + bx * 4 + k;
                unsigned v = 0;
                // Positions past the region's right edge are not read, as they may lie outside the
                // canvas; they stay 0.
                if (xx < x + w) {
                    v = PixelAt(c, xx, yy);
                    if (v > 3)
                        throw DataError("CGA pixel " + std::to_string(v) + " at " +
                                        std::to_string(xx) + "," + std::to_string(yy));
                }
                // Pixels 1, 2, 3, 0 are shifted by 6, 4, 2, 0 and give 6Ch.
                packed |= v << (6 - 2 * k);
            }
            PutU8(b, packed);
        }
    }
    return b;
}

Bytes ImageBlockCga(const Canvas& c) { return ImageBlockCga(c, 0, 0, c.width, c.height); }

Bytes CgaScreenImage(const Canvas& c, const std::string& fileName) {
    constexpr size_t kCgaScreenBytes = 16384, kCgaBankOffset = 0x2000, kCgaRowBytes = 80;
    Bytes memory(kCgaScreenBytes, 0);
    for (int y = 0; y < kScreenHeight; ++y) {
        // The low bit of y picks the bank, the rest the row in it: row 3 starts at 2000h + 1 * 80
        // = 8272.
        const size_t row = static_cast<size_t>(y & 1) * kCgaBankOffset + static_cast<size_t>(y >> 1) * kCgaRowBytes;
        for (int x = 0; x < kScreenWidth; ++x) {
            const unsigned v = PixelAt(c, x, y);
            if (v > 3) throw DataError(fileName + ": colour " + std::to_string(v) + " is no CGA colour");
            // ORed in because four neighbouring pixels share the byte, which relies on memory
            // starting as zeros.
            memory[row + static_cast<size_t>(x >> 2)] = static_cast<uint8_t>(memory[row + static_cast<size_t>(x >> 2)] | (v << (6 - 2 * (x & 3))));
        }
    }
    return memory;
}

}  // namespace mkdata
