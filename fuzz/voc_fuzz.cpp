// Voice files: their blocks through the decoder, and the whole file played through the voice
// unit and its driver until it ends (at most a minute of machine time).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/rtl.h"
#include "platform/voc_blocks.h"
#include "sound/voice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxVoiceFileBytes) return 0;
    const auto segments = vpc::DecodeVocBlocks(data, size);
    size_t samples = 0;
    for (const auto& s : segments) samples += s.samples.size();
    (void)samples;
    fuzz::PutFile("FUZZ.VOC", data, size);
    fuzz::RunInGraphics("SVGA256", [&] {
        if (!VoiceInit(VoiceWaitForm::kWaitThroughInt90)) return;
        VoiceSample sample = LoadVoiceSample("FUZZ.VOC");
        VoicePlay(sample);
        for (int i = 0; i < 600 && VoiceStatusWord() != 0; ++i) vpc::Delay(100);
        VoiceStop();
        FreeVoiceSample(sample);
        VoiceDone();
    }, 2 * fuzz::kTicksPerMinute);
    return 0;
}
