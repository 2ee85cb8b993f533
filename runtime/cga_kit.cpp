/*
 * Draws CGA frames, boxes and glyph captions by setting the graphics library's colour, line or
 * fill state and then calling its drawing routines. The frame functions walk the same five insets,
 * so a frame drawn and one erased at equal corners cover the same rectangles. Captions take
 * another path: a glyph's one-bit rows are widened to two-bit pixels in a local image, which the
 * library then puts on the screen. The colour and styles set here outlast each call.
 */
#include "runtime/cga_kit.h"

#include "platform/bgi.h"
#include "runtime/glyph.h"

namespace {

constexpr uint16_t kInk = 1;
constexpr uint16_t kBackground = 0;
constexpr int kFrameRings = 5;

constexpr int kCgaShades = 8;
constexpr uint16_t kShadePatterns[kCgaShades] = {0xFFFF, 0xF7F7, 0xD6D6, 0xD5D5, 0xAAAA, 0x4545, 0x4444, 0x1010};
constexpr int16_t kRidgeShades[kFrameRings] = {0, 2, 7, 2, 0};

// Where the four pixels of a font nibble land in an image byte, left to right: the low bit
// of each two-bit pixel, so a set bit gives colour 1.
constexpr uint8_t kPixelMasks[4] = {0x40, 0x10, 0x04, 0x01};

int16_t Inset(int16_t v, int i) { return static_cast<int16_t>(v + i); }

void Ring(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int i, int16_t shade) {
    CgaShadeRect(Inset(x1, i), Inset(y1, i), Inset(x2, -i), Inset(y2, -i), shade);
}

void DrawGlyphImage(int16_t x, int16_t y, int16_t n, bool inverse) {
    CgaGlyphImage image;
    // The image has no contents until the build succeeds, so a failed build must not reach
    // PutImage.
    if (!BuildCgaGlyphImage(n, inverse, image)) return;
    vpc::PutImage(x, y, image.data(), vpc::CopyPut);
}

uint16_t FillStyleOfType(int16_t type) {
    switch (type) {
        case 0: return vpc::EmptyFill;
        case 2: return vpc::InterleaveFill;
        case 3: return vpc::CloseDotFill;
        case 4: return vpc::LineFill;
        case 9: return vpc::SolidFill;
        default: return vpc::LtBkSlashFill;
    }
}

}  // namespace

void CgaShadeRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t shade) {
    vpc::SetColor(kInk);
    if (shade >= 0 && shade < kCgaShades) vpc::SetLineStyle(vpc::UserBitLn, kShadePatterns[shade], vpc::NormWidth);
    vpc::Rectangle(x1, y1, x2, y2);
}

void CgaShadeFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    for (int i = 0; i < kFrameRings; ++i) Ring(x1, y1, x2, y2, i, static_cast<int16_t>(i));
}

void CgaRidgeFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    for (int i = 0; i < kFrameRings; ++i) Ring(x1, y1, x2, y2, i, kRidgeShades[i]);
}

// No line style is chosen here, so the last ring drawn matters: right after CgaRidgeFrame it is
// solid (shade 0), right after CgaShadeFrame it is AAAAh (shade 4).
void CgaEraseFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    vpc::SetColor(kBackground);
    for (int i = 0; i < kFrameRings; ++i) vpc::Rectangle(Inset(x1, i), Inset(y1, i), Inset(x2, -i), Inset(y2, -i));
    vpc::SetColor(kInk);
}

void CgaFillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t type) {
    vpc::SetFillStyle(FillStyleOfType(type), kInk);
    vpc::Bar(x1, y1, x2, y2);
}

bool BuildCgaGlyphImage(int16_t n, bool inverse, CgaGlyphImage& image) {
    const std::vector<uint8_t>& font = GlyphFontState().bytes;
    // Glyphs count from 1. Testing n < 1 first keeps a negative n from turning into a huge
    // unsigned offset.
    if (n < 1 || static_cast<uint32_t>(n) * kGlyphBytes > font.size()) return false;
    const uint8_t* glyph = font.data() + static_cast<uint32_t>(n - 1) * kGlyphBytes;
    image[0] = kGlyphWidth - 1;
    image[1] = 0;
    image[2] = kGlyphHeight - 1;
    image[3] = 0;
    uint8_t* rows = image.data() + 4;
    for (uint32_t r = 0; r < kGlyphHeight; ++r) {
        for (uint32_t j = 0; j < 2; ++j) {
            const uint8_t bits = glyph[2 * r + j];
            // font bits 1-4 (from the left) make the first image byte, bits 5-8 the second
            for (uint32_t half = 0; half < 2; ++half) {
                uint8_t out = 0;
                for (uint32_t k = 0; k < 4; ++k) {
                    // Ink differing from inverse sets the pixel, so one test serves both looks.
                    // Glyph byte A0h gives 44h, 00h normally and 11h, 55h inverted.
                    const bool ink = (bits >> (7 - (4 * half + k))) & 1;
                    if (ink != inverse) out = static_cast<uint8_t>(out | kPixelMasks[k]);
                }
                rows[kCgaGlyphRowBytes * r + 2 * j + half] = out;
            }
        }
    }
    return true;
}

void CgaDrawGlyph(int16_t x, int16_t y, int16_t n) { DrawGlyphImage(x, y, n, false); }

void CgaDrawGlyphInverse(int16_t x, int16_t y, int16_t n) { DrawGlyphImage(x, y, n, true); }
