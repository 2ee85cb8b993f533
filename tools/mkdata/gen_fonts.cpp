// Every caption list in data/fonts becomes the glyph font it names.
#include <string>

#include "tools/mkdata/generators.h"
#include "tools/mkdata/glyph_font.h"

namespace mkdata {

namespace {

std::string UpperCase(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// "fonts/WordKid.txt" -> "WORDKID"
std::string SourceStem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return UpperCase(name.substr(0, name.find('.')));
}

}  // namespace

void GenerateGlyphFonts(const Sources& sources, Output& out) {
    for (const std::string& path : ListSources(sources.data, "fonts", ".txt")) {
        const CaptionList list = ParseCaptionList(path, ReadSourceText(sources.data, path));
        // One list per font, named after it, so the font's source is found by its name.
        if (UpperCase(list.fontFile.substr(0, list.fontFile.find('.'))) != SourceStem(path))
            throw DataError(path + ": builds " + list.fontFile + "; name the list after its font");
        AddFile(out, list.fontFile, BuildGlyphFont(list, sources.unifont));
    }
}

}  // namespace mkdata
