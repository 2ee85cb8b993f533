/*
 * Builds a complete voice file in memory: header, one sound block, terminator. The parts are
 * appended in file order and nothing is patched afterwards, so the block length is worked out
 * before its samples go in. The size limit is tested on the finished file, header and terminator
 * included.
 */
#include "tools/mkdata/voc_file.h"

#include <cstring>
#include <string>

namespace mkdata {

namespace {

constexpr char kSignature[] = "Creative Voice File\x1A";  // 20 bytes
constexpr unsigned kVersion = 0x010A;
constexpr uint8_t kSoundBlock = 1;
constexpr uint8_t kTerminatorBlock = 0;
constexpr uint8_t kCodec8BitUnsigned = 0;

}  // namespace

Bytes VocFile(uint8_t timeConstant, const Bytes& samples) {
    Bytes b(kSignature, kSignature + std::strlen(kSignature));
    PutU16(b, kVocHeaderBytes);
    PutU16(b, kVersion);
    // For version 010Ah: FEF5h + 1234h = 11129h, cut to 1129h.
    PutU16(b, (~kVersion + 0x1234u) & 0xFFFFu);

    const uint32_t blockLength = 2 + static_cast<uint32_t>(samples.size());  // time constant, codec, samples
    PutU8(b, kSoundBlock);
    PutU8(b, blockLength);  // 24 bits
    PutU8(b, blockLength >> 8);
    PutU8(b, blockLength >> 16);
    PutU8(b, timeConstant);
    PutU8(b, kCodec8BitUnsigned);
    b.insert(b.end(), samples.begin(), samples.end());
    PutU8(b, kTerminatorBlock);
    if (b.size() > kMaxVocFileBytes)
        throw DataError("voice file of " + std::to_string(b.size()) + " bytes, at most " +
                        std::to_string(kMaxVocFileBytes));
    return b;
}

}  // namespace mkdata
