// The fireworks' data: the burst frames of FireWork and the explosion samples Explo.Voc and
// T44.VOC.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/mkdata/mkdata.h"

namespace mkdata {

constexpr int kFireworkFrames = 58;
constexpr int kFireworkTableSlots = 10202;  // points of all frames together

struct FireworkPoint {
    int dx = 0;  // from the burst centre; down is positive
    int dy = 0;
    uint8_t colour = 0;  // 0 puts the background back
};

using FireworkFrames = std::array<std::vector<FireworkPoint>, kFireworkFrames>;

// One burst around (0, 0), played once per rocket: a white flash, then a ring of gold sparks
// and an inner ring of azure ones that fly out, slow down, fall and fade. Every frame first
// puts back the background where the burst no longer shows, then draws what changed; by the
// last frame everything it drew, and the rocket's 2x2 dot at (0..1, 0..1), is put back.
FireworkFrames MakeFireworkFrames();

// The FireWork file: per frame a 16-bit count, a 16-bit index (the frames lie one after another
// in the point table), a 0 byte, then the points (16-bit dx, 16-bit dy, colour).
Bytes FireworkFileBytes(const FireworkFrames& frames);

// The explosion samples, as whole voice files.
Bytes ExplosionSampleBytes();   // Explo.Voc: a sharp crack with a short rumble
Bytes FireworkBoomBytes();      // T44.VOC: a deeper, longer boom with crackle

}  // namespace mkdata
