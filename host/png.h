// PNG files for screenshots and tests: 8-bit RGB out, the common 8-bit layouts in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vpc {

// Writes w x h pixels given as 0xRRGGBB (the top byte is ignored), row by row from the top, as
// an 8-bit RGB PNG. The same pixels always give the same file.
bool WritePng(const std::string& path, int w, int h, const uint32_t* rgb);

// Reads a non-interlaced PNG: RGB or RGBA at 8 bits, grey or palette at 1, 2, 4 or 8 bits
// (as converters write them), grey with alpha at 8 bits. Alpha is dropped. Returns false, and
// leaves the outputs unspecified, for anything else or a damaged file.
bool ReadPng(const std::string& path, int& w, int& h, std::vector<uint32_t>& rgb);

}  // namespace vpc
