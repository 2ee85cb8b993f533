// The shooting game's data (the blast game shares HISCORE.PIC, Pilado4.dat and T55.VOC): the
// sprites T5B.DAT, the samples T51.VOC..T55.VOC and the pictures T5.PIC, HISCORE.PIC and
// Pilado4.dat, all shown under the menu's palette pilado4.plt.
#pragma once

#include "tools/mkdata/generators.h"

namespace mkdata {

Bytes ShootingSpriteBytes();          // T5B.DAT (gen_shooting_blocks.cpp)
Bytes ShootingSampleBytes(int n);     // T5<n>.VOC, n 1..5 (gen_shooting_voices.cpp)
Bytes ShootingMenuPictureBytes();     // T5.PIC (gen_shooting_pictures.cpp)
Bytes ShootingHiScorePictureBytes();  // HISCORE.PIC
Bytes ShootingPlayBackgroundBytes();  // Pilado4.dat

}  // namespace mkdata
