// The CGA builds' start-up loader and clean-up. As the VGA loader, but the cells and the
// balloon come from CBLOCK.KID as get-image blocks, the empty cell is grabbed from the still
// black screen, and there are no palettes and no background tiles. Files are read without
// checking their results; only what would make a put-image read outside its block is checked.
#include <string>

#include "games/balloon/balloon_display.h"
#include "games/balloon/balloon_cga.h"
#include "games/balloon/balloon_game.h"
#include "games/balloon/balloon_well.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/rtl.h"
#include "runtime/glyph.h"
#include "runtime/top_ten.h"
#include "sound/music_unit.h"
#include "sound/voice.h"

namespace balloon {

namespace {


uint16_t Word(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// A block of the side's area as the library sizes it, all pixels 0.
std::vector<uint8_t> BlackBlock(int side) {
    const int16_t last = static_cast<int16_t>(side - 1);
    std::vector<uint8_t> block(vpc::ImageSize(0, 0, last, last), 0);
    if (block.size() >= 4) {
        block[0] = block[2] = static_cast<uint8_t>(last);
        block[1] = block[3] = 0;
    }
    return block;
}

// One block of the file, of the size ImageSize gives for the area. A block whose header says
// another size would make put-image read past it: it is taken as black.
std::vector<uint8_t> ReadBlock(vpc::DosFile& file, bool open, int side) {
    const int16_t last = static_cast<int16_t>(side - 1);
    std::vector<uint8_t> block(vpc::ImageSize(0, 0, last, last), 0);
    if (open && !block.empty()) vpc::BlockRead(file, block.data(), static_cast<uint32_t>(block.size()));
    if (!CgaBlockFits(block, side)) return BlackBlock(side);
    return block;
}

void LoadCgaBlockFile(BalloonCgaGlobals& cg) {
    vpc::DosFile file;
    vpc::Assign(file, "CBLOCK.KID");
    const bool open = vpc::Reset(file, 1);
    for (size_t v = 1; v < kCgaCellImages; ++v) cg.cellImages[v] = ReadBlock(file, open, kCgaCellImageSide);
    cg.balloonImage = ReadBlock(file, open, kCgaBalloonSide);
    if (open) vpc::Close(file);
}

void ClearWell(BalloonGlobals& g) {
    for (int r = 1; r <= kWellRows; ++r) {
        for (int c = 1; c <= kWellColumns; ++c) g.board[static_cast<size_t>(r)][static_cast<size_t>(c)] = kEmpty;
    }
}

void BuildCellPositions(BalloonCgaGlobals& cg) {
    for (int r = 1; r <= kWellRows; ++r) {
        for (int c = 1; c <= kWellColumns; ++c) {
            cg.cellPosition[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                CellPosition{static_cast<int16_t>(58 + kCellPixels * c), static_cast<int16_t>(2 + kCellPixels * r)};
        }
    }
}

}  // namespace

bool CgaBlockFits(const std::vector<uint8_t>& block, int side) {
    if (block.size() < 4) return false;
    const uint32_t rowBytes = static_cast<uint32_t>(side + 3) / 4;
    return Word(block, 0) == side - 1 && Word(block, 2) == side - 1 && block.size() >= 4 + rowBytes * static_cast<uint32_t>(side);
}

void BalloonCgaLoadGameData() {
    BalloonGlobals& g = Game();
    BalloonCgaGlobals& cg = CgaGame();
    gameframe::FrameGlobals& f = gameframe::Frame();
    gameframe::GameSettings& s = gameframe::Settings();
    g.display = &kCgaBalloonDisplay;
    BalloonLoadSettingsAndSounds();
    // The empty cell: the screen's top-left 10x10 pixels, black before the first screen.
    cg.cellImages[0].assign(vpc::ImageSize(0, 0, 9, 9), 0);
    if (!cg.cellImages[0].empty()) vpc::GetImage(0, 0, 9, 9, cg.cellImages[0].data());
    LoadCgaBlockFile(cg);
    ClearWell(g);
    gameframe::OpenLevelFile();
    s.LevelLimit = f.form->freePlayLevelLimit;
    LoadTopTenTable<TopTenEntryT1>("TopTen.KID", LoadedTopTen<TopTenEntryT1>());
    s.AllLevelsUnlocked = false;
    BuildCellPositions(cg);
    g.balloonTicks = 0;
    f.screenBufferBytes = gameframe::kCgaScreenBytes;
    f.ScreenBuffer = static_cast<uint8_t*>(vpc::GetMem(f.screenBufferBytes));
}

void BalloonCgaFreeGameData() {
    gameframe::FreeGameData();
    BalloonCgaGlobals& cg = CgaGame();
    for (auto& image : cg.cellImages) std::vector<uint8_t>().swap(image);
    std::vector<uint8_t>().swap(cg.balloonImage);
}

}  // namespace balloon
