// The diamond game's top-ten view (title-menu item 3): the ten best games with the settings
// they ended on, over the high-score picture T3.Hi whose colours 224-239 keep moving until a
// key is pressed; the turned colours stay turned in the menu palette for the next view.
#include "games/balloon/frame/top_ten_view.h"
#include "games/diamond/diamond_game.h"
#include "platform/bgi.h"
#include "platform/rtl.h"
#include "runtime/glyph.h"
#include "runtime/palette.h"
#include "runtime/top_ten.h"

namespace diamond {

namespace {

constexpr uint16_t kHeadColour = 64, kTextColour = 55;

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

}  // namespace

void DiamondShowTopTen() {
    FadeToBlack();
    vpc::ClearViewPort();
    gameframe::LoadHiScorePicture(gameframe::HiScorePictureName(GameId::kDiamond));
    gameframe::DrawHiScoreFrameAndTitle();
    for (const GlyphPlace& h : kHeads) DrawGlyph(h.x, 50, h.glyph, kHeadColour);
    vpc::SetColor(kTextColour);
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
    gameframe::CycleHiScoreViewUntilKey(gameframe::kBalloonHiScoreCycle);
}

}  // namespace diamond
