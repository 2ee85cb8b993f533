// FireWork through the fireworks show: loaded in each game's form, seven rockets launched and
// the show stepped over a background for a minute of its steps.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "runtime/fireworks.h"
#include "runtime/game_traits.h"
#include "sound/voice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 70000) return 0;
    fuzz::PutFile("FireWork", data, size);
    for (GameId game : {GameId::kBalloon, GameId::kShooting}) {
        fuzz::RunInGraphics("SVGA256", [&] {
            VoiceInit(TraitsOf(game).voiceWait);
            std::vector<uint8_t> background(64000, 3);
            LoadFireworks(TraitsOf(game).fireworks, true);
            for (int n = 1; n <= kRockets; ++n) LaunchRocket(n);
            SetFireworksBackground(background.data());
            for (int i = 0; i < 2400; ++i) FireworksStep();
            if (game == GameId::kShooting) FreeFireworkSample();
            else FreeFireworkBuffers();
            VoiceDone();
        }, 3 * fuzz::kTicksPerMinute);
    }
    return 0;
}
