// Lines, fields and UTF-8 of the text sources.
#include "tools/mkdata/text_source.h"

#include "tools/mkdata/mkdata.h"

namespace mkdata {

namespace {

// Counting the carriage return as blank lets Trim remove it, so sources with CR LF line ends read
// the same as those with LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && IsBlank(s[a])) ++a;
    while (b > a && IsBlank(s[b - 1])) --b;
    return s.substr(a, b - a);
}

}  // namespace

std::vector<SourceLine> MeaningfulLines(const std::string& sourceName, const std::string& text) {
    std::vector<SourceLine> lines;
    size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Counted before the line is judged, so skipped blank and comment lines still count and
        // messages give the true line in the source.
        ++number;
        const std::string line = Trim(text.substr(start, end - start));
        // The line is already trimmed, so an indented '#' also starts a comment; a '#' further
        // along stays part of the text.
        if (!line.empty() && line[0] != '#')
            lines.push_back({sourceName + ":" + std::to_string(number), line});
        // After a last line without a newline this steps past the end of the text, which ends the
        // loop.
        start = end + 1;
    }
    return lines;
}

// Walks the line once, leaving pos just behind the last field taken. "level 12" with count 1 gives
// the field "level" and the rest "12"; blanks inside the rest are kept. The caller may pass null
// when the rest doesn't matter.
std::vector<std::string> SplitFields(const SourceLine& line, size_t count, std::string* rest) {
    std::vector<std::string> fields;
    size_t pos = 0;
    const std::string& t = line.text;
    while (fields.size() < count) {
        while (pos < t.size() && IsBlank(t[pos])) ++pos;
        if (pos == t.size()) break;
        size_t end = pos;
        while (end < t.size() && !IsBlank(t[end])) ++end;
        fields.push_back(t.substr(pos, end - pos));
        pos = end;
    }
    if (fields.size() < count)
        throw DataError(line.where + ": expected " + std::to_string(count) + " fields");
    if (rest) *rest = Trim(t.substr(pos));
    return fields;
}

// The lead byte tells how many continuation bytes follow, and each of them adds six bits. E6 96 B9
// starts as 6, becomes 196h and ends as 65B9h.
std::u32string DecodeUtf8(const std::string& where, const std::string& s) {
    std::u32string out;
    size_t i = 0;
    const auto bad = [&]() { return DataError(where + ": malformed UTF-8"); };
    while (i < s.size()) {
        const unsigned lead = static_cast<unsigned char>(s[i]);
        unsigned extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0u) == 0xC0u) {
            extra = 1;
            cp = lead & 0x1Fu;
        } else if ((lead & 0xF0u) == 0xE0u) {
            extra = 2;
            cp = lead & 0x0Fu;
        } else if ((lead & 0xF8u) == 0xF0u) {
            extra = 3;
            cp = lead & 0x07u;
        } else {
            // Reached by a continuation byte with no lead before it (80h..BFh) and by F8h..FFh.
            throw bad();
        }
        // Index i + extra is the last byte of the sequence; testing it here keeps the loop below
        // from reading past a cut-off string.
        if (i + extra >= s.size()) throw bad();
        for (unsigned k = 1; k <= extra; ++k) {
            const unsigned c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0u) != 0x80u) throw bad();
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // The smallest code point that needs each number of extra bytes. C0 80 decodes to 0, below
        // 80h, and is refused as overlong.
        static constexpr char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) throw bad();
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

char32_t ParseCharacterField(const std::string& where, const std::string& field) {
    // A lone "U" or "u" is too short for this form and is decoded below as the character itself.
    if (field.size() > 2 && (field[0] == 'U' || field[0] == 'u') && field[1] == '+') {
        const std::string hex = field.substr(2);
        // At most six hex digits, checked beforehand, so stoul can neither overflow nor stop
        // early.
        if (hex.size() < 4 || hex.size() > 6 ||
            hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            throw DataError(where + ": bad code point " + field);
        return static_cast<char32_t>(std::stoul(hex, nullptr, 16));
    }
    const std::u32string chars = DecodeUtf8(where, field);
    if (chars.size() != 1) throw DataError(where + ": expected one character, got " + field);
    return chars[0];
}

int ParseIntField(const std::string& where, const std::string& field, int lo, int hi) {
    // Only digits pass, so signs and blanks are refused. Nine digits reach at most 999999999,
    // which fits a 32-bit int, so stoi can't throw out of range.
    if (field.empty() || field.size() > 9 ||
        field.find_first_not_of("0123456789") != std::string::npos)
        throw DataError(where + ": expected a number, got " + field);
    const int v = std::stoi(field);
    if (v < lo || v > hi)
        throw DataError(where + ": " + field + " is outside " + std::to_string(lo) + ".." +
                        std::to_string(hi));
    return v;
}

void ParseLevelHeading(const SourceLine& line, int expected, int first, int last) {
    std::string rest;
    const std::vector<std::string> head = SplitFields(line, 1, &rest);
    if (head[0] != "level") throw DataError(line.where + ": expected \"level N\"");
    // The whole rest of the line must be the number: a missing number or anything behind it fails
    // in ParseIntField. The range is checked before the order, so a number beyond last gets the
    // range message.
    const int number = ParseIntField(line.where, rest, first, last);
    if (number != expected)
        throw DataError(line.where + ": levels must be numbered " + std::to_string(first) + ", " + std::to_string(first + 1) + ", " +
                        std::to_string(first + 2) + ", ... in order");
}

}  // namespace mkdata
