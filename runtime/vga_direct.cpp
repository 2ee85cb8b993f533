/*
 * Writes pixels and palette entries straight to the VGA's memory and ports, and waits for the
 * start of a vertical retrace.
 */
#include "runtime/vga_direct.h"

#include "platform/machine.h"
#include "platform/screen.h"

namespace {

constexpr uint16_t kInputStatusPort = 0x3DA;
constexpr uint8_t kVerticalRetraceBit = 0x08;
constexpr uint16_t kDacWriteIndexPort = 0x3C8;
constexpr uint16_t kDacDataPort = 0x3C9;
constexpr int kDacEntries = 256;

}  // namespace

void ClearVideoBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
    auto& vga = vpc::Pc().vga;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) vga[static_cast<uint16_t>(y * vpc::kScreenWidth + x)] = colour;
    }
}

void WaitVerticalRetrace() {
    // Waits out a retrace already running, so the second loop catches the start of the next one
    // and not the tail of this.
    while ((vpc::PortIn(kInputStatusPort) & kVerticalRetraceBit) != 0) {
    }
    while ((vpc::PortIn(kInputStatusPort) & kVerticalRetraceBit) == 0) {
    }
}

void WriteDacRange(const Palette& palette, int first, int last) {
    if (first < 0 || last >= kDacEntries || first > last) return;
    vpc::PortOut(kDacWriteIndexPort, static_cast<uint8_t>(first));
    // The DAC moves to the next entry after three data bytes, so the index is set once. Entries 16
    // to 17 send palette[48] to palette[53].
    for (size_t i = static_cast<size_t>(first) * 3; i < static_cast<size_t>(last + 1) * 3; ++i)
        vpc::PortOut(kDacDataPort, palette[i]);
}

void WriteDacPalette(const Palette& palette) { WriteDacRange(palette, 0, kDacEntries - 1); }
