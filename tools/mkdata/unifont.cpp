// Reading unifont.hex.
#include "tools/mkdata/unifont.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "tools/mkdata/mkdata.h"

namespace mkdata {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Parses `count` hex digits at s[at..]; -1 when one is not a hex digit.
long HexValue(const std::string& s, size_t at, size_t count) {
    // The caller must make sure that at + count lies within s. The longest run asked for here is
    // six digits, at most FFFFFFh, so v can't overflow and -1 stays free to mean failure.
    long v = 0;
    for (size_t i = 0; i < count; ++i) {
        const int d = HexDigit(s[at + i]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

}  // namespace

std::string CodePointName(char32_t cp) {
    char buf[16];
    // Pads to four digits and grows when more are needed: 41h gives U+0041, 1F600h gives U+1F600.
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

Unifont ParseUnifontHex(const std::string& text) {
    Unifont font;
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const size_t colon = line.find(':');
        const auto bad = [&]() {
            return DataError("unifont line " + std::to_string(lineNumber) + " is malformed");
        };
        if (colon < 4 || colon > 6 || colon == std::string::npos) throw bad();
        const long cp = HexValue(line, 0, colon);
        const size_t digits = line.size() - colon - 1;
        // Sixteen rows of two digits make 32, of four digits 64. Fixing the length here keeps the
        // row reads below inside the line.
        if (cp < 0 || (digits != 32 && digits != 64)) throw bad();
        UnifontGlyph g;
        g.width = digits == 32 ? 8 : 16;
        const size_t perRow = digits / 16;
        for (size_t r = 0; r < 16; ++r) {
            const long v = HexValue(line, colon + 1 + r * perRow, perRow);
            if (v < 0) throw bad();
            // An 8-pixel row is moved to the high byte, so 18h is stored as 1800h. Bit 15 is then
            // the leftmost pixel for both widths, and GlyphMask needs only one test.
            g.rows[r] = static_cast<uint16_t>(g.width == 8 ? v << 8 : v);
        }
        // A later line for the same code point replaces the earlier glyph.
        font.glyphs[static_cast<char32_t>(cp)] = g;
    }
    return font;
}

Unifont LoadUnifont(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError("cannot read " + path + " (Debian package unifont)");
    return ParseUnifontHex(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// The result refers to the glyph inside font, so font must outlive it.
const UnifontGlyph& LookupGlyph(const Unifont& font, char32_t cp) {
    const auto it = font.glyphs.find(cp);
    if (it == font.glyphs.end()) throw DataError("unifont has no glyph for " + CodePointName(cp));
    return it->second;
}

// The mask is as wide as the glyph, 8 or 16 columns, and that width is what TextMask builds its
// spacing on.
Mask GlyphMask(const UnifontGlyph& g) {
    Mask m = MakeMask(g.width, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < g.width; ++x)
            if (g.rows[static_cast<size_t>(y)] & (0x8000u >> x)) SetMask(m, x, y);
    return m;
}

// Works in two passes, since the line's mask can't be made before its full width is known: the
// first scales the glyphs and adds up their widths, the second places them. The gap is in final
// pixels and is not scaled.
Mask TextMask(const Unifont& font, const std::u32string& text, int scale, int gap) {
    std::vector<Mask> glyphs;
    int width = 0;
    for (char32_t cp : text) {
        glyphs.push_back(ScaleMask(GlyphMask(LookupGlyph(font, cp)), scale));
        width += glyphs.back().width + gap;
    }
    // A gap was counted behind every glyph, the last included, so one is taken off. Scaled glyphs
    // 32 and 16 wide with gap 1 make 50 - 1 = 49, placed at 0 and 33. Empty text keeps width 0.
    if (!glyphs.empty()) width -= gap;
    Mask line = MakeMask(width, 16 * scale);
    int x = 0;
    for (const Mask& g : glyphs) {
        BlitMask(line, g, x, 0);
        x += g.width + gap;
    }
    return line;
}

}  // namespace mkdata
