#include "runtime/frames.h"

#include "platform/bgi.h"

namespace {

// The colours of a frame's rings, outermost first; no rings for a type that draws nothing.
struct FrameRings {
    int count = 0;
    int16_t colours[8] = {};
};

// Corner moved inwards by i in 16-bit arithmetic, as the drawing routines compute it.
int16_t Inset(int16_t v, int i) { return static_cast<int16_t>(v + i); }

void DrawRings(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const FrameRings& rings) {
    for (int i = 0; i < rings.count; ++i) {
        DrawRect(Inset(x1, i), Inset(y1, i), Inset(x2, -i), Inset(y2, -i), rings.colours[i]);
    }
}

FrameRings RampFrameRings(int16_t type) {
    // first colour and step per type; types 8 and 9 have four rings
    struct Ramp {
        int first, step, count;
    };
    static constexpr Ramp kRamps[] = {
        {17, 1, 8}, {32, 2, 8}, {48, 1, 8}, {216, -2, 8}, {88, 2, 8},
        {139, 2, 8}, {202, 2, 8}, {212, -3, 4}, {203, 3, 4},
    };
    FrameRings rings;
    if (type < 1 || type > 9) return rings;
    const Ramp& ramp = kRamps[type - 1];
    rings.count = ramp.count;
    for (int i = 0; i < ramp.count; ++i) rings.colours[i] = static_cast<int16_t>(ramp.first + ramp.step * i);
    return rings;
}

FrameRings RidgeFrameRings(int16_t type) {
    // outermost, second and middle colour; the band is symmetric
    static constexpr int16_t kRidges[7][3] = {
        {23, 20, 17}, {40, 36, 32}, {53, 50, 48}, {73, 69, 65},
        {100, 96, 90}, {149, 144, 140}, {170, 166, 162},
    };
    FrameRings rings;
    if (type >= 1000) {
        rings.count = 5;
        for (int i = 0; i < 5; ++i) rings.colours[i] = static_cast<int16_t>(type - 1000);
        return rings;
    }
    if (type < 1 || type > 7) return rings;
    const int16_t* r = kRidges[type - 1];
    rings.count = 5;
    const int16_t band[5] = {r[0], r[1], r[2], r[1], r[0]};
    for (int i = 0; i < 5; ++i) rings.colours[i] = band[i];
    return rings;
}

}  // namespace

void DrawRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    vpc::SetColor(static_cast<uint16_t>(colour));
    vpc::Line(x1, y1, x2, y1);
    vpc::Line(x1, y1, x1, y2);
    vpc::Line(x2, y1, x2, y2);
    vpc::Line(x1, y2, x2, y2);
}

void DrawRampFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t type) {
    DrawRings(x1, y1, x2, y2, RampFrameRings(type));
}

void DrawRidgeFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t type) {
    DrawRings(x1, y1, x2, y2, RidgeFrameRings(type));
}

void FillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    vpc::FillPatternType pattern;
    vpc::GetFillPattern(pattern);
    vpc::SetFillPattern(pattern, static_cast<uint16_t>(colour));
    vpc::Bar(x1, y1, x2, y2);
}
