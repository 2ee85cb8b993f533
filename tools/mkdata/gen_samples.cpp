// The explosion samples of the fireworks: Explo.Voc (balloon, numbers and diamond games) and
// T44.VOC (blast and shooting games). Each is filtered noise with a fast attack and a decay: a
// bright crack whose high end dies first, leaving a rumble. All integer math on a fixed random
// sequence, so every build gives the same files.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tools/mkdata/fireworks_data.h"
#include "tools/mkdata/generators.h"
#include "tools/mkdata/voc_file.h"

namespace mkdata {

namespace {

constexpr int kSampleRate = 11111;       // time constant A6h
constexpr int kEnvelopeOne = 1 << 24;    // envelope in 1/2^24
constexpr int kFilterOne = 256;          // filter coefficients in 1/256
constexpr int kPeak = 118;               // loudest sample, away from the 8-bit ends
constexpr int kSilence = 128;
constexpr int kCrackleLevel = 14000;     // on the noise's scale, at the start of the crackling

struct ExplosionVoice {
    uint32_t seed;
    int samples;          // length at kSampleRate
    int attackSamples;    // linear rise to full level
    int decaySamples;     // the level falls by 1/e in this time
    int firstCutoff;      // low-pass coefficient at the start (bright crack) ...
    int lastCutoff;       // ... falling towards this one (dull rumble)
    int cutoffSamples;    // how fast it falls
    int cracklesFrom;     // sample from which crackling sparks are heard (= samples: none)
};

constexpr ExplosionVoice kExplo = {0x1F3A5C77u, 9000, 22, 1900, 210, 10, 260, 9000};
constexpr ExplosionVoice kBoom = {0x6B0D2E91u, 14500, 40, 3000, 150, 6, 700, 3000};

constexpr int kMakeUpOne = 64;  // make-up gain in 1/64

int IntSqrt(int n) {
    int r = 0;
    while ((r + 1) * (r + 1) <= n) ++r;
    return r;
}

struct Noise {
    uint32_t state;
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int Sample() { return static_cast<int>(Next() >> 16) - 32768; }  // -32768..32767
};

// A short burst of unfiltered noise: one spark crackling after the boom.
struct Crackle {
    int left = 0;
    int length = 0;
    int level = 0;  // peak amplitude, like the noise's
};

std::vector<int> Synthesise(const ExplosionVoice& v) {
    Noise noise{v.seed};
    Noise sparks{v.seed ^ 0xA5A5A5A5u};
    Crackle crackle;
    std::vector<int> out(static_cast<size_t>(v.samples));
    int64_t envelope = 0;
    int pole1 = 0, pole2 = 0;
    for (int i = 0; i < v.samples; ++i) {
        if (i < v.attackSamples) envelope = int64_t{kEnvelopeOne} * (i + 1) / v.attackSamples;
        else envelope -= envelope / v.decaySamples;

        const int cutoff = v.lastCutoff + (v.firstCutoff - v.lastCutoff) * v.cutoffSamples / (v.cutoffSamples + i);
        const int x = noise.Sample();
        pole1 += (x - pole1) * cutoff / kFilterOne;
        pole2 += (pole1 - pole2) * cutoff / kFilterOne;
        // a lower cutoff passes less of the noise: make that up, so the rumble stays heard
        const int64_t makeUp = IntSqrt(kFilterOne * kMakeUpOne * kMakeUpOne / cutoff);
        int64_t value = int64_t{pole2} * makeUp / kMakeUpOne * envelope / kEnvelopeOne;

        if (i >= v.cracklesFrom) {
            if (crackle.left == 0 && sparks.Next() % 900 == 0) {
                crackle.length = 24 + static_cast<int>(sparks.Next() % 40);
                crackle.left = crackle.length;
                crackle.level = kCrackleLevel * (v.samples - i) / v.samples;  // dying away
            }
            if (crackle.left > 0) {
                value += int64_t{sparks.Sample()} * crackle.level / 32768 * crackle.left / crackle.length;
                --crackle.left;
            }
        }
        out[static_cast<size_t>(i)] = static_cast<int>(value);
    }
    return out;
}

// 8-bit unsigned samples with the loudest one at kPeak from silence.
Bytes ToUnsigned8(const std::vector<int>& values) {
    int64_t peak = 1;
    for (int v : values) peak = std::max<int64_t>(peak, std::abs(v));
    Bytes b;
    b.reserve(values.size());
    for (int v : values) b.push_back(static_cast<uint8_t>(kSilence + v * kPeak / peak));
    return b;
}

Bytes ExplosionFile(const ExplosionVoice& v) {
    return VocFile(VocTimeConstant(kSampleRate), ToUnsigned8(Synthesise(v)));
}

}  // namespace

Bytes ExplosionSampleBytes() { return ExplosionFile(kExplo); }
Bytes FireworkBoomBytes() { return ExplosionFile(kBoom); }

void GenerateExplosionSamples(const Sources&, Output& out) {
    AddFile(out, "Explo.Voc", ExplosionSampleBytes());
    AddFile(out, "T44.VOC", FireworkBoomBytes());
}

}  // namespace mkdata
