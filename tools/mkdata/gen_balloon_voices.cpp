// T11.Voc to T14.Voc, the balloon game's voice samples, spoken in Mandarin by espeak-ng when
// the data is built: 1 at a level's start ("開始" start), 2 at a drop ("下" down), 3 at a
// cleared row ("好" good), 4 at a won level ("過關了" level passed).
#include "tools/mkdata/generators.h"
#include "tools/mkdata/speech.h"

namespace mkdata {

namespace {

struct Line {
    const char* file;
    const char* text;  // simplified characters, as espeak-ng's Mandarin voice reads them
};
constexpr Line kLines[] = {
    {"T11.Voc", "开始"},
    {"T12.Voc", "下"},
    {"T13.Voc", "好"},
    {"T14.Voc", "过关了"},
};

}  // namespace

void GenerateBalloonVoices(const Sources&, Output& out) {
    for (const Line& line : kLines) AddFile(out, line.file, SpokenVoiceFile(line.text));
}

}  // namespace mkdata
