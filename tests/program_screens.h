// What the headless program tests compare a run's screenshots with: the colour a palette entry
// shows, a screenshot's pixels and how many pixels of a box show a colour.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/png.h"
#include "tests/balloon_fixture.h"

namespace program_screens {

// The colour the screen shows for a palette entry of a palette file.
inline uint32_t ShownColour(const balloon_fixture::Bytes& palette, int index) {
    auto widen = [](uint8_t v) { return static_cast<uint32_t>((v & 63) * 255 / 63); };
    const size_t k = static_cast<size_t>(index) * 3;
    return (widen(palette[k]) << 16) | (widen(palette[k + 1]) << 8) | widen(palette[k + 2]);
}

inline std::vector<uint32_t> Screenshot(const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    EXPECT_TRUE(vpc::ReadPng(path, w, h, px)) << path;
    if (px.size() != 64000u) px.assign(64000, 0);
    return px;
}

// How many pixels of the box show the colour.
inline int CountColour(const std::vector<uint32_t>& px, int x1, int y1, int x2, int y2, uint32_t colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) n += (px[static_cast<size_t>(y * 320 + x)] & 0xFFFFFF) == colour;
    }
    return n;
}

}  // namespace program_screens
