// The encoder of the menu's LZSS form. A reference names a ring position; byte j of the data
// sits at ring position (4078 + j) mod 4096, so a match d bytes back is position
// (4078 + j - d) mod 4096. Matches reach at most 4095 bytes back, so the ring still holds them,
// and may overlap the bytes they produce, which the decoder repeats.
#include <algorithm>
#include <array>
#include <vector>

#include "tools/mkdata/gen_menu.h"

namespace mkdata {

namespace {

constexpr size_t kRing = 4096;
constexpr size_t kStart = kRing - 18;
constexpr size_t kMinMatch = 3;
constexpr size_t kMaxMatch = 18;
constexpr size_t kMaxDistance = kRing - 1;
constexpr size_t kHashSize = 1 << 14;
constexpr int kChainDepth = 512;
constexpr size_t kNone = static_cast<size_t>(-1);

size_t Hash(const Bytes& in, size_t at) {
    return ((static_cast<size_t>(in[at]) << 8) ^ (static_cast<size_t>(in[at + 1]) << 4) ^ in[at + 2]) % kHashSize;
}

}  // namespace

Bytes LzssEncode(const Bytes& input) {
    const size_t n = input.size();
    std::vector<size_t> head(kHashSize, kNone), previous(n, kNone);
    const auto insert = [&](size_t at) {
        if (at + kMinMatch > n) return;
        const size_t h = Hash(input, at);
        previous[at] = head[h];
        head[h] = at;
    };

    Bytes out;
    size_t flagAt = 0;
    int flagBit = 8;
    size_t j = 0;
    while (j < n) {
        if (flagBit == 8) {
            flagAt = out.size();
            out.push_back(0);
            flagBit = 0;
        }
        size_t bestLength = 0, bestFrom = 0;
        if (j + kMinMatch <= n) {
            const size_t limit = std::min(kMaxMatch, n - j);
            int depth = 0;
            for (size_t c = head[Hash(input, j)]; c != kNone && j - c <= kMaxDistance && depth < kChainDepth;
                 c = previous[c], ++depth) {
                size_t length = 0;
                while (length < limit && input[c + length] == input[j + length]) ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestFrom = c;
                    if (length == limit) break;
                }
            }
        }
        if (bestLength >= kMinMatch) {
            const size_t position = (kStart + bestFrom) % kRing;  // = (4078 + j - d) mod 4096
            out.push_back(static_cast<uint8_t>(position & 0xFF));
            out.push_back(static_cast<uint8_t>(((position >> 8) << 4) | (bestLength - kMinMatch)));
            for (size_t k = 0; k < bestLength; ++k) insert(j + k);
            j += bestLength;
        } else {
            out[flagAt] = static_cast<uint8_t>(out[flagAt] | (1u << flagBit));
            out.push_back(input[j]);
            insert(j);
            ++j;
        }
        ++flagBit;
    }
    return out;
}

}  // namespace mkdata
