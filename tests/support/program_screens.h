// What the headless program tests compare a run's screenshots with: the colour a palette entry
// shows, a screenshot's pixels and how many pixels of a box show a colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace program_screens {

inline uint32_t ShownColour(const std::vector<uint8_t>& palette, int index) { return vpc::test::ShownColour(palette, index); }

inline std::vector<uint32_t> Screenshot(const std::string& path) { return vpc::test::ReadScreenshot(path).px; }

// How many pixels of the box show the colour.
inline int CountColour(const std::vector<uint32_t>& px, int x1, int y1, int x2, int y2, uint32_t colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) n += (px[static_cast<size_t>(y * 320 + x)] & 0xFFFFFF) == colour;
    }
    return n;
}

}  // namespace program_screens
