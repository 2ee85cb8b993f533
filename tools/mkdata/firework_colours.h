// The colours of the fireworks' sparks. The show is drawn under every game's palette (the play
// and menu palettes of the five games), so each of those palettes sets these entries with
// SetFireworkColours. They lie outside the ranges that the games rotate (80..239 at most).
#pragma once

#include <cstdint>

#include "tools/mkdata/palette.h"

namespace mkdata {

constexpr int kFireworkShades = 7;         // brightest first
constexpr uint8_t kGoldSparkFirst = 240;   // 240..246: white-hot, yellow, orange, red, ember
constexpr uint8_t kAzureSparkFirst = 247;  // 247..253: white, cyan, blue, deep blue
constexpr uint8_t kFlashColour = 254;      // the white flash at the burst centre

void SetFireworkColours(Palette& p);

}  // namespace mkdata
