// Inside the graphics library: the state of one program's graphics session and the pixel
// access of the two drivers. Only the library's own files include this.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bgi.h"
#include "platform/machine.h"
#include "platform/screen.h"

namespace vpc::bgi {

enum class Adapter : uint8_t { None, Vga256, Cga4 };

struct UserDriver {
    std::string name;
    DetectRoutine detect = nullptr;
};

// A rectangle in screen coordinates, both corners included.
struct Rect {
    int32_t left = 0, top = 0, right = kScreenWidth - 1, bottom = kScreenHeight - 1;
};

struct BgiState {
    std::vector<UserDriver> userDrivers;
    int16_t result = grOk;
    Adapter adapter = Adapter::None;

    uint16_t colour = 0;
    uint16_t lineStyle = SolidLn;
    uint16_t linePattern = 0xFFFF;
    uint16_t thickness = NormWidth;
    uint16_t fillStyle = SolidFill;
    uint16_t fillColour = 0;
    std::array<uint8_t, 8> userPattern{};

    Rect viewport;
    bool clip = true;
    int16_t cpX = 0, cpY = 0;  // current position, relative to the viewport
};

BgiState& State();
inline bool Active() { return State().adapter != Adapter::None; }
inline void SetResult(int16_t code) { State().result = code; }

uint16_t MaxColour(Adapter a);
// The colour a pixel gets on the adapter for a colour number as the program gives it.
uint8_t DeviceColour(uint16_t colour);
// Where drawing may write: the viewport with clipping on, else the screen.
Rect ClipRect();
inline bool Inside(const Rect& r, int32_t x, int32_t y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// Pixel access in screen coordinates; the caller keeps x in 0..319 and y in 0..199 and passes
// the adapter, so that the inner loops do not look the state up for every pixel.
inline uint32_t CgaOffset(int32_t x, int32_t y) {
    return static_cast<uint32_t>((y & 1) * 0x2000 + (y >> 1) * 80 + (x >> 2));
}
inline int CgaShift(int32_t x) { return 6 - 2 * (x & 3); }

inline void WritePixel(Adapter a, int32_t x, int32_t y, uint8_t c) {
    Machine& m = Pc();
    if (a == Adapter::Vga256) {
        m.vga[static_cast<uint32_t>(y * kScreenWidth + x)] = c;
    } else {
        uint8_t& b = m.cga[CgaOffset(x, y)];
        const int shift = CgaShift(x);
        b = static_cast<uint8_t>((b & ~(3 << shift)) | ((c & 3) << shift));
    }
}

inline uint8_t ReadPixel(Adapter a, int32_t x, int32_t y) {
    const Machine& m = Pc();
    if (a == Adapter::Vga256) return m.vga[static_cast<uint32_t>(y * kScreenWidth + x)];
    return static_cast<uint8_t>((m.cga[CgaOffset(x, y)] >> CgaShift(x)) & 3);
}

// Fill a rectangle of the screen (already clipped) with one device colour.
void FillRect(const Rect& r, uint8_t c);

}  // namespace vpc::bgi
