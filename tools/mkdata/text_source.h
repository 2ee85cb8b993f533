// Helpers for the text sources in data/: lines, fields and UTF-8.
#pragma once

#include <string>
#include <vector>

namespace mkdata {

struct SourceLine {
    std::string where;  // "file:line", for messages
    std::string text;   // trimmed, never empty, never a comment
};

// The meaningful lines of a source: blank lines and lines whose first non-blank character is
// '#' are skipped; the rest are trimmed of surrounding white space.
std::vector<SourceLine> MeaningfulLines(const std::string& sourceName, const std::string& text);

// Splits off the first `count` white-space separated fields; `rest` receives what follows them,
// trimmed (may be empty). Fewer fields than `count` is an error naming the line.
std::vector<std::string> SplitFields(const SourceLine& line, size_t count, std::string* rest);

// Decodes UTF-8 strictly (no overlong forms, no surrogates); bad input is an error.
std::u32string DecodeUtf8(const std::string& where, const std::string& s);

// A character field: either exactly one UTF-8 character or U+XXXX.
char32_t ParseCharacterField(const std::string& where, const std::string& field);

int ParseIntField(const std::string& where, const std::string& field, int lo, int hi);
// The heading "level N" of a level in the level sources, whose levels are numbered in order
// from `first`: N must be `expected` and at most `last`.
void ParseLevelHeading(const SourceLine& line, int expected, int first, int last);

}  // namespace mkdata
