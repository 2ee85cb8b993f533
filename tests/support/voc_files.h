// The generated voice samples as the voice unit walks them: the header's data offset, then
// blocks of a type byte and a 24-bit length, up to the terminator block (type 0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "tests/support/host_files.h"

namespace vpc::test {

inline uint32_t LittleEndianAt(const Bytes& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v * 256 + b.at(at + static_cast<size_t>(i));
    return v;
}

// The offset of the terminator block; 0 when the data does not start at byte 26, and
// SIZE_MAX when a block runs past the end of the file.
inline size_t VocTerminatorAt(const Bytes& voc) {
    constexpr size_t kNone = std::numeric_limits<size_t>::max();
    if (voc.size() < 27 || LittleEndianAt(voc, 20, 2) != 26) return 0;
    size_t at = 26;
    while (voc[at] != 0) {
        at += 4 + LittleEndianAt(voc, at + 1, 3);
        if (at >= voc.size()) return kNone;
    }
    return at;
}

}  // namespace vpc::test
