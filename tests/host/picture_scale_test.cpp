// The software path's own scaling, checked the way the window test checks the window: each of
// the 320 x 200 pixels shows at the centre of where it is drawn, pixels are only repeated (never
// skipped or reordered), and nothing is written past a row's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "host/picture_scale.h"

namespace vpc {
namespace {

TEST(PictureScale, EveryPixelShowsAtTheCentreOfItsPlaceAtAnySize) {
    auto frame = std::make_unique<Frame>();
    for (size_t i = 0; i < frame->size(); ++i) frame->at(i) = static_cast<uint32_t>(i);
    const struct {
        int w, h;
    } sizes[] = {{320, 240}, {640, 480}, {960, 720}, {1000, 750}, {1280, 960}, {333, 250}};
    constexpr uint32_t kUntouched = 0xDEADBEEF;
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
        const int pitchPixels = size.w + 3;
        std::vector<uint32_t> out(static_cast<size_t>(pitchPixels * size.h), kUntouched);
        ScalePicture(*frame, out.data(), pitchPixels * 4, size.w, size.h);
        auto at = [&](int x, int y) { return out[static_cast<size_t>(y * pitchPixels + x)]; };
        for (int py = 0; py < 200; ++py) {
            for (int px = 0; px < kScreenWidth; ++px) {
                const int x = (2 * px + 1) * size.w / (2 * kScreenWidth);
                const int y = (2 * py + 1) * size.h / 400;
                const uint32_t v = at(x, y);
                ASSERT_EQ(v % kScreenWidth, static_cast<uint32_t>(px)) << "at " << x << "," << y;
                ASSERT_EQ(v / kScreenWidth / 2, static_cast<uint32_t>(py)) << "at " << x << "," << y;
            }
        }
        for (int y = 0; y < size.h; ++y) {
            for (int x = 0; x < size.w; ++x) {
                if (x > 0) {
                    ASSERT_GE(at(x, y) % kScreenWidth, at(x - 1, y) % kScreenWidth);
                }
                if (y > 0) {
                    ASSERT_GE(at(x, y) / kScreenWidth, at(x, y - 1) / kScreenWidth);
                }
            }
            for (int x = size.w; x < pitchPixels; ++x) ASSERT_EQ(at(x, y), kUntouched);
        }
    }
}

// A band of changed scan lines redraws exactly the rows that show them, and says which.
TEST(PictureScale, ABandOfScanLinesRedrawsOnlyItsRows) {
    auto frame = std::make_unique<Frame>();
    for (size_t i = 0; i < frame->size(); ++i) frame->at(i) = static_cast<uint32_t>(i);
    constexpr uint32_t kUntouched = 0xDEADBEEF;
    for (const int w : {960, 1000}) {
        const int h = w * 3 / 4;
        std::vector<uint32_t> out(static_cast<size_t>(w * h), kUntouched);
        const RowSpan rows = ScalePicture(*frame, out.data(), w * 4, w, h, 100, 149);
        std::vector<uint32_t> whole(out.size());
        ScalePicture(*frame, whole.data(), w * 4, w, h);
        int first = h, last = -1;
        for (int y = 0; y < h; ++y) {
            const uint32_t line = whole[static_cast<size_t>(y * w)] / kScreenWidth;
            const bool inBand = line >= 100 && line <= 149;
            if (inBand) first = std::min(first, y), last = std::max(last, y);
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y * w + x);
                ASSERT_EQ(out[i], inBand ? whole[i] : kUntouched) << w << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(rows.first, first);
        EXPECT_EQ(rows.last, last);
    }
}

}  // namespace
}  // namespace vpc
