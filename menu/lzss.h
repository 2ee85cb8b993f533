// The decoder of the menu's compressed picture: LZSS over a 4096-byte ring, match lengths 3 to
// 18. The stream has no header and no end marker; the caller says how many input bytes to use.
//
// Stream: a flag byte, its bits taken least significant first, then per bit either one literal
// byte (bit 1) or a two-byte reference (bit 0): b1 is the low 8 bits of a ring position, the
// high nibble of b2 its top 4 bits, and the low nibble of b2 the length minus 3. The ring starts
// as 4078 spaces and 18 zeros with the write position at 4078.
#pragma once

#include <cstdint>

#include "platform/screen.h"

constexpr uint32_t kLzssRingSize = 4096;
constexpr uint32_t kLzssMaxMatch = 18;
constexpr uint32_t kLzssThreshold = 2;                              // longest length not coded
constexpr uint32_t kLzssStartPosition = kLzssRingSize - kLzssMaxMatch;  // 4078
constexpr uint32_t kLzssOutputLimit = vpc::kScreenBytes;             // one screen

// Decodes `length` input bytes into destination, which must hold kLzssOutputLimit bytes;
// output beyond that is dropped. A reference cut off after its first byte produces nothing.
// Returns the number of bytes written.
uint32_t LzssDecode(uint16_t length, const uint8_t* source, uint8_t* destination);
