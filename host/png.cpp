// A small PNG writer and reader over zlib.
#include "host/png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vpc {

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Larger images are refused by the reader: nothing we read comes near, and it bounds the memory
// that a damaged header could ask for.
constexpr uint32_t kMaxSide = 16384;

void PutU32Be(std::vector<uint8_t>& b, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>((v >> shift) & 0xFFu));
}

// The bytes are widened before shifting, since a first byte of 80h or more shifted by 24 would not
// fit a signed int.
uint32_t GetU32Be(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// The length counts the data alone, while the CRC covers type and data. The type's place is kept
// as an index because the inserts may move the buffer.
void PutChunk(std::vector<uint8_t>& file, const char type[4], const std::vector<uint8_t>& data) {
    PutU32Be(file, static_cast<uint32_t>(data.size()));
    const size_t typeAt = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, file.data() + typeAt, static_cast<uInt>(data.size() + 4));
    PutU32Be(file, static_cast<uint32_t>(crc));
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c. With 10, 20
// and 12 the estimate is 18, the distances are 8, 2 and 6, and 20 is returned. Ties must go to a,
// then b, then c, or the restored bytes would differ from what the encoder predicted.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    if (pb <= pc) return b;
    return c;
}

}  // namespace

// Pixels are 0xRRGGBB in rows of w without padding; the top byte is ignored. The whole file is
// built in memory first, so a compression failure leaves an existing file untouched.
bool WritePng(const std::string& path, int w, int h, const uint32_t* rgb) {
    if (w <= 0 || h <= 0 || !rgb) return false;
    // Three bytes a pixel and one filter byte ahead of each row.
    const size_t rowBytes = static_cast<size_t>(w) * 3 + 1;
    std::vector<uint8_t> raw;
    raw.reserve(rowBytes * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // filter: none; screenshots of indexed screens compress well as they are
        for (int x = 0; x < w; ++x) {
            const uint32_t p = rgb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            raw.push_back(static_cast<uint8_t>((p >> 16) & 0xFFu));
            raw.push_back(static_cast<uint8_t>((p >> 8) & 0xFFu));
            raw.push_back(static_cast<uint8_t>(p & 0xFFu));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return false;
    // compress2 has replaced the worst-case bound with the real size; the vector must shrink to it
    // because PutChunk takes the chunk length from the vector.
    packed.resize(packedSize);

    std::vector<uint8_t> header;
    PutU32Be(header, static_cast<uint32_t>(w));
    PutU32Be(header, static_cast<uint32_t>(h));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter set, no interlace

    std::vector<uint8_t> file(kSignature.begin(), kSignature.end());
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

// Chunks are gathered first, then the joined data is inflated, unfiltered and converted to
// 0xRRGGBB. Alpha channels are dropped and 16-bit depths refused. w and h are set only on success,
// but rgb may already be overwritten when a bad palette index makes the read fail.
bool ReadPng(const std::string& path, int& w, int& h, std::vector<uint32_t>& rgb) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), file.begin()))
        return false;

    uint32_t width = 0, height = 0;
    int depth = 0, colourType = -1;
    std::vector<uint32_t> palette;
    std::vector<uint8_t> packed;
    bool sawHeader = false, sawEnd = false;
    size_t at = kSignature.size();
    while (!sawEnd) {
        // Twelve bytes is the smallest chunk: length, type and CRC with no data. The checks in
        // this loop keep at within the file, so the subtraction cannot wrap.
        if (file.size() - at < 12) return false;
        const uint32_t length = GetU32Be(&file[at]);
        // The length is compared with what is left rather than added to at, so a huge value cannot
        // overflow. With 49 bytes left, at most 37 may be data. The CRC read below relies on this.
        if (length > file.size() - at - 12) return false;
        const uint8_t* type = &file[at + 4];
        const uint8_t* data = &file[at + 8];
        const uLong crc = crc32(0L, type, static_cast<uInt>(length + 4));
        if (GetU32Be(data + length) != static_cast<uint32_t>(crc)) return false;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (length != 13 || sawHeader) return false;
            width = GetU32Be(data);
            height = GetU32Be(data + 4);
            depth = data[8];
            colourType = data[9];
            if (data[10] != 0 || data[11] != 0 || data[12] != 0) return false;  // deflate, filter 0, no interlace
            sawHeader = true;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            // At most 256 entries of three bytes.
            if (length % 3 != 0 || length > 768) return false;
            palette.clear();
            for (uint32_t i = 0; i < length; i += 3)
                palette.push_back((static_cast<uint32_t>(data[i]) << 16) |
                                  (static_cast<uint32_t>(data[i + 1]) << 8) | data[i + 2]);
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // Several IDAT chunks form one zlib stream, so they are joined before inflating; a
            // single chunk need not be decodable alone.
            packed.insert(packed.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            sawEnd = true;
        } else if (!(type[0] & 0x20)) {
            return false;  // an unknown critical chunk
        }
        // Chunks with a lower-case first letter (bit 5 set) are optional, so unknown ones are
        // passed over here.
        at += 12 + length;
    }
    // Must come before the sizes below: at the limit, four channels of 8 bits already need about 1
    // GiB.
    if (!sawHeader || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;

    int channels = 0;
    switch (colourType) {
        case 0: channels = 1; break;
        case 2: channels = 3; break;
        case 3: channels = 1; break;
        case 4: channels = 2; break;
        case 6: channels = 4; break;
        default: return false;
    }
    // Depths under 8 bits exist only for grey and palette images, which have one channel, so the
    // unpacking below can take a pixel to be one value.
    const bool lowDepthOk = (colourType == 0 || colourType == 3) &&
                            (depth == 1 || depth == 2 || depth == 4);
    if (depth != 8 && !lowDepthOk) return false;
    if (colourType == 3 && palette.empty()) return false;

    const size_t bitsPerPixel = static_cast<size_t>(channels) * static_cast<size_t>(depth);
    // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
    const size_t rowBytes = (static_cast<size_t>(width) * bitsPerPixel + 7) / 8;
    const size_t pixelBytes = bitsPerPixel < 8 ? 1 : bitsPerPixel / 8;  // filter distance
    std::vector<uint8_t> raw((rowBytes + 1) * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // rawSize goes in as the buffer's capacity and comes back as the bytes written. A stream that
    // is too long makes uncompress fail, and one that is too short is caught by the size test, so
    // the rows below are complete.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size())
        return false;

    // Undo the filters in place; each row refers to the row above as already restored.
    for (size_t y = 0; y < height; ++y) {
        uint8_t* row = &raw[y * (rowBytes + 1)];
        const uint8_t* up = y > 0 ? &raw[(y - 1) * (rowBytes + 1) + 1] : nullptr;
        const uint8_t filter = row[0];
        uint8_t* cur = row + 1;
        for (size_t i = 0; i < rowBytes; ++i) {
            // Neighbours outside the image count as 0. The left one is read from cur after it was
            // restored, so the bytes must be handled from left to right.
            const int a = i >= pixelBytes ? cur[i - pixelBytes] : 0;
            const int b = up ? up[i] : 0;
            const int c = (up && i >= pixelBytes) ? up[i - pixelBytes] : 0;
            int add = 0;
            switch (filter) {
                case 0: add = 0; break;
                case 1: add = a; break;
                case 2: add = b; break;
                case 3: add = (a + b) / 2; break;
                case 4: add = Paeth(a, b, c); break;
                default: return false;
            }
            // Filter sums wrap modulo 256: F0h plus 20h gives 10h. The average above is taken in
            // int, so 200 and 100 give 150 without losing the carry.
            cur[i] = static_cast<uint8_t>((cur[i] + add) & 0xFF);
        }
    }

    rgb.assign(static_cast<size_t>(width) * height, 0);
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* cur = &raw[y * (rowBytes + 1) + 1];
        for (size_t x = 0; x < width; ++x) {
            uint32_t p = 0;
            if (depth < 8) {
                const size_t bit = x * static_cast<size_t>(depth);
                // The leftmost pixel sits in the highest bits: at depth 2, pixel 1 starts at bit
                // 2, so the shift is 8 - 2 - 2 = 4.
                const unsigned shift = static_cast<unsigned>(8 - depth - static_cast<int>(bit % 8));
                const unsigned v = (cur[bit / 8] >> shift) & ((1u << depth) - 1u);
                if (colourType == 3) {
                    if (v >= palette.size()) return false;
                    p = palette[v];
                } else {
                    // Stretches the grey range to 0 to 255: at depth 2, value 2 becomes 2 * 255 /
                    // 3 = 170.
                    const uint32_t g = v * 255u / ((1u << depth) - 1u);
                    p = (g << 16) | (g << 8) | g;
                }
            } else {
                const uint8_t* px = cur + x * static_cast<size_t>(channels);
                if (colourType == 3) {
                    if (px[0] >= palette.size()) return false;
                    p = palette[px[0]];
                } else if (channels <= 2) {
                    // Grey with or without alpha: only the first byte is used.
                    p = (static_cast<uint32_t>(px[0]) << 16) | (static_cast<uint32_t>(px[0]) << 8) | px[0];
                } else {
                    p = (static_cast<uint32_t>(px[0]) << 16) | (static_cast<uint32_t>(px[1]) << 8) | px[2];
                }
            }
            rgb[y * width + x] = p;
        }
    }
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

}  // namespace vpc
