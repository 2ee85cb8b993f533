// VOC data blocks to PCM runs. The ADPCM codecs are reconstructed in our own simple way: each
// code is a sign and a magnitude, the step doubles after large codes and halves after zero
// codes; the sample count and so the duration are exact, the waveform is close, not bit-exact.
#include "platform/voc_blocks.h"

#include <algorithm>

namespace vpc {

namespace {

constexpr uint8_t kSilence = 0x80;
constexpr uint64_t kNsPerSecond = 1'000'000'000;

enum class Codec : uint8_t { Pcm8 = 0, Adpcm4 = 1, Adpcm26 = 2, Adpcm2 = 3 };

// Decoder state carried from a sound block into its continuation blocks.
struct AdpcmState {
    int sample = kSilence;
    int step = 0;  // extra left shift of the magnitude, 0..3
};

// One code of `bits` bits (sign in the top bit). shift scales the smaller codes up so that
// their range is near that of the 4-bit codec.
uint8_t AdpcmDecode(AdpcmState& st, unsigned code, unsigned bits, int shift) {
    const unsigned signBit = 1u << (bits - 1);
    const int magnitude = static_cast<int>(code & (signBit - 1));
    const int diff = magnitude << (st.step + shift);
    st.sample = std::clamp(st.sample + ((code & signBit) ? -diff : diff), 0, 255);
    const int maxMagnitude = static_cast<int>(signBit - 1);
    const int bigCode = maxMagnitude >= 4 ? maxMagnitude - 2 : maxMagnitude;
    if (magnitude >= bigCode && magnitude > 0 && st.step < 3) {
        ++st.step;
    } else if (magnitude == 0 && st.step > 0) {
        --st.step;
    }
    return static_cast<uint8_t>(st.sample);
}

void DecodeAdpcmByte(AdpcmState& st, Codec codec, uint8_t byte, std::vector<uint8_t>& out) {
    switch (codec) {
        case Codec::Adpcm4:
            out.push_back(AdpcmDecode(st, byte >> 4, 4, 0));
            out.push_back(AdpcmDecode(st, byte & 0x0Fu, 4, 0));
            break;
        case Codec::Adpcm26:
            // two 3-bit codes, then a 2-bit one that stands for the top of a 3-bit code
            out.push_back(AdpcmDecode(st, byte >> 5, 3, 1));
            out.push_back(AdpcmDecode(st, (byte >> 2) & 0x07u, 3, 1));
            out.push_back(AdpcmDecode(st, (byte & 0x03u) << 1, 3, 1));
            break;
        case Codec::Adpcm2:
            for (int s = 6; s >= 0; s -= 2) {
                out.push_back(AdpcmDecode(st, (byte >> s) & 0x03u, 2, 2));
            }
            break;
        case Codec::Pcm8:
            out.push_back(byte);
            break;
    }
}

struct Decoder {
    std::vector<PcmSegment> segments;
    size_t total = 0;
    bool haveFormat = false;  // a sound block has set rate and codec for continuations
    uint32_t rate = 0;
    Codec codec = Codec::Pcm8;
    AdpcmState adpcm;

    bool Full() const { return total >= kMaxVoiceSamples; }

    void Add(PcmSegment&& seg) {
        if (seg.samples.size() > kMaxVoiceSamples - total) {
            seg.samples.resize(kMaxVoiceSamples - total);
        }
        if (seg.samples.empty()) return;
        total += seg.samples.size();
        segments.push_back(std::move(seg));
    }

    // Sound bytes in the current codec; a type 1 block's ADPCM data begins with a reference
    // byte that is itself the first sample.
    void Sound(const uint8_t* p, size_t n, bool withReference) {
        PcmSegment seg;
        seg.rateHz = rate;
        const size_t room = kMaxVoiceSamples - total;
        if (codec == Codec::Pcm8) {
            seg.samples.assign(p, p + std::min(n, room));
        } else {
            size_t i = 0;
            if (withReference && n > 0) {
                adpcm = AdpcmState{p[0], 0};
                seg.samples.push_back(p[0]);
                i = 1;
            }
            for (; i < n && seg.samples.size() < room; ++i) {
                DecodeAdpcmByte(adpcm, codec, p[i], seg.samples);
            }
        }
        Add(std::move(seg));
    }

    void Silence(size_t count, uint32_t silenceRate) {
        PcmSegment seg;
        seg.rateHz = silenceRate;
        seg.samples.assign(std::min(count, kMaxVoiceSamples - total), kSilence);
        Add(std::move(seg));
    }
};

}  // namespace

uint32_t VocRateHz(uint8_t timeConstant) {
    return 1000000u / (256u - timeConstant);
}

std::vector<PcmSegment> DecodeVocBlocks(const uint8_t* data, size_t len) {
    Decoder d;
    if (data == nullptr) return {};
    size_t pos = 0;
    while (pos < len && !d.Full()) {
        const uint8_t type = data[pos];
        if (type == 0 || len - pos < 4) break;
        const size_t blockLen = data[pos + 1] | (size_t{data[pos + 2]} << 8) |
                                (size_t{data[pos + 3]} << 16);
        const size_t body = pos + 4;
        const size_t available = std::min(blockLen, len - body);
        const uint8_t* p = data + body;
        bool stop = available < blockLen;  // cut off by the end of the buffer
        switch (type) {
            case 1:  // sound data: time constant, codec, samples
                if (available < 2 || p[1] > 3) {
                    stop = true;
                    break;
                }
                d.rate = VocRateHz(p[0]);
                d.codec = static_cast<Codec>(p[1]);
                d.haveFormat = true;
                d.Sound(p + 2, available - 2, true);
                break;
            case 2:  // continuation in the format of the last sound block
                if (!d.haveFormat) {
                    stop = true;
                    break;
                }
                d.Sound(p, available, false);
                break;
            case 3:  // silence: length - 1 (16 bits), time constant
                if (available < 3) {
                    stop = true;
                    break;
                }
                d.Silence((size_t{p[0]} | (size_t{p[1]} << 8)) + 1, VocRateHz(p[2]));
                break;
            case 4: case 5: case 8:  // marker, text, extended format: nothing to hear
                break;
            default:  // repeats and unknown blocks end the data
                stop = true;
                break;
        }
        if (stop) break;
        pos = body + blockLen;
    }
    return std::move(d.segments);
}

uint64_t PcmDurationNs(const std::vector<PcmSegment>& segments) {
    uint64_t ns = 0;
    for (const PcmSegment& seg : segments) {
        if (seg.rateHz == 0) continue;
        ns += (seg.samples.size() * kNsPerSecond + seg.rateHz - 1) / seg.rateHz;
    }
    return ns;
}

}  // namespace vpc
