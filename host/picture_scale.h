// The software path's scaling: the 320 x 400 scan lines of a frame to a picture of any size,
// each output pixel taking the frame pixel under its centre (pixels repeated, never blurred).
// Output rows that show the same scan line are copied whole, so an enlarged picture costs about
// one store per output pixel of its distinct rows.
#pragma once

#include <cstdint>

#include "platform/video.h"

namespace vpc {

// Writes a w x h picture of the frame to out, whose rows are pitchBytes apart.
void ScalePicture(const Frame& frame, uint32_t* out, int pitchBytes, int w, int h);

}  // namespace vpc
