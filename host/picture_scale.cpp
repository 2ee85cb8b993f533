/*
 * Output rows are walked from the top and mapped to scan lines. The mapping never decreases, so
 * rows before the band are skipped and the first one past it ends the loop. Widths of 2, 3 or 4
 * screens repeat pixels directly; other widths use a column table built once per call.
 */
#include "host/picture_scale.h"

#include <cstring>
#include <vector>

namespace vpc {

namespace {

// The source index under the centre of output pixel i of n, for a source of size.
int SourceUnder(int i, int n, int size) {
    // The centre (i + 1/2) * size / n, doubled to stay in integers: row 0 of 200 over 400 lines
    // gives 400 / 400 = 1. For i below n the result stays below size.
    return static_cast<int>((2 * int64_t{i} + 1) * size / (2 * int64_t{n}));
}

// A whole multiple across (the usual window sizes): each source pixel k times, no table.
template <int k>
void RepeatRow(const uint32_t* src, uint32_t* row) {
    for (int x = 0; x < kScreenWidth; ++x) {
        const uint32_t v = src[x];
        for (int j = 0; j < k; ++j) row[k * x + j] = v;
    }
}

}  // namespace

RowSpan ScalePicture(const Frame& frame, uint32_t* out, int pitchBytes, int w, int h, int firstLine, int lastLine) {
    RowSpan span;
    if (w <= 0 || h <= 0 || firstLine > lastLine) return span;
    std::vector<int> column;
    if (w != 2 * kScreenWidth && w != 3 * kScreenWidth && w != 4 * kScreenWidth) {
        column.resize(static_cast<size_t>(w));
        for (int x = 0; x < w; ++x) column[static_cast<size_t>(x)] = SourceUnder(x, w, kScreenWidth);
    }
    auto* bytes = reinterpret_cast<uint8_t*>(out);
    const size_t rowBytes = static_cast<size_t>(w) * sizeof(uint32_t);
    int previous = -1;
    // h means no row drawn yet; it is turned into the empty span at the end.
    span.first = h;
    for (int y = 0; y < h; ++y) {
        const int line = SourceUnder(y, h, kScanLines);
        if (line < firstLine) continue;
        if (line > lastLine) break;
        if (span.first == h) span.first = y;
        span.last = y;
        uint8_t* row = bytes + static_cast<size_t>(y) * static_cast<size_t>(pitchBytes);
        // The row above was written in this call, because previous is set only when a row is
        // drawn.
        if (line == previous) {
            std::memcpy(row, row - pitchBytes, rowBytes);
            continue;
        }
        previous = line;
        const uint32_t* src = frame.data() + static_cast<size_t>(line) * kScreenWidth;
        auto* pixels = reinterpret_cast<uint32_t*>(row);
        if (w == 2 * kScreenWidth) RepeatRow<2>(src, pixels);
        else if (w == 3 * kScreenWidth) RepeatRow<3>(src, pixels);
        else if (w == 4 * kScreenWidth) RepeatRow<4>(src, pixels);
        else for (int x = 0; x < w; ++x) pixels[x] = src[column[static_cast<size_t>(x)]];
    }
    if (span.first == h) span = RowSpan{};
    return span;
}

}  // namespace vpc
