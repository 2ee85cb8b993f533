// A session log through a replay program (the build names the program's entry and its game's
// digit): the input is slot 1's log on drive C:, replayed with no key typed. A replay ends by
// itself with exit code 0, and no 10,000-byte log keeps it running much longer than the longest
// game a contest can record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "programs/entries.h"

namespace {

// A contest's clock stops while levels change and drops seconds in animations, so its game
// lasts longer than its five minutes; a replay that runs longer than this is a fault.
constexpr uint64_t kLongestReplayTicks = 40 * fuzz::kTicksPerMinute;
constexpr size_t kLogBytes = 10000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kLogBytes + 16) return 0;
    fuzz::PutFile(std::string("T") + FUZZ_GAME_DIGIT + "1.REC", data, size);
    const fuzz::Run run = fuzz::RunEntry(programs::FUZZ_REPLAY_ENTRY, "1 C:", "", kLongestReplayTicks);
    if (run.exitCode != 0) {
        std::fprintf(stderr, "replay ended with exit code %d after %llu s of machine time\n", run.exitCode,
                     static_cast<unsigned long long>(run.endedAtNs / 1000000000ull));
        std::abort();
    }
    return 0;
}
