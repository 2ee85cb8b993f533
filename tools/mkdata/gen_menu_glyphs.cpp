// MENU.BIN, MENU.INX and Main.bin from the glyph list data/menu/MENU.txt.
#include <set>
#include <string>

#include "tools/mkdata/gen_menu.h"
#include "tools/mkdata/glyph_fit.h"
#include "tools/mkdata/text_source.h"

namespace mkdata {

namespace {

// Turns the glyph list into three byte tables addressed by glyph number. ReadGlyphList checks the
// whole list before a glyph is drawn, throwing DataError on a bad line, so BuildMenuGlyphs can use
// numbers and codes as offsets and bytes without further tests. Each character is then fitted to a
// bitmap and stored at its number's place beside its Big5 code, which makes the order of lines in
// the list irrelevant. The lowest numbers also get a bold copy in the third table.
constexpr const char* kListName = "menu/MENU.txt";
constexpr int kMenuGlyphs = 52;
constexpr int kMainGlyphs = 2;  // Main.bin replaces glyphs 1 and 2

struct MenuGlyph {
    int number;
    char32_t character;
    unsigned lead, trail;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A Big5 code: lead byte 81h-FEh, trail byte 40h-7Eh or A1h-FEh.
void ParseBig5(const std::string& where, const std::string& field, unsigned& lead, unsigned& trail) {
    // Exactly four digits keep v within FFFFh, so the lead and trail bytes each fit in eight bits:
    // A440 gives lead A4h and trail 40h.
    if (field.size() != 4) throw DataError(where + ": expected a Big5 code of 4 hex digits, got " + field);
    int v = 0;
    for (char c : field) {
        const int d = HexDigit(c);
        if (d < 0) throw DataError(where + ": expected a Big5 code of 4 hex digits, got " + field);
        v = v * 16 + d;
    }
    lead = static_cast<unsigned>(v) >> 8;
    trail = static_cast<unsigned>(v) & 0xFF;
    const bool trailOk = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE);
    if (lead < 0x81 || lead > 0xFE || !trailOk) throw DataError(where + ": " + field + " is not a Big5 code");
}

std::vector<MenuGlyph> ReadGlyphList(const DataDir& data) {
    const std::vector<SourceLine> lines = MeaningfulLines(kListName, ReadSourceText(data, kListName));
    if (lines.empty()) throw DataError(std::string(kListName) + ": empty");
    std::string rest;
    const std::vector<std::string> header = SplitFields(lines[0], 3, &rest);
    if (header[0] != "font" || header[1] != "MENU.BIN" ||
        ParseIntField(lines[0].where, header[2], kMenuGlyphs, kMenuGlyphs) != kMenuGlyphs || !rest.empty())
        throw DataError(lines[0].where + ": expected \"font MENU.BIN 52\"");

    std::vector<MenuGlyph> glyphs;
    std::set<int> numbers;
    std::set<unsigned> codes;
    for (size_t i = 1; i < lines.size(); ++i) {
        const SourceLine& line = lines[i];
        const std::vector<std::string> f = SplitFields(line, 3, &rest);
        // The description is required but not kept in the glyph.
        if (rest.empty()) throw DataError(line.where + ": say what the glyph is for");
        MenuGlyph g{};
        g.number = ParseIntField(line.where, f[0], 1, kMenuGlyphs);
        g.character = ParseCharacterField(line.where, f[1]);
        ParseBig5(line.where, f[2], g.lead, g.trail);
        if (!numbers.insert(g.number).second) throw DataError(line.where + ": glyph " + f[0] + " listed twice");
        // Lead and trail are joined into one key, so codes that share only one byte do not clash.
        // The same character may still appear under two codes.
        if (!codes.insert(g.lead * 256 + g.trail).second) throw DataError(line.where + ": code " + f[2] + " listed twice");
        glyphs.push_back(g);
    }
    // Other numbers may be left out, but these fill Main.bin.
    for (int n = 1; n <= kMainGlyphs; ++n)
        if (!numbers.count(n)) throw DataError(std::string(kListName) + ": glyphs 1 and 2 must be listed");
    return glyphs;
}

// The bold cut of Main.bin: every row's ink ORed with itself one pixel to the right.
GlyphBits Bold(const GlyphBits& g) {
    GlyphBits b{};
    for (int r = 0; r < 15; ++r) {
        // The two bytes are joined, leftmost pixel in the top bit, so that the shift carries ink
        // across the byte boundary: 01h 00h becomes 01h 80h. Ink in the last column has nowhere to
        // spread.
        const unsigned row = (static_cast<unsigned>(g[2 * r]) << 8) | g[2 * r + 1];
        const unsigned bold = row | (row >> 1);
        b[2 * r] = static_cast<uint8_t>(bold >> 8);
        b[2 * r + 1] = static_cast<uint8_t>(bold & 0xFF);
    }
    return b;
}

}  // namespace

MenuGlyphFiles BuildMenuGlyphs(const Sources& sources) {
    MenuGlyphFiles files;
    // Zero filling fixes the sizes whatever the list holds; an unlisted number keeps a blank glyph
    // and the index pair 0, 0, which ParseBig5 would reject as a code.
    files.font.assign(static_cast<size_t>(kMenuGlyphs) * kGlyphBytes, 0);
    files.index.assign(2 * static_cast<size_t>(kMenuGlyphs), 0);
    files.mainGlyphs.assign(static_cast<size_t>(kMainGlyphs) * kGlyphBytes, 0);
    for (const MenuGlyph& g : ReadGlyphList(sources.data)) {
        const GlyphBits bits = FitGlyph(sources.unifont, g.character);
        // Numbers count from 1 and offsets from 0: glyph 2 takes index bytes 2 and 3.
        const size_t at = static_cast<size_t>(g.number - 1);
        std::copy(bits.begin(), bits.end(), files.font.begin() + static_cast<long>(at * kGlyphBytes));
        files.index[2 * at] = static_cast<uint8_t>(g.lead);
        files.index[2 * at + 1] = static_cast<uint8_t>(g.trail);
        // The font keeps the plain cut of these glyphs too.
        if (g.number <= kMainGlyphs) {
            const GlyphBits bold = Bold(bits);
            std::copy(bold.begin(), bold.end(), files.mainGlyphs.begin() + static_cast<long>(at * kGlyphBytes));
        }
    }
    return files;
}

}  // namespace mkdata
