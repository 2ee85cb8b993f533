// The diamond game's start-up loader. Files are read without checking their results, as the
// game always did: a missing or short file leaves what it did not fill as it was.
#include "games/balloon/frame/frame.h"
#include "games/diamond/diamond_display.h"
#include "games/diamond/diamond_game.h"
#include "games/diamond/diamond_rules.h"
#include "platform/dos.h"
#include "platform/read_file.h"
#include "platform/rtl.h"
#include "platform/screen.h"
#include "runtime/top_ten.h"

namespace diamond {

using vpc::ReadFileInto;

void DiamondLoadGameData() {
    DiamondGlobals& g = Game();
    gameframe::FrameGlobals& f = gameframe::Frame();
    g.display = &kVgaDiamondDisplay;
    g.options = DiamondOptions{};
    // Music and sound effects on, the glyph font, the voices, the music buffer and the seed.
    gameframe::LoadSettingsFontAndSounds();
    std::array<uint8_t, kTiles * kTileBytes> block{};
    ReadFileInto("BLOCK.BAL", block.data(), static_cast<uint32_t>(block.size()));
    for (size_t k = 0; k < kTiles; ++k) std::copy(block.begin() + static_cast<long>(k * kTileBytes), block.begin() + static_cast<long>((k + 1) * kTileBytes), g.tiles[k].begin());
    BuildCellOffsets();
    ReadFileInto("PATTERN.BAL", f.BackgroundTiles.data(), gameframe::kMaxBackgroundTiles * gameframe::kTileBytes);
    LoadTopTenTable<TopTenEntryT3>("TopTen.Bal", LoadedTopTen<TopTenEntryT3>());
    ReadFileInto("PALETTE.BAL", f.PlayPalette.data(), 768);
    ReadFileInto("Palette1.BAL", f.MenuPalette.data(), 768);
    f.screenBufferBytes = vpc::kScreenBytes;
    f.ScreenBuffer = static_cast<uint8_t*>(vpc::GetMem(f.screenBufferBytes));
}

}  // namespace diamond
