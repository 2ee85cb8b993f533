// A level file (the build names the game's keyboard entry and its level file) through the
// game's loader in a contest game left to itself for a few minutes, and through the level
// editor's exchange and save in free play.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "programs/entries.h"

namespace {

// Title menu: item 2 (the editor); the exchange with level 50, the level chooser, a save;
// then out of the editor.
constexpr const char* kEditorKeys =
    "60 Down\n+4 Enter\n+60 e\n+3 5\n+3 0\n+40 l\n+3 Left\n+3 Enter\n+40 Right\n+3 Space\n+3 s\n+40 Esc\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 255 * 225 + 16) return 0;
    fuzz::PutFile(FUZZ_LEVEL_FILE, data, size);
    fuzz::ExpectGameEnd(fuzz::RunEntry(programs::FUZZ_GAME_ENTRY, "RACE 1 C:", "", 3 * fuzz::kTicksPerMinute), "the contest");
    fuzz::PutFile(FUZZ_LEVEL_FILE, data, size);
    fuzz::ExpectGameEnd(fuzz::RunEntry(programs::FUZZ_GAME_ENTRY, "", kEditorKeys, 900), "the editor");
    return 0;
}
