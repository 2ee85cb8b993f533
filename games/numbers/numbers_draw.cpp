/*
 * Draws the numbers game's board, falling tile, score and landing and removal animations. The
 * short wrappers go through the table that NumbersScreen returns, so callers need not know which
 * build runs; the NumbersVga functions are that table's VGA side and mostly write straight to
 * video memory. LoadTileImages and BuildCellAddresses fill the shared globals that
 * NumbersVgaDrawCell reads, so both must run before a cell is drawn. The animations move only
 * pixels and leave the board's cell data unchanged.
 */
#include "games/numbers/numbers_draw.h"

#include <vector>

#include "games/balloon/frame/contest_clock.h"
#include "games/balloon/frame/panels.h"
#include "games/numbers/numbers_display.h"
#include "games/numbers/numbers_state.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/rtl.h"
#include "runtime/blit.h"

namespace numbers {

namespace {

constexpr int kScreenWidth = 320;
constexpr int kBoardX = 25;
constexpr int kBoardTop = 17;
// Last pixel line of row 15: its top is 17 + 11 * 15 = 182, and a tile is 11 lines high.
constexpr int kBoardBottom = 192;
constexpr uint16_t kTileSizeWord = kTilePixels - 1;
constexpr uint8_t kStripColour = 20;

uint8_t& Pixel(int x, int y) { return vpc::Pc().vga[static_cast<uint16_t>(y * kScreenWidth + x)]; }

int ColumnX(int column) { return kBoardX + kTilePixels * (column - 1); }

void MakeBlank(TileImage& image) {
    image.fill(0);
    SetImageSize(image.data(), kTilePixels, kTilePixels);
}

// The header holds width - 1 and height - 1 as little-endian words, so an 11x11 tile begins 0A 00
// 0A 00.
bool HasTileSize(const TileImage& image) {
    const uint16_t w = static_cast<uint16_t>(image[0] | (image[1] << 8));
    const uint16_t h = static_cast<uint16_t>(image[2] | (image[3] << 8));
    return w == kTileSizeWord && h == kTileSizeWord;
}

void ClearVideoBox(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) Pixel(x, y) = 0;
    }
}

}  // namespace

// Row 0 and column 0 stay unset, so cells count from 1. The largest offset, row 15 column 15, is
// 182 * 320 + 179 = 58419 and fits 16 bits.
void BuildCellAddresses() {
    NumbersGlobals& g = Game();
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c)
            g.cellAddress[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                static_cast<uint16_t>((kBoardTop + kTilePixels * r) * kScreenWidth + ColumnX(c));
    }
}

void LoadTileImages() {
    NumbersGlobals& g = Game();
    // Every code starts blank, so a missing file or a rejected record still leaves a drawable
    // tile. Code 0 has no record and stays blank.
    for (TileImage& image : g.tileImages) MakeBlank(image);
    std::vector<uint8_t> file(kLastTile * kTileImageBytes, 0);
    vpc::DosFile f;
    vpc::Assign(f, "BLOCK.NUM");
    if (vpc::Reset(f, 1)) {
        vpc::BlockRead(f, file.data(), static_cast<uint32_t>(file.size()));
        vpc::Close(f);
    }
    for (int code = 1; code <= kLastTile; ++code) {
        TileImage read{};
        std::copy_n(file.begin() + (code - 1) * static_cast<long>(kTileImageBytes), kTileImageBytes, read.begin());
        // Bytes the file did not supply are 0, so a record missing its header fails this test.
        if (HasTileSize(read)) g.tileImages[static_cast<size_t>(code)] = read;
    }
}

void DrawCellTile(uint8_t code, int column, int row) { NumbersScreen().drawCell(code, column, row); }

void NumbersVgaDrawCell(uint8_t code, int column, int row) {
    const NumbersGlobals& g = Game();
    if (code > kLastTile) code = kEmptyTile;
    const uint8_t* pixels = g.tileImages[code].data() + kImageHeaderBytes;
    const uint16_t at = g.cellAddress[static_cast<size_t>(row)][static_cast<size_t>(column)];
    auto& vga = vpc::Pc().vga;
    for (int i = 0; i < kTilePixels; ++i) {
        for (int x = 0; x < kTilePixels; ++x)
            vga[static_cast<uint16_t>(at + i * kScreenWidth + x)] = pixels[i * kTilePixels + x];
    }
}

void DrawLevelGrid() {
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) DrawCellTile(LevelCell(r, c), c, r);
    }
}

void DrawTileAt(uint8_t code, int16_t x, int16_t y) { NumbersScreen().drawTileAt(code, x, y); }

void NumbersVgaDrawTileAt(uint8_t code, int16_t x, int16_t y) {
    if (code > kLastTile) code = kEmptyTile;
    BlitImage(x, y, Game().tileImages[code].data(), kBlitFastOpaque);
}

void DrawScoreAndNext() { NumbersScreen().scoreAndNext(); }

void NumbersVgaScoreAndNext() {
    const NumbersGlobals& g = Game();
    ClearVideoBox(218, 61, 277, 68);
    vpc::SetColor(12);
    vpc::OutTextXY(217, 61, gameframe::NumberText(g.GameScore, 7));
    NumbersVgaDrawTileAt(g.nextTile, 247, 92);
}

void PushColumnPixelsUp(int column, int gap) { NumbersScreen().pushColumnUp(column, gap); }

void NumbersVgaPushColumnUp(int column, int gap) {
    const int x = ColumnX(column);
    for (int i = 0; i < kTilePixels; ++i) {
        // Top to bottom, because each line is copied onto the one above; the reverse order would
        // smear the lowest line over the whole part.
        for (int y = kTilePixels * (gap + 1) + kBoardTop - i; y <= kBoardBottom - i; ++y) {
            for (int dx = 0; dx < kTilePixels; ++dx) Pixel(x + dx, y - 1) = Pixel(x + dx, y);
        }
        for (int dx = 0; dx < kTilePixels; ++dx) Pixel(x + dx, kBoardBottom - i) = 0;
        vpc::Delay(1);
    }
}

void DropColumnPixels(int column) { NumbersScreen().dropColumn(column); }

void NumbersVgaDropColumn(int column) {
    const int x = ColumnX(column);
    for (int i = 0; i < kTilePixels; ++i) {
        // Bottom to top, so that each line is read before the one above replaces it.
        for (int y = kBoardBottom - kTilePixels + i; y >= kBoardTop + i; --y) {
            for (int dx = 0; dx < kTilePixels; ++dx) Pixel(x + dx, y + 1) = Pixel(x + dx, y);
        }
        for (int dx = 0; dx < kTilePixels; ++dx) Pixel(x + dx, kBoardTop + i) = 0;
        vpc::Delay(1);
    }
}

// Shared by both builds, so it draws through the graphics library. The segment is copied to the
// strip at the top of the screen, then flashed five times.
void ShowRemovedSegment(int column, int row, int length) {
    const int16_t x = static_cast<int16_t>(ColumnX(column));
    const int16_t y = static_cast<int16_t>(kBoardTop + kTilePixels * row);
    const int w = kTilePixels * length;
    const int16_t x2 = static_cast<int16_t>(x + w - 1), y2 = static_cast<int16_t>(y + kTilePixels - 1);
    std::vector<uint8_t> image(vpc::ImageSize(x, y, x2, y2), 0);
    vpc::GetImage(x, y, x2, y2, image.data());
    vpc::SetFillStyle(vpc::SolidFill, kStripColour);
    vpc::Bar(0, 0, 319, 10);
    vpc::PutImage(0, 0, image.data(), vpc::CopyPut);
    for (int i = 0; i < 5; ++i) {
        vpc::PutImage(x, y, image.data(), vpc::NotPut);
        gameframe::WaitHundredths(2);
        // Restores the true colours, so the flashing ends on the normal picture.
        vpc::PutImage(x, y, image.data(), vpc::CopyPut);
        gameframe::WaitHundredths(1);
    }
    // Each wait lasts until the next timer tick: the removal holds the game about 21 ticks.
    NumbersScreen().slideAboveSegment(x, y, w);
}

void NumbersVgaSlideAboveSegment(int16_t x, int16_t y, int w) {
    for (int i = 0; i < kTilePixels; ++i) {
        for (int yy = y - 1 + i; yy >= kBoardTop + i; --yy) {
            for (int dx = 0; dx < w; ++dx) Pixel(x + dx, yy + 1) = Pixel(x + dx, yy);
        }
        for (int dx = 0; dx < w; ++dx) Pixel(x + dx, kBoardTop + i) = 0;
        gameframe::WaitHundredths(1);
    }
}

}  // namespace numbers
