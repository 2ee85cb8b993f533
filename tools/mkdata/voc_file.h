// Creative Voice Files as the voice unit plays them: the standard 26-byte header, data blocks
// from byte 26 on, and a terminator block at the end (some loaders add no zeros behind the
// file, so the file itself must end its data).
#pragma once

#include <cstdint>

#include "tools/mkdata/mkdata.h"

namespace mkdata {

constexpr uint32_t kVocHeaderBytes = 26;
constexpr uint32_t kMaxVocFileBytes = 60000;  // well inside one heap block of the programs

// The block's time constant for a sample rate: 256 - 1000000 / hz (11111 Hz gives A6h).
constexpr uint8_t VocTimeConstant(int hz) { return static_cast<uint8_t>(256 - 1000000 / hz); }
constexpr int VocSampleRate(uint8_t timeConstant) { return 1000000 / (256 - timeConstant); }

// A whole file: header, one sound block (type 1, codec 0: 8-bit unsigned, 80h silence) holding
// the samples, terminator. Longer than kMaxVocFileBytes is an error.
Bytes VocFile(uint8_t timeConstant, const Bytes& samples);

}  // namespace mkdata
