// Image blocks as the games read them: the input as the balloon game's cell patterns and
// balloon (VGA BLOCK.KID, CGA CBLOCK.KID) in contest games left to themselves, and as the quit
// question's picture B.dat shown from the title menu.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "programs/entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    fuzz::PutFile("BLOCK.KID", data, size);
    fuzz::ExpectGameEnd(fuzz::RunEntry(programs::Blokan1VMain, "RACE 1 C:", "", 600), "the VGA contest");
    fuzz::RestoreFile("BLOCK.KID");
    fuzz::PutFile("CBLOCK.KID", data, size);
    fuzz::ExpectGameEnd(fuzz::RunEntry(programs::Blokan1CMain, "RACE 1 C:", "", 600), "the CGA contest");
    fuzz::RestoreFile("CBLOCK.KID");
    fuzz::PutFile("B.dat", data, size);
    // Up from the first item wraps to quit: the question over the title screen, then "no".
    fuzz::ExpectGameEnd(fuzz::RunEntry(programs::Blokan1VMain, "", "60 Up\n+4 Enter\n+60 n\n", 300), "the quit question");
    fuzz::RestoreFile("B.dat");
    return 0;
}
