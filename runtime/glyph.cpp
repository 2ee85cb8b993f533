/*
 * Expands one-bit font glyphs into byte-per-pixel images and blits them. LoadGlyphFont fills the
 * font held in the program state, and it has to run first, since an empty font draws nothing. Both
 * drawing calls build the image on the stack through BuildGlyphImage, and the shadow is a
 * recoloured copy of it.
 */
#include "runtime/glyph.h"

#include <array>

#include "platform/programs.h"
#include "platform/read_file.h"
#include "runtime/blit.h"

namespace {

constexpr uint8_t kGlyphMaskTable[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

using GlyphImage = std::array<uint8_t, ImageBlockBytes(kGlyphWidth, kGlyphHeight)>;

// Builds glyph n as an ImageBlock; false when the loaded font has no glyph n.
bool BuildGlyphImage(int16_t n, uint16_t colour, GlyphImage& image) {
    const std::vector<uint8_t>& font = GlyphFontState().bytes;
    // Testing n < 1 first keeps a negative number out of the unsigned product. Glyph 2 needs a
    // font of at least 60 bytes and starts at byte 30.
    if (n < 1 || static_cast<uint32_t>(n) * kGlyphBytes > font.size()) return false;
    const uint8_t* glyph = font.data() + static_cast<uint32_t>(n - 1) * kGlyphBytes;
    SetImageSize(image.data(), kGlyphWidth, kGlyphHeight);
    uint8_t* pixel = ImagePixels(image.data());
    // Each ink colour covers two rows: colour 192 gives 192 in rows 0 and 1 and 199 in row 14.
    for (int r = 0; r < kGlyphHeight; ++r) {
        // 8-bit addition: the gradient wraps from 255 to 0, and 0 is then transparent
        const uint8_t ink = static_cast<uint8_t>((colour & 0xFF) + r / 2);
        for (int j = 0; j < 2; ++j) {
            const uint8_t bits = glyph[2 * r + j];
            for (uint8_t mask : kGlyphMaskTable) *pixel++ = (bits & mask) ? ink : 0;
        }
    }
    return true;
}

}  // namespace

GlyphFontGlobals& GlyphFontState() { return vpc::ProgramState<GlyphFontGlobals>(); }

void LoadGlyphFont(const std::string& fileName, uint32_t byteCount) {
    std::vector<uint8_t>& bytes = GlyphFontState().bytes;
    // Zeroing the whole block first is what leaves unread glyphs blank and drops the previous
    // font.
    bytes.assign(byteCount, 0);
    vpc::ReadFileInto(fileName, bytes.data(), byteCount);
}

void DrawGlyph(int16_t x, int16_t y, int16_t n, uint16_t colour) {
    GlyphImage image;
    if (!BuildGlyphImage(n, colour, image)) return;
    BlitImage(x, y, image.data(), kBlitFastTransparent);
}

void DrawGlyphShadow(int16_t x, int16_t y, int16_t n, uint16_t colour) {
    GlyphImage image;
    if (!BuildGlyphImage(n, colour, image)) return;
    GlyphImage shadow = image;
    // Starts behind the header, so the copy keeps its width and height.
    for (uint32_t i = kImageHeaderBytes; i < shadow.size(); ++i) {
        if (shadow[i] != 0) shadow[i] = kGlyphShadowColour;
    }
    const int16_t right = static_cast<int16_t>(x + 1), below = static_cast<int16_t>(y + 1);
    // The shadows go down first, so that the glyph drawn last covers them where they overlap.
    BlitImage(right, y, shadow.data(), kBlitFastTransparent);
    BlitImage(x, below, shadow.data(), kBlitFastTransparent);
    BlitImage(right, below, shadow.data(), kBlitFastTransparent);
    BlitImage(x, y, image.data(), kBlitFastTransparent);
}
