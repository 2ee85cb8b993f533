// The CGA builds' start-up loader and clean-up. As the VGA loader, but the tiles come from
// CBLOCK.NUM as get-image blocks with a table of cell places, and there are no palettes and no
// background tiles. Files are read without checking their results; only what would make a
// put-image read outside its block is checked.
#include <algorithm>
#include <vector>

#include "games/numbers/numbers_board.h"
#include "games/numbers/numbers_cga.h"
#include "games/numbers/numbers_display.h"
#include "games/numbers/numbers_tiles.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/rtl.h"
#include "runtime/top_ten.h"

namespace numbers {

namespace {

constexpr int16_t kTileLast = kTilePixels - 1;

uint16_t Word(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// The header of an 11x11 block, every pixel 0.
void MakeBlank(std::vector<uint8_t>& block) {
    std::fill(block.begin(), block.end(), 0);
    if (block.size() < 4) return;
    block[0] = block[2] = static_cast<uint8_t>(kTileLast);
}

// One record of the file into a block of the size ImageSize gives for the 11x11 area. A block
// whose header says another size, or that the file did not fill, would make put-image read
// past it or draw bytes never read: it is taken as blank.
std::vector<uint8_t> ReadTile(vpc::DosFile& file, bool open) {
    std::vector<uint8_t> block(vpc::ImageSize(0, 0, kTileLast, kTileLast), 0);
    uint32_t got = 0;
    if (open && !block.empty()) got = vpc::BlockRead(file, block.data(), static_cast<uint32_t>(block.size()));
    const uint32_t rowBytes = (kTilePixels + 3) / 4;
    const bool fits = block.size() >= 4 + rowBytes * kTilePixels && got == block.size() && Word(block, 0) == kTileLast &&
                      Word(block, 2) == kTileLast;
    if (!fits) MakeBlank(block);
    return block;
}

void LoadCgaTileImages(NumbersCgaGlobals& cg) {
    vpc::DosFile file;
    vpc::Assign(file, "CBLOCK.NUM");
    const bool open = vpc::Reset(file, 1);
    for (auto& image : cg.tileImages) image = ReadTile(file, open);
    if (open) vpc::Close(file);
}

void BuildCellPlaces(NumbersCgaGlobals& cg) {
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            cg.cellPlace[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                CellPlace{static_cast<int16_t>(25 + kTilePixels * (c - 1)), static_cast<int16_t>(17 + kTilePixels * r)};
        }
    }
}

}  // namespace

void NumbersCgaLoadGameData() {
    NumbersGlobals& g = Game();
    NumbersCgaGlobals& cg = CgaGame();
    gameframe::FrameGlobals& f = gameframe::Frame();
    g.display = &kCgaNumbersDisplay;
    gameframe::LoadSettingsFontAndSounds();  // the random generator is seeded last
    BuildTileBag();
    LoadCgaTileImages(cg);
    gameframe::OpenLevelFile();
    gameframe::Settings().LevelLimit = f.form->freePlayLevelLimit;
    LoadTopTenTable<TopTenEntryT2>("TopTen.Num", LoadedTopTen<TopTenEntryT2>());
    BuildCellPlaces(cg);
    f.screenBufferBytes = gameframe::kCgaScreenBytes;
    f.ScreenBuffer = static_cast<uint8_t*>(vpc::GetMem(f.screenBufferBytes));
    for (auto& row : g.charGrid) row.fill(kBlank);
}

void NumbersCgaFreeGameData() {
    gameframe::FreeGameData();
    for (auto& image : CgaGame().tileImages) std::vector<uint8_t>().swap(image);
}

}  // namespace numbers
