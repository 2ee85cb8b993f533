// The CGA builds' start-up loader and clean-up. As the VGA loader, but the tiles come from
// CBLOCK.BAL as get-image blocks, and there are no palettes, no background tiles and no
// pictures of the options screen and top-ten view. Files are read without checking their
// results; only what would make a put-image read outside its block is checked.
#include "games/diamond/diamond_cga.h"
#include "games/diamond/diamond_display.h"
#include "games/diamond/diamond_game.h"
#include "games/diamond/diamond_rules.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/rtl.h"
#include "runtime/top_ten.h"

namespace diamond {

namespace {

constexpr int16_t kTileLast = kCellPixels - 1;
constexpr uint32_t kTileRowBytes = (kCellPixels + 3) / 4;

uint16_t Word(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// A cell of colour 3 all over, standing in for a block the file did not give whole.
std::vector<uint8_t> FilledTile(size_t bytes) {
    std::vector<uint8_t> block(bytes, 0xFF);
    if (block.size() >= 4) {
        block[0] = block[2] = static_cast<uint8_t>(kTileLast);
        block[1] = block[3] = 0;
    }
    return block;
}

void LoadCgaTiles(DiamondCgaGlobals& cg) {
    const uint16_t bytes = vpc::ImageSize(1, 1, kCellPixels, kCellPixels);
    vpc::DosFile file;
    vpc::Assign(file, "CBLOCK.BAL");
    const bool open = vpc::Reset(file, 1);
    for (std::vector<uint8_t>& tile : cg.tiles) {
        tile.assign(bytes, 0);
        const uint32_t got = open ? vpc::BlockRead(file, tile.data(), bytes) : 0;
        if (!CgaTileFits(tile, got)) tile = FilledTile(bytes);
    }
    if (open) vpc::Close(file);
}

void BuildCellPositions(DiamondCgaGlobals& cg) {
    for (int r = 0; r <= kWellSize + 1; ++r) {
        for (int c = 0; c <= kWellSize + 1; ++c) cg.cellPosition[static_cast<size_t>(r)][static_cast<size_t>(c)] = CellPosition{CellX(c), CellY(r)};
    }
}

}  // namespace

bool CgaTileFits(const std::vector<uint8_t>& block, uint32_t bytesRead) {
    if (block.size() < 4 + kTileRowBytes * kCellPixels || bytesRead < block.size()) return false;
    return Word(block, 0) == kTileLast && Word(block, 2) == kTileLast;
}

void DiamondCgaLoadGameData() {
    DiamondGlobals& g = Game();
    DiamondCgaGlobals& cg = CgaGame();
    gameframe::FrameGlobals& f = gameframe::Frame();
    g.display = &kCgaDiamondDisplay;
    g.options = DiamondOptions{};
    // Music and sound effects on, the glyph font, the voices, the music buffer and the seed.
    gameframe::LoadSettingsFontAndSounds();
    LoadCgaTiles(cg);
    BuildCellPositions(cg);
    LoadTopTenTable<TopTenEntryT3>("TopTen.Bal", LoadedTopTen<TopTenEntryT3>());
    f.screenBufferBytes = gameframe::kCgaScreenBytes;
    f.ScreenBuffer = static_cast<uint8_t*>(vpc::GetMem(f.screenBufferBytes));
}

void DiamondCgaReplayLoadGameData() {
    DiamondCgaLoadGameData();
    UseReplayDefaultOptions();
}

void DiamondCgaFreeGameData() {
    gameframe::FreeGameData();
    for (std::vector<uint8_t>& tile : CgaGame().tiles) std::vector<uint8_t>().swap(tile);
}

}  // namespace diamond
