// Decoding of the data blocks of a Creative Voice File (what follows its 26-byte header) into
// runs of 8-bit unsigned PCM, for the voice driver. Never reads past the given length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio_events.h"

namespace vpc {

// Upper bound on decoded samples of one output call: silence blocks are 7 bytes for up to
// 65536 samples each, so a garbage buffer could otherwise ask for gigabytes.
constexpr size_t kMaxVoiceSamples = size_t{1} << 24;

// Sample rate of a block's time constant: 1000000 / (256 - tc).
uint32_t VocRateHz(uint8_t timeConstant);

// Blocks: 0 end; 1 sound data (codec 0 8-bit PCM, 1/2/3 4-, 2.6- and 2-bit ADPCM); 2 more
// sound data in the format of the last type 1 block; 3 silence; 4 marker, 5 text and 8
// extended format are skipped; 6/7 (repeat) and unknown types end the data, as does a block
// header cut off by the end of the buffer. A data block cut off by the end plays its samples
// up to there. Empty runs are left out.
std::vector<PcmSegment> DecodeVocBlocks(const uint8_t* data, size_t len);

// Machine time the segments take to play (each rounded up to whole ns).
uint64_t PcmDurationNs(const std::vector<PcmSegment>& segments);

}  // namespace vpc
