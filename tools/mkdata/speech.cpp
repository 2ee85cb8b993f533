// Voice samples spoken in Mandarin by espeak-ng when the data is built: the speech is taken
// from espeak-ng's WAV output (16-bit mono), trimmed of its silence, resampled to 11111 Hz and
// stored as 8-bit unsigned samples in a Creative Voice File. Without espeak-ng the build stops:
// the package never ships silent samples by accident.
#include "tools/mkdata/speech.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "tools/mkdata/voc_file.h"

namespace mkdata {

namespace {

constexpr int kRate = 11111;  // time constant A6h
constexpr int kSilenceThreshold = 600;  // on the 16-bit scale

struct Wav {
    int rate = 0;
    std::vector<int> samples;  // 16-bit signed
};

uint32_t Le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

Wav ParseWav(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        throw DataError("espeak-ng gave no WAV file");
    Wav w;
    int bits = 0, channels = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        uint32_t size = Le(b, at + 4, 4);
        const size_t body = at + 8;
        if (id == "fmt " && size >= 16) {
            channels = static_cast<int>(Le(b, body + 2, 2));
            w.rate = static_cast<int>(Le(b, body + 4, 4));
            bits = static_cast<int>(Le(b, body + 14, 2));
        } else if (id == "data") {
            if (size > b.size() - body) size = static_cast<uint32_t>(b.size() - body);  // streamed length
            for (size_t i = 0; i + 1 < size; i += 2)
                w.samples.push_back(static_cast<int16_t>(static_cast<uint16_t>(Le(b, body + i, 2))));
        }
        at = body + size + (size & 1);
    }
    if (bits != 16 || channels != 1 || w.rate <= 0) throw DataError("espeak-ng's WAV is not 16-bit mono");
    return w;
}

std::string Speak(const char* text, int wordsPerMinute) {
    char path[] = "/tmp/mkdata-voice-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) throw DataError("no temporary file for espeak-ng");
    close(fd);
    const std::string command = std::string("espeak-ng -v cmn -s ") + std::to_string(wordsPerMinute) + " -w '" + path + "' '" + text + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path);
    if (status != 0 || bytes.empty())
        throw DataError("espeak-ng could not speak the voice samples; install the Debian package espeak-ng");
    return bytes;
}

Bytes ToVocSamples(const Wav& w) {
    size_t first = 0, last = w.samples.size();
    while (first < last && std::abs(w.samples[first]) < kSilenceThreshold) ++first;
    while (last > first && std::abs(w.samples[last - 1]) < kSilenceThreshold) --last;
    if (first == last) throw DataError("espeak-ng's speech is silent");
    // A little breath either side, then linear resampling in integer steps.
    const size_t pad = static_cast<size_t>(w.rate / 50);
    first = first > pad ? first - pad : 0;
    last = last + pad < w.samples.size() ? last + pad : w.samples.size();
    Bytes out;
    const uint64_t count = (last - first) * static_cast<uint64_t>(kRate) / static_cast<uint64_t>(w.rate);
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t pos = i * static_cast<uint64_t>(w.rate);  // in 1/kRate sample units
        const size_t k = first + static_cast<size_t>(pos / kRate);
        const int frac = static_cast<int>(pos % kRate);
        const int a = w.samples[k], b = k + 1 < last ? w.samples[k + 1] : a;
        const int v = a + (b - a) * frac / kRate;
        int u = 128 + v / 256;
        u = u < 1 ? 1 : (u > 255 ? 255 : u);
        out.push_back(static_cast<uint8_t>(u));
    }
    return out;
}

}  // namespace

Bytes SpokenVoiceFile(const char* text, int wordsPerMinute) {
    return VocFile(VocTimeConstant(kRate), ToVocSamples(ParseWav(Speak(text, wordsPerMinute))));
}

}  // namespace mkdata
