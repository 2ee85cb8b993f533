// The shooting game's files; the pieces live in gen_shooting_*.cpp.
#include <string>

#include "tools/mkdata/gen_shooting.h"

namespace mkdata {

void GenerateShooting(const Sources&, Output& out) {
    AddFile(out, "T5B.DAT", ShootingSpriteBytes());
    for (int n = 1; n <= 5; ++n) AddFile(out, "T5" + std::to_string(n) + ".VOC", ShootingSampleBytes(n));
    AddFile(out, "T5.PIC", ShootingMenuPictureBytes());
    AddFile(out, "HISCORE.PIC", ShootingHiScorePictureBytes());
    AddFile(out, "Pilado4.dat", ShootingPlayBackgroundBytes());
}

}  // namespace mkdata
