// VGA and CGA as the programs see them: the DAC and its ports, the CRTC and graphics controller
// registers, the retrace status, the video BIOS, and the picture the display shows.
#include "platform/video.h"

#include <algorithm>

#include "platform/machine.h"
#include "platform/rtl.h"

namespace vpc {

namespace {

// About 1 ms of the roughly 14.3 ms that a frame lasts at 70 Hz.
constexpr uint64_t kRetraceNs = 1'000'000;  // vertical retrace at the start of every frame

// The adapter's power-on colours for the 256-colour mode: the 16 text colours, a grey ramp,
// then hue ramps. Programs load their own palette before they show anything.
void LoadDefaultDac(Machine& m) {
    // Components are 6-bit DAC levels, 0 to 63. Entry 6 has its green halved to 21, which makes
    // brown instead of dark yellow.
    static constexpr uint8_t ega[16][3] = {{0, 0, 0},   {0, 0, 42},  {0, 42, 0},  {0, 42, 42},
                                           {42, 0, 0},  {42, 0, 42}, {42, 21, 0}, {42, 42, 42},
                                           {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                           {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) m.dac[static_cast<size_t>(i * 3 + c)] = ega[i][c];
    // Sixteen even steps from black to white: entry 17 gets 63 / 15 = 4 and entry 31 gets 63.
    for (int i = 16; i < 32; ++i)
        for (int c = 0; c < 3; ++c) m.dac[static_cast<size_t>(i * 3 + c)] = static_cast<uint8_t>((i - 16) * 63 / 15);
    for (int i = 32; i < 256; ++i) {
        int hue = (i - 32) % 24, level = (i - 32) / 24;  // 24 hues, 9 brightness levels
        // Nine full levels end at entry 247. Entries 248 to 255 start a further one with level 9,
        // where the peak is 63 - 54 = 9, so it stays positive.
        int peak = 63 - level * 6;
        // Six sectors of four hues each; within a sector one component holds the peak while f
        // moves another. Entry 34 has hue 2, level 0 and f = 2 * 63 / 4 = 31, giving (63, 31, 0).
        int sector = hue / 4, f = (hue % 4) * peak / 4;
        int r = 0, g = 0, b = 0;
        switch (sector) {
            case 0: r = peak; g = f; break;
            case 1: r = peak - f; g = peak; break;
            case 2: g = peak; b = f; break;
            case 3: g = peak - f; b = peak; break;
            case 4: r = f; b = peak; break;
            default: r = peak; b = peak - f; break;
        }
        m.dac[static_cast<size_t>(i * 3)] = static_cast<uint8_t>(r);
        m.dac[static_cast<size_t>(i * 3 + 1)] = static_cast<uint8_t>(g);
        m.dac[static_cast<size_t>(i * 3 + 2)] = static_cast<uint8_t>(b);
    }
}

uint32_t DacRgb(const Machine& m, uint8_t index) {
    // Stretches 6 bits to 8 so that both ends are exact: 0 stays 0, 21 becomes 85, 42 becomes 170
    // and 63 becomes 255.
    auto widen = [](uint8_t v) { return static_cast<uint32_t>((v & 63) * 255 / 63); };
    size_t k = static_cast<size_t>(index) * 3;
    return (widen(m.dac[k]) << 16) | (widen(m.dac[k + 1]) << 8) | widen(m.dac[k + 2]);
}

}  // namespace

// Gives the colour as 0xRRGGBB; only the low two bits of the index count.
uint32_t CgaColour(uint8_t index) {
    static constexpr uint32_t c0[4] = {0x000000, 0x55FF55, 0xFF5555, 0xFFFF55};
    return c0[index & 3];
}

bool InVerticalRetrace(const Machine& m) {
    // The number of whole 70 Hz frames since time zero, taken from the clock so that no frame
    // counter is needed. The wide type keeps the product from overflowing.
    uint64_t k = static_cast<uint64_t>(static_cast<WideUint>(m.now) * 70 / kNsPerSec);
    // Both divisions round down, so start is never after now and the unsigned subtraction below
    // cannot wrap.
    uint64_t start = static_cast<uint64_t>(static_cast<WideUint>(k) * kNsPerSec / 70);
    return m.now - start < kRetraceNs;
}

// Bit 7 of the mode number asks to keep video memory: 0x93 sets mode 0x13 without clearing the
// picture. The registers are reset either way.
void SetVideoMode(Machine& m, uint8_t biosMode) {
    switch (biosMode & 0x7F) {
        case 0x13:
            m.mode = VideoMode::Vga256;
            if (!(biosMode & 0x80)) m.vga.fill(0);
            LoadDefaultDac(m);
            m.crtc.fill(0);
            m.crtc[9] = 0x41;  // double scan: each pixel row on two of the 400 scan lines
            break;
        case 0x04:
        case 0x05:
            m.mode = VideoMode::Cga4;
            if (!(biosMode & 0x80)) m.cga.fill(0);
            m.crtc.fill(0);
            m.crtc[9] = 0x01;
            break;
        // Every other mode number counts as text and leaves both graphics memories as they were.
        default:
            m.mode = VideoMode::Text;
            m.crtc.fill(0);
            m.crtc[9] = 0x0F;
            break;
    }
    // Drops a colour left half written or half read, so the next access to port 3C9h starts at
    // red. The indexes keep their values.
    m.dacWritePhase = m.dacReadPhase = 0;
}

// Each path makes its change first and yields last, so whatever runs during that yield sees the
// finished state.
void BiosVideoService(Regs& r) {
    Machine& m = Pc();
    switch (r.ah()) {
        case 0x00:
            SetVideoMode(m, r.al());
            Yield(kBiosCallCostNs);
            return;
        case 0x0E:  // teletype output: in graphics modes only the bell is heard
            if (r.al() == 7) WriteChar(7);
            Yield(kBiosCallCostNs);
            return;
        case 0x10:
            break;
        default:
            Yield(kBiosCallCostNs);
            return;
    }
    switch (r.al()) {
        case 0x10: {  // set one DAC register
            // BL picks the register; DH holds red, CH green and CL blue.
            size_t k = static_cast<size_t>(r.bx & 0xFF) * 3;
            m.dac[k] = static_cast<uint8_t>((r.dx >> 8) & 63);
            m.dac[k + 1] = static_cast<uint8_t>((r.cx >> 8) & 63);
            m.dac[k + 2] = static_cast<uint8_t>(r.cx & 63);
            Yield(kBiosCallCostNs);
            return;
        }
        case 0x12: {  // set a block of DAC registers from the table at ES:DX
            size_t first = r.bx & 0xFF, count = r.cx;
            // The smallest of three byte counts: what was asked for, what the caller's buffer
            // holds, and what is left of the DAC. With first 250 and count 10, 30 bytes are asked
            // for but only 6 * 3 = 18 fit, so the block is cut short and does not wrap.
            size_t n = std::min({count * 3, r.len, (256 - first) * 3});
            // the whole block goes in at once, so no timer handler sees half a palette
            for (size_t i = 0; i < n && r.ptr; ++i) m.dac[first * 3 + i] = static_cast<uint8_t>(r.ptr[i] & 63);
            Yield(kDacBlockCostNs);
            return;
        }
        case 0x15: {  // read one DAC register
            size_t k = static_cast<size_t>(r.bx & 0xFF) * 3;
            // The same layout as when setting: red in DH with DL cleared, green in CH, blue in CL.
            r.dx = static_cast<uint16_t>(m.dac[k] << 8);
            r.cx = static_cast<uint16_t>((m.dac[k + 1] << 8) | m.dac[k + 2]);
            Yield(kBiosCallCostNs);
            return;
        }
        case 0x17: {  // read a block of DAC registers into ES:DX
            size_t first = r.bx & 0xFF, count = r.cx;
            // The same three limits as for setting a block, so neither the DAC nor the caller's
            // buffer is overrun. A null pointer copies nothing but still costs the time.
            size_t n = std::min({count * 3, r.len, (256 - first) * 3});
            for (size_t i = 0; i < n && r.ptr; ++i) r.ptr[i] = m.dac[first * 3 + i];
            Yield(kDacBlockCostNs / 4);
            return;
        }
        default:
            Yield(kBiosCallCostNs);
            return;
    }
}

uint8_t VideoPortIn(Machine& m, uint16_t port) {
    switch (port) {
        case 0x3C7:
            return m.dacWritePhase == 0 ? 0 : 3;  // DAC state: write mode
        case 0x3C8:
            return m.dacWriteIndex;
        case 0x3C9: {
            // Three reads give red, green and blue of one register, then the index moves on, so a
            // program can read a run of colours after setting the index once.
            uint8_t v = m.dac[static_cast<size_t>(m.dacReadIndex) * 3 + m.dacReadPhase];
            if (++m.dacReadPhase == 3) {
                m.dacReadPhase = 0;
                ++m.dacReadIndex;
            }
            return v;
        }
        case 0x3CE:
            return m.gcIndex;
        case 0x3CF:
            // The index is stored as written and masked only here and on writing, so reading port
            // 3CEh gives back the full byte.
            return m.gc[m.gcIndex & 15];
        case 0x3D4:
            return m.crtcIndex;
        case 0x3D5:
            return m.crtc[m.crtcIndex & 31];
        case 0x3DA: {
            // PortIn has already let the access's time pass, so a loop polling this port sees the
            // clock move and gets out of its wait.
            bool retrace = InVerticalRetrace(m);
            // Bit 3 is vertical retrace and bit 0 display disabled. Both follow the vertical
            // retrace, so a program sees no horizontal blanking here.
            return static_cast<uint8_t>((retrace ? 0x08 : 0) | (retrace ? 0x01 : 0));
        }
        default:
            return 0xFF;
    }
}

void VideoPortOut(Machine& m, uint16_t port, uint8_t value) {
    switch (port) {
        case 0x3C7:
            // Reading and writing keep separate indexes and phases, so setting one does not
            // disturb a colour under way in the other.
            m.dacReadIndex = value;
            m.dacReadPhase = 0;
            break;
        case 0x3C8:
            m.dacWriteIndex = value;
            m.dacWritePhase = 0;
            break;
        case 0x3C9:
            // Each component takes effect at once, not when the third arrives, so a frame drawn
            // between writes can show a partly changed colour.
            m.dac[static_cast<size_t>(m.dacWriteIndex) * 3 + m.dacWritePhase] = value & 63;
            if (++m.dacWritePhase == 3) {
                m.dacWritePhase = 0;
                ++m.dacWriteIndex;  // 8 bits: wraps from 255 to 0
            }
            break;
        case 0x3CE:
            m.gcIndex = value;
            break;
        case 0x3CF:
            m.gc[m.gcIndex & 15] = value;
            break;
        case 0x3D4:
            m.crtcIndex = value;
            break;
        case 0x3D5:
            m.crtc[m.crtcIndex & 31] = value;
            break;
        default:
            break;
    }
}

void RenderFrame(const Machine& m, Frame& out) {
    switch (m.mode) {
        case VideoMode::Vga256: {
            // Converts the palette once per frame, so each pixel costs only a lookup. The whole
            // frame uses the palette as it stands at this call.
            std::array<uint32_t, 256> rgb{};
            for (int i = 0; i < 256; ++i) rgb[static_cast<size_t>(i)] = DacRgb(m, static_cast<uint8_t>(i));
            // The low five bits hold the scan lines per row less one: 0x41 gives 2 and fills 400
            // lines with 200 rows. A program that writes 0x43 gets 4 lines a row and so sees only
            // the top 100 rows, stretched.
            int linesPerRow = (m.crtc[9] & 0x1F) + 1;
            for (int s = 0; s < kScanLines; ++s) {
                int row = s / linesPerRow;
                uint32_t* line = &out[static_cast<size_t>(s * kScreenWidth)];
                // With one line per row the rows run out halfway down; the rest is black instead
                // of being read from past the 200 rows.
                if (row >= kScreenHeight) {
                    std::fill(line, line + kScreenWidth, 0u);
                    continue;
                }
                const uint8_t* src = &m.vga[static_cast<size_t>(row * kScreenWidth)];
                for (int x = 0; x < kScreenWidth; ++x) line[x] = rgb[src[x]];
            }
            break;
        }
        case VideoMode::Cga4:
            for (int s = 0; s < kScanLines; ++s) {
                // Two lines a row here whatever CRTC register 9 holds, unlike the 256-colour mode.
                int y = s / 2;
                // Even rows lie in the first 8 KB bank and odd rows in the second, 80 bytes each:
                // row 3 starts at 0x2000 + 1 * 80 = 8272.
                size_t base = static_cast<size_t>((y & 1) * 0x2000 + (y >> 1) * 80);
                uint32_t* line = &out[static_cast<size_t>(s * kScreenWidth)];
                for (int x = 0; x < kScreenWidth; ++x) {
                    uint8_t byte = m.cga[base + static_cast<size_t>(x >> 2)];
                    // Four pixels share a byte, the leftmost in the top two bits: x = 0 shifts by
                    // 6 and x = 3 by 0.
                    line[x] = CgaColour(static_cast<uint8_t>((byte >> (6 - 2 * (x & 3))) & 3));
                }
            }
            break;
        case VideoMode::Text:
            out.fill(0);
            break;
    }
}

// Takes every even scan line. With two lines per row the skipped ones are duplicates and nothing
// is lost; with one line per row every second row is left out.
void FrameToPicture(const Frame& f, std::array<uint32_t, kScreenWidth * kScreenHeight>& out) {
    for (int y = 0; y < kScreenHeight; ++y)
        std::copy_n(&f[static_cast<size_t>(2 * y * kScreenWidth)], kScreenWidth, &out[static_cast<size_t>(y * kScreenWidth)]);
}

}  // namespace vpc
