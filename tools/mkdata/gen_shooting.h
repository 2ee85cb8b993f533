// The shooting game's data (the blast game shares HISCORE.PIC, Pilado4.dat and T55.VOC): the
// sprites T5B.DAT, the samples T51.VOC..T55.VOC and the pictures T5.PIC, HISCORE.PIC and
// Pilado4.dat, all shown under the menu's palette pilado4.plt.
#pragma once

#include <cstdint>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/generators.h"

namespace mkdata {

// A tone with a linear decay for the wordless samples (the blast game's too).
struct ToneSweep {
    int fromHz, toHz;  // pitch at the start and at the end
    int steps;         // 1: a glide; more: that many notes stepping from fromHz to toHz
    bool triangle;     // else a square wave
};
// A VOC file of exactly fileBytes, its one sound block ending inside it.
Bytes ToneSampleBytes(uint32_t fileBytes, const ToneSweep& sweep);  // gen_shooting_voices.cpp
// The night sky of the shooting game's pictures (the blast game's menu is drawn on it too).
Canvas ShootingSky();                  // gen_shooting_pictures.cpp

Bytes ShootingSpriteBytes();          // T5B.DAT (gen_shooting_blocks.cpp)
Bytes ShootingSampleBytes(int n);     // T5<n>.VOC, n 1..5 (gen_shooting_voices.cpp)
Bytes ShootingMenuPictureBytes();     // T5.PIC (gen_shooting_pictures.cpp)
Bytes ShootingHiScorePictureBytes();  // HISCORE.PIC
Bytes ShootingPlayBackgroundBytes();  // Pilado4.dat

}  // namespace mkdata
