// The package's picture layouts.
//
// ScreenPicture: a 4-byte header, then the 64000 pixels of a 320x200 screen row by row. The
// programs skip the header; we fill it like an ImageBlock header (16-bit width-1 = 319,
// 16-bit height-1 = 199, little-endian), so the file is also a valid full-screen ImageBlock.
//
// ImageBlock: 16-bit width-1, 16-bit height-1, then the rows from the top. VGA: one byte per
// pixel. CGA: (width+3)/4 bytes a row, four pixels to a byte, leftmost pixel in the top two
// bits, each pixel 0..3; the unused low bits of a row's last byte are 0.
#pragma once

#include <string>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/mkdata.h"

namespace mkdata {

Bytes ScreenPictureBytes(const Canvas& screen);  // the canvas must be 320x200

Bytes ImageBlockVga(const Canvas& c, int x, int y, int w, int h);
Bytes ImageBlockVga(const Canvas& c);
// The canvas's pixels in the region must be CGA colours 0..3.
Bytes ImageBlockCga(const Canvas& c, int x, int y, int w, int h);
Bytes ImageBlockCga(const Canvas& c);
// A 320x200 canvas of CGA colours as an image of CGA video memory, 16384 bytes in the adapter's
// layout (even rows from offset 0, odd rows from 2000h, 80 bytes a row, four pixels a byte, the
// leftmost in the top two bits; the 192 bytes after each bank unused). `file` names it in errors.
Bytes CgaScreenMemory(const Canvas& c, const std::string& file);


}  // namespace mkdata
