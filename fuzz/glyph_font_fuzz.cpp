// A glyph font file read as a game's font, and every glyph number a caption could hold drawn,
// plain and shadowed, inside and at the edges of the screen.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "runtime/glyph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    fuzz::PutFile("WordKid.BIN", data, size);
    fuzz::RunInGraphics("SVGA256", [&] {
        LoadGlyphFont("WordKid.BIN", 3840);
        static constexpr int16_t kPlaces[][2] = {{0, 0}, {150, 90}, {305, 185}, {310, 190}, {-10, -10}, {319, 199}};
        for (int16_t n = -2; n <= 300; ++n) {
            for (const auto& p : kPlaces) {
                DrawGlyph(p[0], p[1], n, static_cast<uint16_t>(n & 255));
                DrawGlyphShadow(p[0], p[1], n, 7);
            }
        }
    }, fuzz::kTicksPerMinute);
    return 0;
}
