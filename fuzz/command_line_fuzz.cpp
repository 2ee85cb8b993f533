// Command lines as a game program reads them: parsed as a contest line and as a replay line;
// only a slot 1-6 and a drive of one letter and a colon may name the session log.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "runtime/game_command_line.h"

namespace {

bool GoodLine(const GameCommandLine& line) {
    return line.slot.size() == 1 && line.slot[0] >= '1' && line.slot[0] <= '6' && line.drive.size() == 2 &&
           std::isalpha(static_cast<unsigned char>(line.drive[0])) && line.drive[1] == ':';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 126) return 0;
    std::string tail(reinterpret_cast<const char*>(data), size);
    for (char& c : tail)
        if (c == '\0' || c == '\r' || c == '\n') c = ' ';
    fuzz::RunInGraphics("SVGA256", [&] {
        const GameCommandLine contest = ParseContestLine();
        if (contest.contest && !GoodLine(contest)) std::abort();
        if (contest.contest && SessionLogName(contest, GameId::kBalloon).size() != 9) std::abort();
        const auto replay = ParseReplayLine();
        if (replay && !GoodLine(*replay)) std::abort();
    }, 10, tail);
    return 0;
}
