// A song through the music unit and its driver: played (looped when the first byte is odd) for
// twenty seconds of machine time, then stopped. The song's bytes follow the first one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/rtl.h"
#include "sound/music_unit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 40000) return 0;
    const bool loop = (data[0] & 1) != 0;
    const std::vector<uint8_t> song(data + 1, data + size);
    fuzz::RunInGraphics("SVGA256", [&] {
        if (!MusicInit()) return;
        MusicPlay(song.data(), static_cast<uint32_t>(song.size()), loop);
        for (int i = 0; i < 40 && !MusicFinished(); ++i) vpc::Delay(500);
        MusicStop();
        MusicDone();
    }, fuzz::kTicksPerMinute);
    return 0;
}
