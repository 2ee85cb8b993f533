// The software path's scaling: the 320 x 400 scan lines of a frame to a picture of any size,
// each output pixel taking the frame pixel under its centre (pixels repeated, never blurred).
// Output rows that show the same scan line are copied whole, so an enlarged picture costs about
// one store per output pixel of its distinct rows; only the rows that show a given band of scan
// lines need be drawn.
#pragma once

#include <cstdint>

#include "platform/video.h"

namespace vpc {

// The output rows drawn, first..last; empty when first > last.
struct RowSpan {
    int first = 0, last = -1;
};

// Writes the rows of a w x h picture of the frame that show scan lines firstLine..lastLine to
// out, whose rows are pitchBytes apart.
RowSpan ScalePicture(const Frame& frame, uint32_t* out, int pitchBytes, int w, int h, int firstLine = 0,
                     int lastLine = kScanLines - 1);

}  // namespace vpc
