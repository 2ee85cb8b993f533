// The size of the screen in the 320x200 modes. In the 256-colour mode video memory holds it at
// A000h as one byte a pixel, rows from the top: pixel (x, y) at 320 * y + x.
#pragma once

#include <cstdint>

namespace vpc {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr uint32_t kScreenBytes = static_cast<uint32_t>(kScreenWidth * kScreenHeight);  // 64000

}  // namespace vpc
