#include "runtime/blit.h"

#include <algorithm>
#include <cstring>

#include "platform/bgi.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "platform/screen.h"

namespace {

constexpr uint32_t kWindowBytes = 65536;

uint16_t ReadWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// One screen axis after clipping: image indices [first, end) land from screen position start.
struct AxisClip {
    uint32_t first = 0;
    uint32_t end = 0;
    uint32_t start = 0;
    bool visible = false;
};

// A position of limit or more is negative (its magnitude is 65536 - pos); the image's first
// magnitude columns (rows) are then cut off and the rest starts at 0.
AxisClip ClipAxis(uint16_t pos, uint32_t size, uint32_t limit) {
    AxisClip c;
    uint32_t start = pos;
    if (start >= limit) {
        uint32_t skipped = 65536u - start;
        if (skipped >= size) return c;
        c.first = skipped;
        start = 0;
    }
    c.start = start;
    c.end = start + size > limit ? limit - start : size;
    c.visible = c.end > c.first;
    return c;
}

// --- clipped modes: rows and columns are known to lie on the screen ---------------------------

void CopyRow(uint8_t* dst, const uint8_t* src, uint32_t n) { std::memcpy(dst, src, n); }

void TransparentRow(uint8_t* dst, const uint8_t* src, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        if (src[i] != 0) dst[i] = src[i];
    }
}

void UnderRow(uint8_t* dst, const uint8_t* src, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        if (dst[i] == 0) dst[i] = src[i];
    }
}

// src points at the image column shown at dst[0]; the columns run leftwards from there.
void MirroredRow(uint8_t* dst, const uint8_t* src, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        uint8_t v = *(src - i);
        if (v != 0) dst[i] = v;
    }
}

void BlitClipped(int16_t x, int16_t y, const uint8_t* image, uint32_t w, uint32_t h, uint16_t mode) {
    const AxisClip rows = ClipAxis(static_cast<uint16_t>(y), h, vpc::kScreenHeight);
    if (!rows.visible) return;
    uint8_t* vga = vpc::Pc().vga.data();
    const uint8_t* pixels = ImagePixels(image);

    uint32_t screenX, count, srcColumn;
    const bool mirrored = mode != kBlitOpaque && mode != kBlitTransparent && mode != kBlitUnder;
    if (mirrored) {
        // Screen column X shows image column x + w - 1 - X, with x as passed in.
        const int32_t left = std::max<int32_t>(x, 0);
        const int32_t right = std::min<int32_t>(x + static_cast<int32_t>(w) - 1, vpc::kScreenWidth - 1);
        if (left > right) return;
        screenX = static_cast<uint32_t>(left);
        count = static_cast<uint32_t>(right - left + 1);
        srcColumn = static_cast<uint32_t>(x + static_cast<int32_t>(w) - 1 - left);
    } else {
        const AxisClip cols = ClipAxis(static_cast<uint16_t>(x), w, vpc::kScreenWidth);
        if (!cols.visible) return;
        screenX = cols.start;
        count = cols.end - cols.first;
        srcColumn = cols.first;
    }

    void (*drawRow)(uint8_t*, const uint8_t*, uint32_t) = MirroredRow;
    if (mode == kBlitOpaque) drawRow = CopyRow;
    if (mode == kBlitTransparent) drawRow = TransparentRow;
    if (mode == kBlitUnder) drawRow = UnderRow;

    for (uint32_t r = rows.first; r < rows.end; ++r) {
        const uint32_t screenY = rows.start + (r - rows.first);
        drawRow(vga + screenY * vpc::kScreenWidth + screenX, pixels + r * w + srcColumn, count);
    }
}

// --- unclipped modes: 16-bit offsets, wrapping at the end of the window ------------------------

// Opaque: the row as words, then the odd byte; each byte's offset wraps on its own, as a byte
// pair stored at the window's last offset does in a 16-bit segment.
void FastOpaqueRow(uint8_t* vga, uint16_t dest, const uint8_t* src, uint32_t w) {
    if (dest + w <= kWindowBytes) {
        std::memcpy(vga + dest, src, w);
        return;
    }
    uint32_t words = w / 2;
    for (uint32_t i = 0; i < words; ++i) {
        vga[static_cast<uint16_t>(dest + 2 * i)] = src[2 * i];
        vga[static_cast<uint16_t>(dest + 2 * i + 1)] = src[2 * i + 1];
    }
    if (w & 1) vga[static_cast<uint16_t>(dest + w - 1)] = src[w - 1];
}

// The row in at most two runs: up to the end of the window, then from offset 0.
void FastTransparentRow(uint8_t* vga, uint16_t dest, const uint8_t* src, uint32_t w) {
    const uint32_t first = std::min<uint32_t>(w, kWindowBytes - dest);
    TransparentRow(vga + dest, src, first);
    TransparentRow(vga, src + first, w - first);
}

// Image column c goes to offset dest + w - 1 - c: the rightmost screen byte first.
void FastMirroredRow(uint8_t* vga, uint16_t dest, const uint8_t* src, uint32_t w) {
    const uint32_t first = std::min<uint32_t>(w, kWindowBytes - dest);
    MirroredRow(vga + dest, src + w - 1, first);
    if (first < w) MirroredRow(vga, src + w - 1 - first, w - first);
}

void BlitUnclipped(int16_t x, int16_t y, const uint8_t* image, uint32_t w, uint32_t h, uint16_t mode) {
    uint8_t* vga = vpc::Pc().vga.data();
    const uint8_t* pixels = ImagePixels(image);
    void (*drawRow)(uint8_t*, uint16_t, const uint8_t*, uint32_t) = FastOpaqueRow;
    if (mode == kBlitFastTransparent) drawRow = FastTransparentRow;
    if (mode == kBlitFastMirrored) drawRow = FastMirroredRow;

    uint16_t dest = static_cast<uint16_t>(320u * static_cast<uint16_t>(y) + static_cast<uint16_t>(x));
    for (uint32_t r = 0; r < h; ++r) {
        drawRow(vga, dest, pixels + r * w, w);
        dest = static_cast<uint16_t>(dest + vpc::kScreenWidth);
    }
}

}  // namespace

uint32_t ImageWidth(const uint8_t* image) { return ReadWord(image) + 1u; }
uint32_t ImageHeight(const uint8_t* image) { return ReadWord(image + 2) + 1u; }

void SetImageSize(uint8_t* image, uint16_t width, uint16_t height) {
    const uint16_t w = static_cast<uint16_t>(width - 1), h = static_cast<uint16_t>(height - 1);
    image[0] = static_cast<uint8_t>(w & 0xFF);
    image[1] = static_cast<uint8_t>(w >> 8);
    image[2] = static_cast<uint8_t>(h & 0xFF);
    image[3] = static_cast<uint8_t>(h >> 8);
}

void BlitImage(int16_t x, int16_t y, const uint8_t* image, uint16_t mode) {
    if (mode > kBlitFastMirrored) return;
    const uint32_t w = ImageWidth(image), h = ImageHeight(image);
    // No picture of the programs is larger than the screen; a larger header is garbage and
    // would have the loops read far past the image.
    if (w > vpc::kScreenWidth || h > vpc::kScreenHeight) return;
    if (mode >= kBlitFastOpaque) {
        BlitUnclipped(x, y, image, w, h, mode);
    } else {
        BlitClipped(x, y, image, w, h, mode);
    }
}

int16_t DetectGraphMode() { return 0; }

void StartGraphicsOn(const char* driverName, const void* driverImage) {
    vpc::InstallUserDriver(driverName, DetectGraphMode);
    vpc::RegisterBGIdriver(driverImage);
    int16_t driver = 0, mode = 0;
    vpc::InitGraph(driver, mode, "");
    if (vpc::GraphResult() != vpc::grOk) vpc::Halt(1);
}
