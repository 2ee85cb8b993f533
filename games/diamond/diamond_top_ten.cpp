// The diamond game's top-ten view (title-menu item 3): the ten best games with the settings
// they ended on, over the high-score picture T3.Hi whose colours 224-239 keep moving until a
// key is pressed; the turned colours stay turned in the menu palette for the next view. On CGA
// the same heads and rows inside frames drawn by code, until a key.
#include "games/balloon/frame/top_ten_view.h"
#include "games/diamond/diamond_cga.h"
#include "games/diamond/diamond_game.h"
#include "platform/bgi.h"
#include "platform/keyboard.h"
#include "platform/rtl.h"
#include "runtime/cga_kit.h"
#include "runtime/glyph.h"
#include "runtime/key_buffer.h"
#include "runtime/palette.h"
#include "runtime/top_ten.h"

namespace diamond {

namespace {

constexpr uint16_t kHeadColour = 64, kTextColour = 55, kCgaTextColour = 2;

struct GlyphPlace {
    int16_t x, glyph;
};
constexpr GlyphPlace kHeads[] = {
    {10, 67},  {25, 68},    // name
    {90, 25},  {105, 26},   // speed
    {130, 71}, {145, 72},   // colours
    {170, 79}, {185, 80},   // length
    {210, 81}, {225, 82},   // match
    {250, 35}, {265, 36},   // score
};

// The ten rows in the colour in force.
void DrawRows() {
    const TopTenTable<TopTenEntryT3>& table = LoadedTopTen<TopTenEntryT3>();
    for (int i = 1; i <= kTopTenRecords; ++i) {
        const TopTenEntryT3& e = table[static_cast<size_t>(i - 1)];
        const int16_t y = static_cast<int16_t>(60 + 11 * i);
        vpc::OutTextXY(10, y, e.name.text());
        vpc::OutTextXY(92, y, vpc::IntToStr(e.speed));
        vpc::OutTextXY(132, y, vpc::IntToStr(e.colours));
        vpc::OutTextXY(172, y, vpc::IntToStr(e.pieceLength));
        vpc::OutTextXY(212, y, vpc::IntToStr(e.matchLength));
        vpc::OutTextXY(252, y, vpc::IntToStr(e.score));
    }
}

}  // namespace

void DiamondShowTopTen() {
    FadeToBlack();
    vpc::ClearViewPort();
    gameframe::LoadHiScorePicture(gameframe::HiScorePictureName(GameId::kDiamond));
    gameframe::DrawHiScoreFrameAndTitle();
    for (const GlyphPlace& h : kHeads) DrawGlyph(h.x, 50, h.glyph, kHeadColour);
    vpc::SetColor(kTextColour);
    DrawRows();
    gameframe::CycleHiScoreViewUntilKey(gameframe::kBalloonHiScoreCycle);
}

void DiamondCgaShowTopTen() {
    ClearKeyBuffer();
    vpc::ClearViewPort();
    CgaShadeFrame(0, 0, 319, 199);
    CgaShadeFrame(120, 10, 200, 43);
    constexpr int16_t kTitleX[3] = {134, 151, 168};
    for (int i = 0; i < 3; ++i) CgaDrawGlyph(kTitleX[i], 20, static_cast<int16_t>(7 + i));
    for (const GlyphPlace& h : kHeads) CgaDrawGlyph(h.x, 50, h.glyph);
    vpc::SetColor(kCgaTextColour);
    DrawRows();
    while (!vpc::KeyPressed()) {
    }
    ReadWaitingKeysAway();
}

}  // namespace diamond
