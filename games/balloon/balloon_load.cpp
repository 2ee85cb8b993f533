// The balloon game's start-up loader and its level loading. Files are read without checking
// their results, as the game always did: a missing or short file leaves what it did not fill
// as it was. Only what would make the game index outside its tables is checked.
#include "games/balloon/balloon_display.h"
#include "games/balloon/balloon_game.h"

#include <cstring>
#include <string>

#include "games/balloon/balloon_well.h"
#include "games/balloon/frame/frame.h"
#include "platform/dos.h"
#include "platform/read_file.h"
#include "platform/rtl.h"
#include "platform/screen.h"
#include "runtime/blit.h"
#include "runtime/glyph.h"
#include "runtime/top_ten.h"
#include "sound/music_unit.h"
#include "sound/voice.h"

namespace balloon {


BalloonGlobals& Game() { return vpc::ProgramState<BalloonGlobals>(); }

namespace {

constexpr uint32_t kPatternBytes = 81;
constexpr uint32_t kBalloonImageOffset = 16 * kPatternBytes;  // 1296
constexpr uint16_t kBalloonSizeWord = 18;                      // width - 1 and height - 1

void LoadBlockFile(BalloonGlobals& g) {
    std::array<uint8_t, kBlockFileBytes> file{};
    vpc::ReadFileInto("BLOCK.KID", file.data(), kBlockFileBytes);
    for (CellPattern& p : g.cellPatterns) {
        for (auto& row : p) row.fill(0);
    }
    for (uint32_t v = 1; v <= 16; ++v) {
        const uint8_t* src = file.data() + (v - 1) * kPatternBytes;
        for (int r = 0; r < 9; ++r) std::memcpy(g.cellPatterns[v][static_cast<size_t>(r)].data(), src + 9 * r, 9);
    }
    std::memcpy(g.balloonImage.data(), file.data() + kBalloonImageOffset, kBalloonImageBytes);
    // The balloon is blitted unclipped: only an image of the size the game was drawn for is used.
    const uint16_t w = static_cast<uint16_t>(g.balloonImage[0] | (g.balloonImage[1] << 8));
    const uint16_t h = static_cast<uint16_t>(g.balloonImage[2] | (g.balloonImage[3] << 8));
    g.balloonImageUsable = w == kBalloonSizeWord && h == kBalloonSizeWord;
}

void ClearWell(BalloonGlobals& g) {
    for (int r = 1; r <= kWellRows; ++r) {
        for (int c = 1; c <= kWellColumns; ++c) g.board[static_cast<size_t>(r)][static_cast<size_t>(c)] = kEmpty;
    }
}

}  // namespace

bool IsLevelCellValue(uint8_t v) { return v == kEmpty || (v >= kFirstLevelBlock && v <= kFixedBlock) || v == kBalloonMarker; }

bool HasCellPicture(uint8_t v) { return v <= kFixedBlock; }

void BalloonLoadLevel() {
    BalloonGlobals& g = Game();
    gameframe::FrameGlobals& f = gameframe::Frame();
    g.balloonColumn = 0;
    if (g.GameLevel < 1) return;  // no record 0: nothing is read, and the level has no balloon
    std::array<uint8_t, kLevelRecordBytes> record{};
    for (int r = 1; r <= kWellRows; ++r) {
        for (int c = 1; c <= kWellColumns; ++c)
            record[static_cast<size_t>((r - 1) * kWellColumns + c - 1)] = g.board[static_cast<size_t>(r)][static_cast<size_t>(c)];
    }
    if (vpc::IsOpen(f.levelFile)) {
        vpc::Seek(f.levelFile, static_cast<uint32_t>(g.GameLevel - 1) * kLevelRecordBytes);
        vpc::BlockRead(f.levelFile, record.data(), kLevelRecordBytes);
    }
    for (int r = 1; r <= kWellRows; ++r) {
        for (int c = 1; c <= kWellColumns; ++c) {
            uint8_t v = record[static_cast<size_t>((r - 1) * kWellColumns + c - 1)];
            // A value without a picture (17-254) would be drawn from outside the pattern table
            // and, as 254, taken for a wall inside the well: it stands for a fixed block.
            if (v != kBalloonMarker && !HasCellPicture(v)) v = kFixedBlock;
            g.board[static_cast<size_t>(r)][static_cast<size_t>(c)] = v;
            if (g.balloonColumn == 0 && v == kBalloonMarker) {
                g.balloonColumn = static_cast<int16_t>(c);
                g.balloonRow = static_cast<int16_t>(r);
                g.balloonDx = 0;
                g.balloonDy = 0;
            }
        }
    }
}

bool BalloonLevelPlayable() {
    const BalloonGlobals& g = Game();
    return g.balloonColumn != 0 && g.balloonRow > 1;
}

void BalloonLoadSettingsAndSounds() {
    gameframe::LoadSettingsFontAndSounds();
    for (auto& row : Game().board) row.fill(kWall);
}

void BalloonLoadGameData() {
    BalloonGlobals& g = Game();
    g.display = &kVgaBalloonDisplay;
    gameframe::FrameGlobals& f = gameframe::Frame();
    gameframe::GameSettings& s = gameframe::Settings();
    BalloonLoadSettingsAndSounds();
    LoadBlockFile(g);
    vpc::ReadFileInto("PATTERN", f.BackgroundTiles.data(), 4 * gameframe::kTileBytes);
    ClearWell(g);
    gameframe::OpenLevelFile();
    s.LevelLimit = f.form->freePlayLevelLimit;
    LoadTopTenTable<TopTenEntryT1>("TopTen.KID", LoadedTopTen<TopTenEntryT1>());
    vpc::ReadFileInto("PALETTE.KID", f.PlayPalette.data(), 768);
    vpc::ReadFileInto("PALETTE1.KID", f.MenuPalette.data(), 768);
    s.AllLevelsUnlocked = false;
    BuildCellOffsets();
    g.balloonTicks = 0;
    f.screenBufferBytes = vpc::kScreenBytes;
    f.ScreenBuffer = static_cast<uint8_t*>(vpc::GetMem(f.screenBufferBytes));
}

}  // namespace balloon
