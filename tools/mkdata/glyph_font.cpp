// Caption lists and the GlyphFont files made from them.
#include "tools/mkdata/glyph_font.h"

#include "tools/mkdata/text_source.h"

namespace mkdata {

namespace {

// Far more than any font of the package holds; guards against a typo sizing a huge file.
constexpr int kMaxGlyphs = 2000;

}  // namespace

// Reads the header first because its count bounds the glyph numbers that follow, then takes one
// glyph a line, refusing a repeated number or a missing role.
CaptionList ParseCaptionList(const std::string& sourceName, const std::string& text) {
    const std::vector<SourceLine> lines = MeaningfulLines(sourceName, text);
    if (lines.empty()) throw DataError(sourceName + ": empty caption list");
    CaptionList list;
    const auto head = SplitFields(lines[0], 3, nullptr);
    if (head[0] != "font") throw DataError(lines[0].where + ": expected 'font NAME COUNT'");
    list.fontFile = head[1];
    list.glyphCount = ParseIntField(lines[0].where, head[2], 1, kMaxGlyphs);

    // Indexed directly by glyph number, so slot 0 stays unused. The pointers refer into lines,
    // which must not change while they are in use.
    std::vector<const SourceLine*> seen(static_cast<size_t>(list.glyphCount) + 1, nullptr);
    for (size_t i = 1; i < lines.size(); ++i) {
        const SourceLine& line = lines[i];
        CaptionGlyph g;
        const auto fields = SplitFields(line, 2, &g.role);
        g.number = ParseIntField(line.where, fields[0], 1, list.glyphCount);
        g.character = ParseCharacterField(line.where, fields[1]);
        g.where = line.where;
        if (g.role.empty()) throw DataError(line.where + ": say what glyph " + fields[0] + " is for");
        if (seen[static_cast<size_t>(g.number)])
            throw DataError(line.where + ": glyph " + fields[0] + " already given at " +
                            seen[static_cast<size_t>(g.number)]->where);
        seen[static_cast<size_t>(g.number)] = &line;
        list.glyphs.push_back(g);
    }
    return list;
}

// Expects glyph numbers from 1 to glyphCount, as ParseCaptionList ensures; the offsets below are
// not checked again.
Bytes BuildGlyphFont(const CaptionList& list, const Unifont& font) {
    Bytes file(static_cast<size_t>(list.glyphCount) * kGlyphBytes, 0);
    for (const CaptionGlyph& g : list.glyphs) {
        // Tested ahead of FitGlyph so that the message can name the caption line; FitGlyph is
        // given only the code point.
        if (!font.glyphs.count(g.character))
            throw DataError(g.where + ": unifont has no glyph for " + CodePointName(g.character));
        const GlyphBits bits = FitGlyph(font, g.character);
        // Glyph 1 starts at byte 0; glyph 3 starts at 60 and fills bytes 60 to 89.
        const size_t at = static_cast<size_t>(g.number - 1) * kGlyphBytes;
        for (size_t k = 0; k < bits.size(); ++k) file[at + k] = bits[k];
    }
    return file;
}

}  // namespace mkdata
