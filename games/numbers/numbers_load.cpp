// The numbers game's start-up loader. Files are read without checking their results, as the
// game always did: a missing or short file leaves what it did not fill as it was. Only what
// would make the game index outside its tables is checked (the tile images, the level bytes).
#include "games/balloon/frame/frame.h"
#include "games/numbers/numbers_board.h"
#include "games/numbers/numbers_display.h"
#include "games/numbers/numbers_draw.h"
#include "games/numbers/numbers_game.h"
#include "games/numbers/numbers_tiles.h"
#include "platform/dos.h"
#include "platform/read_file.h"
#include "platform/screen.h"
#include "platform/rtl.h"
#include "runtime/top_ten.h"

namespace numbers {

void NumbersLoadGameData() {
    NumbersGlobals& g = Game();
    gameframe::FrameGlobals& f = gameframe::Frame();
    g.display = &kVgaNumbersDisplay;
    gameframe::LoadSettingsFontAndSounds();  // the random generator is seeded last
    BuildTileBag();
    LoadTileImages();
    vpc::ReadFileInto("PATTERN", f.BackgroundTiles.data(), 4 * gameframe::kTileBytes);
    gameframe::OpenLevelFile();
    gameframe::Settings().LevelLimit = f.form->freePlayLevelLimit;
    LoadTopTenTable<TopTenEntryT2>("TopTen.Num", LoadedTopTen<TopTenEntryT2>());
    vpc::ReadFileInto("PALETTE.NUM", f.PlayPalette.data(), 768);
    vpc::ReadFileInto("PALETTE1.NUM", f.MenuPalette.data(), 768);
    BuildCellAddresses();
    f.screenBufferBytes = vpc::kScreenBytes;
    f.ScreenBuffer = static_cast<uint8_t*>(vpc::GetMem(f.screenBufferBytes));
    for (auto& row : g.charGrid) row.fill(kBlank);
}

}  // namespace numbers
