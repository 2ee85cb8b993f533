// The diamond game's play screen: the background tile of the level, the well between its
// walls, the side panel with its captions and numbers and the next piece, the contest clock,
// and the level end's curtain and the game-over caption, on the build's display.
#include "games/balloon/frame/contest_clock.h"
#include "games/balloon/frame/frame.h"
#include "games/balloon/frame/panels.h"
#include "games/diamond/diamond_display.h"
#include "games/diamond/diamond_game.h"
#include "games/diamond/diamond_rules.h"
#include "platform/bgi.h"
#include "runtime/glyph.h"
#include "runtime/palette.h"

namespace diamond {

namespace {

using gameframe::LevelNumberPlace;

struct Caption {
    int16_t x, y, glyph;
    uint16_t colour;
};
constexpr Caption kCaptions[] = {
    {230, 8, 35, 192},  {260, 8, 36, 192},                                          // score
    {220, 31, 69, 198}, {235, 31, 70, 198}, {250, 31, 71, 198}, {265, 31, 72, 198},  // colours
    {220, 54, 77, 204}, {235, 54, 78, 204}, {250, 54, 79, 204}, {265, 54, 80, 204},  // piece length
    {220, 77, 81, 210}, {235, 77, 82, 210}, {250, 77, 83, 210}, {265, 77, 84, 210},  // match length
    {230, 100, 25, 216}, {260, 100, 26, 216},                                       // speed
};

constexpr LevelNumberPlace kScorePlace{216, 23, 284, 29, 213, 23};
constexpr LevelNumberPlace kSettingPlaces[4] = {
    {216, 46, 284, 52, 238, 46}, {216, 69, 284, 75, 238, 69}, {216, 92, 284, 98, 238, 92}, {216, 115, 284, 121, 238, 115}};
constexpr LevelNumberPlace kGemsLeftPlace{238, 176, 269, 184, 238, 178};
constexpr int16_t kPreviewX = 221, kPreviewTopY = 124;

}  // namespace

void DiamondDrawLevelPanel() {
    const TopTenEntryT3& r = Game().result;
    const uint8_t values[4] = {r.colours, r.pieceLength, r.matchLength, r.speed};
    for (int i = 0; i < 4; ++i) DiamondScreen().panelNumber(kSettingPlaces[i], values[i], 3);
}

void DiamondDrawScorePanel() {
    const DiamondGlobals& g = Game();
    const DiamondDisplay& d = DiamondScreen();
    d.panelNumber(kScorePlace, g.result.score, 8);
    d.panelNumber(kGemsLeftPlace, g.gemsToClear, 4);
    // The next piece from its top cell down; its place is not cleared first, as the game
    // always drew it, so a shorter piece after a longer one leaves the longer one's top.
    const int n = PieceLength();
    for (int i = n; i >= 1; --i) d.tileAt(g.next[static_cast<size_t>(i)], kPreviewX, static_cast<int16_t>(kPreviewTopY + kCellPixels * (n - i)));
}

void DrawWellWalls() {
    for (int r = 1; r <= kWellSize; ++r) {
        DrawTileInCell(0, 0, r);
        DrawTileInCell(0, kWellSize + 1, r);
    }
    for (int c = 0; c <= kWellSize + 1; ++c) DrawTileInCell(0, c, kWellSize + 1);
}

void LevelEndCurtain() {
    for (int r = 1; r <= kWellSize; ++r) {
        for (int c = 1; c <= kWellSize; ++c) DrawTileInCell(0, c, r);
        gameframe::WaitHundredths(5);
    }
}

void DiamondDrawPlayScreen() {
    DiamondGlobals& g = Game();
    const gameframe::Adapter& a = gameframe::Display();
    const DiamondDisplay& d = DiamondScreen();
    a.fadeOut();
    g.background = static_cast<uint8_t>(g.background % d.backgrounds + 1);
    a.background(g.background);
    a.panelFrame(215, 7, 70, 185, g.session.panelRamp);
    DrawWellWalls();
    vpc::SetFillStyle(vpc::SolidFill, 0);
    vpc::Bar(25, 16, 184, 175);
    for (const Caption& c : kCaptions) d.caption(c.x, c.y, c.glyph, c.colour);
    DiamondDrawScorePanel();
    DiamondDrawLevelPanel();
    if (g.session.clockShown) gameframe::DrawContestClock();
    a.fadeIn(gameframe::Frame().PlayPalette);
}

void DrawGameOverLines(uint16_t upperColour, uint16_t lowerColour) {
    const DiamondDisplay& d = DiamondScreen();
    for (int i = 0; i <= 3; ++i) d.gameOverGlyph(static_cast<int16_t>(65 + 15 * i), 85, static_cast<int16_t>(89 + i), upperColour);
    for (int i = 3; i >= 0; --i) d.gameOverGlyph(static_cast<int16_t>(65 + 15 * i), 100, static_cast<int16_t>(93 + i), lowerColour);
}

void DiamondGameOverCaption(uint16_t upperColour, uint16_t lowerColour, uint16_t hundredths) {
    DrawGameOverLines(upperColour, lowerColour);
    gameframe::WaitHundredths(hundredths);
}

}  // namespace diamond
