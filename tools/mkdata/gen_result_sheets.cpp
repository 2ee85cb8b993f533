// The six contest result sheets T1.REC..T6.REC, one per player slot: five 32-bit scores, one
// per game, all 0 until a contest game stores its score.
#include <string>

#include "tools/mkdata/generators.h"

namespace mkdata {

void GenerateResultSheets(const Sources&, Output& out) {
    constexpr int kSlots = 6, kGames = 5;
    for (int slot = 1; slot <= kSlots; ++slot) {
        Bytes sheet;
        for (int g = 0; g < kGames; ++g) PutU32(sheet, 0);
        // appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "T" + std::string at -O3
        std::string name = "T";
        name += std::to_string(slot);
        name += ".REC";
        AddFile(out, name, sheet);
    }
}

}  // namespace mkdata
