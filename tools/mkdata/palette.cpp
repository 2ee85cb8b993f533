// Palette building with integer rounding, so the file is the same on every machine.
#include "tools/mkdata/palette.h"

#include <string>

namespace mkdata {

namespace {

// Needs scale > 0 and weight in 0..scale, or a term turns negative and the division no longer
// rounds to nearest. Mixing 42 towards 63 with weight 5 of 8 gives (126 + 315 + 4) / 8 = 55.
int MixComponent(int a, int b, int weight, int scale) {
    // Rounded to nearest, halves away from a: (a*(s-w) + b*w + s/2) / s with non-negative terms.
    return (a * (scale - weight) + b * weight + scale / 2) / scale;
}

}  // namespace

Rgb FromRgb8(int r, int g, int b) {
    // Adding 127, half of 255, rounds to nearest: 128 gives 8191 / 255 = 32, and 255 gives exactly
    // the top value 63.
    const auto to6 = [](int v) { return (v * 63 + 127) / 255; };
    return {to6(r), to6(g), to6(b)};
}

Rgb Mix(Rgb a, Rgb b, int weight, int scale) {
    return {MixComponent(a.r, b.r, weight, scale), MixComponent(a.g, b.g, weight, scale),
            MixComponent(a.b, b.b, weight, scale)};
}

void SetColour(Palette& p, int index, Rgb c) {
    if (index < 0 || index > 255) throw DataError("palette index " + std::to_string(index));
    // All three components are checked before the first byte is stored, so an error never leaves
    // an entry half changed.
    for (int v : {c.r, c.g, c.b})
        if (v < 0 || v > 63)
            throw DataError("palette entry " + std::to_string(index) + " has component " +
                            std::to_string(v));
    const size_t at = static_cast<size_t>(index) * 3;
    p.rgb[at] = static_cast<uint8_t>(c.r);
    p.rgb[at + 1] = static_cast<uint8_t>(c.g);
    p.rgb[at + 2] = static_cast<uint8_t>(c.b);
}

void SetRamp(Palette& p, int first, int count, Rgb from, Rgb to) {
    // A single entry would make the scale count - 1 zero and Mix would divide by it, so it simply
    // takes the start colour. A count of zero sets nothing.
    if (count == 1) {
        SetColour(p, first, from);
        return;
    }
    for (int i = 0; i < count; ++i) SetColour(p, first + i, Mix(from, to, i, count - 1));
}

Rgb ColourAt(const Palette& p, int index) {
    const size_t at = static_cast<size_t>(index) * 3;
    return {p.rgb[at], p.rgb[at + 1], p.rgb[at + 2]};
}

void SetStandardColours(Palette& p) {
    static constexpr Rgb kStandard[16] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    for (int i = 0; i < 16; ++i) SetColour(p, i, kStandard[i]);
}

void SetBlockShades(Palette& p, int first, const Rgb* faces, int count) {
    const Rgb white{63, 63, 63}, black{0, 0, 0};
    for (int k = 0; k < count; ++k) {
        // A face component of 42 becomes 55 (light), 42, 26 (dark) and 16 (deep). Entries first to
        // first + 4 * count - 1 are overwritten.
        const Rgb face = faces[k];
        SetColour(p, first + 4 * k + 0, Mix(face, white, 5, 8));
        SetColour(p, first + 4 * k + 1, face);
        SetColour(p, first + 4 * k + 2, Mix(face, black, 3, 8));
        SetColour(p, first + 4 * k + 3, Mix(face, black, 5, 8));
    }
}

void SetTitleGold(Palette& p, int first) {
    // Two ramps of eight meet in the middle; the second starts a little darker than the first
    // ends, so no colour is repeated.
    SetRamp(p, first, 8, {63, 63, 44}, {63, 50, 10});
    SetRamp(p, first + 8, 8, {62, 46, 8}, {50, 22, 2});
}

void SetHueCycle(Palette& p, int first, int count, int low, int high) {
    for (int i = 0; i < count; ++i) {
        // The circle has six segments of 64 steps. With count 12, entry 1 has phase 32: segment 0,
        // t 32. For low 0 and high 63 that gives up 31, down 32 and the colour {63, 31, 0}.
        const int phase = i * 6 * 64 / count;  // 0..383 around the circle
        const int segment = phase / 64, t = phase % 64;
        const int up = low + (high - low) * t / 64, down = high - (high - low) * t / 64;
        Rgb c;
        // In each segment one component stays high, one stays low and the third moves. Each
        // segment starts from the colour the one before was heading for, which keeps the loop free
        // of jumps, also from the last entry back to the first.
        switch (segment) {
            case 0: c = {high, up, low}; break;
            case 1: c = {down, high, low}; break;
            case 2: c = {low, high, up}; break;
            case 3: c = {low, down, high}; break;
            case 4: c = {up, low, high}; break;
            default: c = {high, low, down}; break;
        }
        SetColour(p, first + i, c);
    }
}

Bytes PaletteBytes(const Palette& p) { return Bytes(p.rgb.begin(), p.rgb.end()); }

}  // namespace mkdata
