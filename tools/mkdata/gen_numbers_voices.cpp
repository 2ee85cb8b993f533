// T21.Voc to T24.Voc, the numbers game's voice samples, spoken in Mandarin by espeak-ng when
// the data is built: 1 at a level's start ("開始" start), 2 at a drop ("下" down), 3 at a
// removed equation ("對" right), 4 at a won level ("過關" level passed). Samples 1 and 4 hold
// the game while they play, so they stay short.
#include "tools/mkdata/generators.h"
#include "tools/mkdata/speech.h"

namespace mkdata {

namespace {

constexpr uint32_t kHoldingSampleLimit = 11111 * 3 / 2;  // a second and a half

struct Line {
    const char* file;
    const char* text;  // simplified characters, as espeak-ng's Mandarin voice reads them
    bool holdsTheGame;
};
constexpr Line kLines[] = {
    {"T21.Voc", "开始", true},
    {"T22.Voc", "下", false},
    {"T23.Voc", "对", false},
    {"T24.Voc", "过关", true},
};

}  // namespace

void GenerateNumbersVoices(const Sources&, Output& out) {
    for (const Line& line : kLines) {
        Bytes voc = SpokenVoiceFile(line.text);
        if (line.holdsTheGame && voc.size() > 32 + kHoldingSampleLimit)
            throw DataError(std::string(line.file) + " must be under a second and a half");
        AddFile(out, line.file, std::move(voc));
    }
}

}  // namespace mkdata
