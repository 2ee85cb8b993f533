// The display: the screen as the adapter shows it (VGA memory through the DAC, or CGA memory
// through its fixed four colours, with CRTC register 9 applied), and the video BIOS.
#pragma once

#include <array>
#include <cstdint>

#include "platform/screen.h"

namespace vpc {

struct Machine;
struct Regs;

constexpr int kScanLines = 400;  // the 200-line modes are shown double-scanned

// One displayed frame: 320 x 400 scan lines, 0xRRGGBB per pixel.
using Frame = std::array<uint32_t, kScreenWidth * kScanLines>;
void RenderFrame(const Machine& m, Frame& out);
// The frame as a 320x200 picture (every second scan line).
void FrameToPicture(const Frame& f, std::array<uint32_t, kScreenWidth * kScreenHeight>& out);

// Fixed colours of the CGA 320x200 palette 0 (background black).
uint32_t CgaColour(uint8_t index);

void SetVideoMode(Machine& m, uint8_t biosMode);  // 03h text, 04h CGA 320x200, 13h VGA 256
void BiosVideoService(Regs& r);                    // int 10h: AH 00h, AX 1012h/1017h, AH 0Eh

// Ports 3C7h-3C9h, 3CEh/3CFh, 3D4h/3D5h, 3DAh.
uint8_t VideoPortIn(Machine& m, uint16_t port);
void VideoPortOut(Machine& m, uint16_t port, uint8_t value);
bool InVerticalRetrace(const Machine& m);

}  // namespace vpc
