/*
 * Unpacks a stream of literal bytes and back references into a ring of recent output, with a flag
 * byte ahead of up to eight items, read lowest bit first.
 */
#include "menu/lzss.h"

#include <array>

uint32_t LzssDecode(uint16_t length, const uint8_t* source, uint8_t* destination) {
    std::array<uint8_t, kLzssRingSize> ring;
    for (uint32_t i = 0; i < kLzssRingSize; ++i) ring[i] = i < kLzssStartPosition ? 0x20 : 0x00;
    uint32_t r = kLzssStartPosition;
    uint32_t in = 0, out = 0;
    const auto emit = [&](uint8_t c) {
        // Bytes past the limit are dropped but still enter the ring, so later references stay in
        // step.
        if (out < kLzssOutputLimit) destination[out++] = c;
        ring[r] = c;
        r = (r + 1) % kLzssRingSize;
    };
    uint8_t flags = 0;
    int flagsLeft = 0;
    while (in < length) {
        if (flagsLeft == 0) {
            flags = source[in++];
            flagsLeft = 8;
            continue;  // the next byte is checked against the length again
        }
        const bool literal = (flags & 1) != 0;
        flags = static_cast<uint8_t>(flags >> 1);
        --flagsLeft;
        if (literal) {
            emit(source[in++]);
            continue;
        }
        const uint8_t b1 = source[in++];
        if (in >= length) break;  // the reference lost its second byte
        const uint8_t b2 = source[in++];
        // For example, b1 = 34h and b2 = 12h give position 134h and a count of 2 + kLzssThreshold
        // + 1.
        const uint32_t position = b1 + 256u * (b2 >> 4);
        const uint32_t count = (b2 & 0x0Fu) + kLzssThreshold + 1;
        for (uint32_t k = 0; k < count; ++k) emit(ring[(position + k) % kLzssRingSize]);
    }
    return out;
}
