#include "host/picture_scale.h"

#include <cstring>
#include <vector>

namespace vpc {

namespace {

// The source index under the centre of output pixel i of n, for a source of size.
int SourceUnder(int i, int n, int size) {
    return static_cast<int>((2 * int64_t{i} + 1) * size / (2 * int64_t{n}));
}

}  // namespace

void ScalePicture(const Frame& frame, uint32_t* out, int pitchBytes, int w, int h) {
    if (w <= 0 || h <= 0) return;
    std::vector<int> column(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) column[static_cast<size_t>(x)] = SourceUnder(x, w, kScreenWidth);
    auto* bytes = reinterpret_cast<uint8_t*>(out);
    const size_t rowBytes = static_cast<size_t>(w) * sizeof(uint32_t);
    int previous = -1;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(bytes + static_cast<size_t>(y) * static_cast<size_t>(pitchBytes));
        const int line = SourceUnder(y, h, kScanLines);
        if (line == previous) {
            std::memcpy(row, bytes + static_cast<size_t>(y - 1) * static_cast<size_t>(pitchBytes), rowBytes);
            continue;
        }
        const uint32_t* src = frame.data() + static_cast<size_t>(line) * kScreenWidth;
        for (int x = 0; x < w; ++x) row[x] = src[column[static_cast<size_t>(x)]];
        previous = line;
    }
}

}  // namespace vpc
