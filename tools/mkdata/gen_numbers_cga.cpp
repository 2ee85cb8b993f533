// The numbers game's CGA pictures, in the four colours of the CGA palette 0 (0 black, 1 green,
// 2 red, 3 yellow):
//
// CBLOCK.NUM: 42 CGA ImageBlocks of 11x11 pixels for the tile codes 0-41, each 4 + 11 * 3 = 37
// bytes (the size the graphics library's ImageSize gives for the area): 1554 bytes. Image 0 is
// all black (it erases); the others are BLOCK.NUM's pictures with their colours mapped to the
// four: the falling tiles' kinds keep faces of their own, the level tiles are black stone with
// yellow signs.
//
// T2C.DAT: the title picture as an image of CGA video memory, 16384 bytes; the area of the
// menu's captions (x 225-295, y 85-180) is black, since the captions are put over it whole.
#include <array>
#include <string>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/gen_numbers.h"
#include "tools/mkdata/generators.h"
#include "tools/mkdata/image_writers.h"
#include "tools/mkdata/text_source.h"
#include "tools/mkdata/unifont.h"

namespace mkdata {

namespace {

using namespace numbers_data;

constexpr uint8_t kBlack = 0, kGreen = 1, kRed = 2, kYellow = 3;
constexpr int kTile = 11;
constexpr size_t kCgaTileBytes = 4 + kTile * 3;  // 37
constexpr int kTileCodes = 42;

// The falling tiles drawn with their kind's colours at 0-15: face, light edge, dark edge, sign
// for digits, operators, relations and brackets.
constexpr std::array<uint8_t, 16> kFallingColours = {
    kGreen, kYellow, kBlack, kBlack,   // digits
    kRed, kYellow, kBlack, kYellow,    // operators
    kYellow, kGreen, kRed, kBlack,     // relations
    kGreen, kYellow, kBlack, kRed,     // brackets
};

uint8_t LevelTileColour(uint8_t v) {
    if (v == kStoneFace) return kBlack;
    if (v == kStoneLight) return kGreen;
    if (v == kStoneDark || v == kStoneDeep) return kRed;
    return kYellow;  // the sign
}

uint8_t BombColour(uint8_t v) {
    switch (v) {
        case 0: return kBlack;
        case 7:
        case 8: return kRed;
        case 6: return kGreen;
        default: return kYellow;  // shine and flame
    }
}

template <class Map>
Canvas Mapped(Canvas c, Map map) {
    for (uint8_t& v : c.pixels) v = map(v);
    return c;
}

void Append(Bytes& out, const Bytes& block) { out.insert(out.end(), block.begin(), block.end()); }

Bytes CgaTileFile() {
    Bytes file;
    Append(file, ImageBlockCga(MakeCanvas(kTile, kTile, kBlack)));
    for (char symbol : kSignOrder)
        Append(file, ImageBlockCga(Mapped(FallingTilePicture(symbol, 0), [](uint8_t v) { return kFallingColours[v & 15]; })));
    Append(file, ImageBlockCga(Mapped(BombPicture(), BombColour)));
    for (char symbol : kSignOrder) Append(file, ImageBlockCga(Mapped(LevelTilePicture(symbol), LevelTileColour)));
    if (file.size() != kTileCodes * kCgaTileBytes) throw DataError("CBLOCK.NUM came out " + std::to_string(file.size()) + " bytes");
    return file;
}

// A tile picture drawn `scale` times its size.
void DrawTile(Canvas& c, int x, int y, const Canvas& tile, int scale) {
    for (int ty = 0; ty < tile.height; ++ty) {
        for (int tx = 0; tx < tile.width; ++tx)
            FillRect(c, x + tx * scale, y + ty * scale, scale, scale, tile.pixels[static_cast<size_t>(ty * tile.width + tx)]);
    }
}

Canvas CgaTitle(const Sources& sources) {
    Canvas c = MakeCanvas(kScreenWidth, kScreenHeight, kBlack);
    for (int i = 0; i < 50; ++i) PutPixel(c, (i * 89 + 11) % 210, (i * 47 + 5) % 190, i % 4 == 0 ? kYellow : kGreen);
    const Mask name = BoldMask(TextMask(sources.unifont, DecodeUtf8("T2C.DAT", "數字方塊"), 3, 4));
    const int nameX = (kScreenWidth - name.width) / 2;
    DrawMask(c, nameX - 2, 12, DilateMask(name, 2), kRed);
    DrawMask(c, nameX, 14, name, kYellow);
    const std::string rows[] = {"1+2=3", "7>5", "9#4"};
    for (int r = 0; r < 3; ++r) {
        for (size_t i = 0; i < rows[r].size(); ++i) {
            const Canvas tile = Mapped(FallingTilePicture(rows[r][i], 0), [](uint8_t v) { return kFallingColours[v & 15]; });
            DrawTile(c, 16 + 12 * r + static_cast<int>(i) * 24, 92 + 36 * r, tile, 2);
        }
    }
    // the frame around the menu's captions; their area inside stays black
    for (int i = 0; i < 3; ++i) DrawRect(c, 215 + 2 * i, 78 + 2 * i, 91 - 4 * i, 110 - 4 * i, i == 1 ? kRed : kGreen);
    FillRect(c, 225, 85, 71, 96, kBlack);
    return c;
}

}  // namespace

void GenerateNumbersCga(const Sources& sources, Output& out) {
    AddFile(out, "CBLOCK.NUM", CgaTileFile());
    AddFile(out, "T2C.DAT", CgaScreenMemory(CgaTitle(sources), "T2C.DAT"));
}

}  // namespace mkdata
