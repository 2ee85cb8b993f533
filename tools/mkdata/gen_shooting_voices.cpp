// The shooting game's samples, each exactly the size the game reads, its one sound block
// ending inside the file: T51.VOC the shot (a short falling chirp), T52.VOC and T53.VOC two
// samples the game loads and never plays, T54.VOC a segment cleared (a rising three-note
// blip), T55.VOC the field wiped (a long falling sweep; also the blast game's level start).
// Square and triangle tones with a linear decay, all integer math.
#include <stdexcept>
#include <string>

#include "tools/mkdata/gen_shooting.h"
#include "tools/mkdata/voc_file.h"

namespace mkdata {

namespace {

constexpr int kSampleRate = 11111;
constexpr uint32_t kVocOverhead = kVocHeaderBytes + 4 + 2 + 1;  // block header, rate and codec, terminator

Bytes Tone(uint32_t samples, const ToneSweep& s) {
    Bytes out;
    out.reserve(samples);
    uint32_t phase = 0;  // 1/65536 of a period
    const int n = static_cast<int>(samples);
    for (int i = 0; i < n; ++i) {
        int hz;
        if (s.steps <= 1) {
            hz = s.fromHz + (s.toHz - s.fromHz) * i / n;
        } else {
            const int note = i * s.steps / n;
            hz = s.fromHz + (s.toHz - s.fromHz) * note / (s.steps - 1);
        }
        phase += static_cast<uint32_t>(hz) * 65536u / kSampleRate;
        const int p = static_cast<int>(phase & 0xFFFFu);
        int wave;  // -100..100
        if (s.triangle) wave = p < 32768 ? -100 + p * 200 / 32768 : 100 - (p - 32768) * 200 / 32768;
        else wave = p < 32768 ? 100 : -100;
        const int level = 100 * (n - i) / n;
        out.push_back(static_cast<uint8_t>(128 + wave * level / 100));
    }
    return out;
}

}  // namespace

Bytes ToneSampleBytes(uint32_t fileBytes, const ToneSweep& s) {
    Bytes file = VocFile(VocTimeConstant(kSampleRate), Tone(fileBytes - kVocOverhead, s));
    if (file.size() != fileBytes) throw std::logic_error("a tone sample is not of its size");
    return file;
}

Bytes ShootingSampleBytes(int n) {
    switch (n) {
        case 1: return ToneSampleBytes(1730, {1800, 600, 1, false});
        case 2: return ToneSampleBytes(1826, {440, 440, 1, true});
        case 3: return ToneSampleBytes(10967, {330, 660, 4, true});
        case 4: return ToneSampleBytes(5185, {660, 1320, 3, true});
        case 5: return ToneSampleBytes(8312, {1500, 150, 1, false});
        default: throw std::out_of_range("no shooting sample " + std::to_string(n));
    }
}

}  // namespace mkdata
