// T31.Voc to T33.Voc, the diamond game's voice samples, spoken by espeak-ng: 1 when gems are
// cleared ("消" clear; short, as every step of a chain starts it again), 2 at a drop ("下"
// down), 3 when a level is done ("过关了" level passed).
#include "tools/mkdata/generators.h"
#include "tools/mkdata/speech.h"

namespace mkdata {

void GenerateDiamondVoices(const Sources&, Output& out) {
    AddFile(out, "T31.Voc", SpokenVoiceFile("消", 300));
    AddFile(out, "T32.Voc", SpokenVoiceFile("下"));
    AddFile(out, "T33.Voc", SpokenVoiceFile("过关了"));
}

}  // namespace mkdata
