// Glyph fonts built from caption lists.
//
// A caption list (data/fonts/<NAME>.txt) names the font file and its glyph count, then lists
// the glyphs by number, one a line:
//
//     font WORDKID.BIN 128
//     1  開  menu item 1, "start game" (first character)
//
// The character is one UTF-8 character or U+XXXX; the rest of the line says what the glyph is
// for and may not be left out. Numbers not listed stay blank.
#pragma once

#include <string>
#include <vector>

#include "tools/mkdata/glyph_fit.h"
#include "tools/mkdata/mkdata.h"

namespace mkdata {

struct CaptionGlyph {
    int number = 0;  // from 1
    char32_t character = 0;
    std::string role;
    std::string where;  // source line, for messages
};

struct CaptionList {
    std::string fontFile;
    int glyphCount = 0;
    std::vector<CaptionGlyph> glyphs;  // in source order
};

CaptionList ParseCaptionList(const std::string& sourceName, const std::string& text);

// The GlyphFont file: glyphCount * 30 bytes, glyph n at (n-1)*30.
Bytes BuildGlyphFont(const CaptionList& list, const Unifont& font);

}  // namespace mkdata
