// The menu screen of Menuv.cmp: an evening sky in flat bands, the package title, a strip of
// blocks, and for each game a small picture on a panel above a dark plaque that carries the
// program's caption; below them the plaques of the contest, replay and exit items. The picture
// keeps to flat areas and repeated shapes, so that it compresses to the 17501 bytes the menu
// reads. The texts come from data/menu/pictures.txt.
#include <array>
#include <cstdlib>
#include <string>

#include <utility>

#include "tools/mkdata/gen_menu.h"
#include "tools/mkdata/text_source.h"
#include "tools/mkdata/unifont.h"

namespace mkdata {

namespace {

// Where the program draws the captions of its items: the games' at y 137, the series' and
// exit's at y 167, each 16x15 glyphs with their shadow; the plaques lie under them.
constexpr int kGameCaptionX[5] = {25, 80, 135, 191, 246};
constexpr int kSeriesCaptionX[3] = {96, 168, 240};

constexpr int kPanelTop = 78, kPanelHeight = 49;
constexpr int kGamePlaqueTop = 131, kGamePlaqueHeight = 28;
constexpr int kSeriesPlaqueTop = 161, kSeriesPlaqueHeight = 29;
constexpr int kGameWidth = 51;  // panel and plaque of a game, from caption x - 4

BevelShades BlockShades(int colour) {
    const auto at = [&](int shade) { return static_cast<uint8_t>(kBlockFirst + 4 * colour + shade); };
    return {at(0), at(1), at(2), at(3)};
}

constexpr BevelShades kPlaqueShades{kPlaqueLight, kPlaqueFace, kPlaqueDark, kPlaqueDeep};
constexpr BevelShades kPanelShades{kPanelLight, kPanelFace, kPanelDark, kPanelDeep};

void DrawSky(Canvas& c) {
    for (int y = 0; y < kScreenHeight; ++y)
        FillRect(c, 0, y, kScreenWidth, 1, static_cast<uint8_t>(kSkyFirst + y * kSkyCount / kScreenHeight));
}

// A small deterministic generator (a 32-bit LCG) for the stars.
struct Lcg {
    uint32_t state;
    int Next(int range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 16) % static_cast<uint32_t>(range));
    }
};

// Stars in the dark top of the sky, drawn before the title covers some of them.
void DrawStars(Canvas& c) {
    Lcg rng{8086u};
    for (int i = 0; i < 48; ++i) {
        const int x = rng.Next(kScreenWidth), y = rng.Next(52);
        PutPixel(c, x, y, rng.Next(4) == 0 ? kMenuWhite : static_cast<uint8_t>(24));
    }
}

// Grey bricks along the bottom edge.
void DrawGround(Canvas& c) {
    constexpr int kTop = 192, kBrick = 16;
    const BevelShades grey{28, 22, 18, 16};
    for (int i = 0; i * kBrick < kScreenWidth; ++i) DrawBevelBlock(c, i * kBrick, kTop, kBrick, kScreenHeight - kTop, grey);
}

void DrawTitle(Canvas& c, const Unifont& font, const std::u32string& text) {
    const Mask title = BoldMask(TextMask(font, text, 2, 1));
    const int x = (kScreenWidth - title.width) / 2, y = 10;
    const Mask outline = DilateMask(title, 2);
    DrawMask(c, x, y, outline, kTitleShadow);
    DrawMask(c, x - 2, y - 2, outline, kTitleOutline);
    DrawMaskGradient(c, x, y, title, kGoldFirst, kGoldCount);
}

// A strip of blocks in the seven colours across the screen, under the title.
void DrawBlockStrip(Canvas& c) {
    constexpr int kSize = 10, kTop = 56;
    for (int i = 0; i * kSize < kScreenWidth; ++i) DrawBevelBlock(c, i * kSize, kTop, kSize, kSize, BlockShades(i % 7));
}

void FillDiamond(Canvas& c, int cx, int cy, int rx, int ry, uint8_t colour, uint8_t light) {
    for (int dy = -ry; dy <= ry; ++dy) {
        const int half = rx * (ry - std::abs(dy)) / ry;
        FillRect(c, cx - half, cy + dy, 2 * half + 1, 1, colour);
        if (dy < 0 && half > 1) FillRect(c, cx - half, cy + dy, half, 1, light);  // the lit facet
    }
}

void DrawBalloonIcon(Canvas& c, int x, int y) {
    const int cx = x + 25;
    for (int i = 0; i < 5; ++i) DrawBevelBlock(c, x + 3 + 9 * i, y + 36, 9, 9, BlockShades(i == 2 ? 5 : 6));
    DrawLine(c, cx, y + 26, cx + 2, y + 30, kBalloonString);
    DrawLine(c, cx + 2, y + 30, cx, y + 35, kBalloonString);
    FillCircle(c, cx, y + 14, 11, kBalloonDark);
    FillCircle(c, cx - 1, y + 13, 10, kBalloonRed);
    FillCircle(c, cx - 4, y + 9, 3, kBalloonLight);
    FillRect(c, cx - 1, y + 25, 3, 2, kBalloonDark);
}

void DrawTile(Canvas& c, const Unifont& font, int x, int y, char32_t ch) {
    FillRect(c, x, y, 13, 18, kTileEdge);
    FillRect(c, x, y, 12, 17, kTileFace);
    DrawMask(c, x + 2, y + 1, TextMask(font, std::u32string(1, ch), 1, 0), kTileInk);
}

void DrawNumbersIcon(Canvas& c, const Unifont& font, int x, int y) {
    DrawTile(c, font, x + 3, y + 4, U'3');
    DrawTile(c, font, x + 18, y + 4, U'+');
    DrawTile(c, font, x + 33, y + 4, U'4');
    DrawTile(c, font, x + 10, y + 25, U'=');
    DrawTile(c, font, x + 26, y + 25, U'7');
}

void DrawDiamondIcon(Canvas& c, int x, int y) {
    const std::array<int, 3> column = {4, 0, 2};  // cyan, red, yellow from the top
    for (size_t i = 0; i < column.size(); ++i) {
        const BevelShades s = BlockShades(column[i]);
        FillDiamond(c, x + 25, y + 7 + 12 * static_cast<int>(i), 6, 6, s.face, s.light);
    }
    for (int i = 0; i < 4; ++i) {
        const BevelShades s = BlockShades((i * 3 + 1) % 7);
        FillDiamond(c, x + 7 + 12 * i, y + 40, 5, 4, s.face, s.light);
    }
}

void DrawBlastIcon(Canvas& c, int x, int y) {
    constexpr int kSize = 9;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 5; ++col) {
            const int bx = x + 3 + kSize * col, by = y + 27 + kSize * row;
            if (row == 0 && col == 1) continue;  // a hole in the pile
            if (row == 1 && col == 3) {
                DrawBevelBlock(c, bx, by, kSize, kSize, {kTargetFace, kTargetLight, kTargetLight, kBalloonDark});
                continue;
            }
            DrawBevelBlock(c, bx, by, kSize, kSize, BlockShades((col + row) % 2 == 0 ? 3 : 1));
        }
    // a T piece falling towards the hole
    const BevelShades t = BlockShades(6);
    for (int col = 0; col < 3; ++col) DrawBevelBlock(c, x + 3 + kSize * col, y + 3, kSize, kSize, t);
    DrawBevelBlock(c, x + 3 + kSize, y + 3 + kSize, kSize, kSize, t);
}

void DrawShootingIcon(Canvas& c, int x, int y) {
    // a pattern of coloured segments, shots on their way up, the cannon at the bottom
    for (int i = 0; i < 4; ++i) {
        const BevelShades s = BlockShades(i % 2 == 0 ? 0 : 4);
        FillRect(c, x + 4 + 11 * i, y + 4, 10, 6, s.face);
        FillRect(c, x + 4 + 11 * i, y + 10, 10, 1, s.dark);
    }
    for (int k = 0; k < 3; ++k) FillRect(c, x + 24, y + 14 + 7 * k, 2, 4, kShotColour);
    FillRect(c, x + 22, y + 32, 6, 6, kCannonFace);
    FillRect(c, x + 13, y + 38, 24, 6, kCannonFace);
    FillRect(c, x + 13, y + 43, 24, 1, kCannonDark);
}

}  // namespace

MenuTexts ReadMenuTexts(const DataDir& data) {
    const std::string name = "menu/pictures.txt";
    MenuTexts t;
    for (const SourceLine& line : MeaningfulLines(name, ReadSourceText(data, name))) {
        std::string text;
        const std::string key = SplitFields(line, 1, &text)[0];
        if (text.empty()) throw DataError(line.where + ": no text");
        const std::u32string chars = DecodeUtf8(line.where, text);
        if (key == "menu-title") t.menuTitle = chars;
        else if (key == "record-title") t.recordTitle = chars;
        else if (key == "record-column") t.recordColumns.push_back(chars);
        else throw DataError(line.where + ": unknown key " + key);
    }
    if (t.menuTitle.empty() || t.recordTitle.empty() || t.recordColumns.size() != 6)
        throw DataError(name + ": needs a menu title, a table title and six table columns");
    return t;
}

Canvas DrawMenuScreen(const Sources& sources, const MenuTexts& texts) {
    Canvas c = MakeCanvas();
    DrawSky(c);
    DrawStars(c);
    DrawGround(c);
    DrawTitle(c, sources.unifont, texts.menuTitle);
    DrawBlockStrip(c);
    for (int game = 0; game < 5; ++game) {
        const int x = kGameCaptionX[game] - 4;
        DrawBevelBlock(c, x, kPanelTop, kGameWidth, kPanelHeight, kPanelShades);
        const int ix = x + 1, iy = kPanelTop + 2;
        switch (game) {
            case 0: DrawBalloonIcon(c, ix, iy); break;
            case 1: DrawNumbersIcon(c, sources.unifont, ix, iy); break;
            case 2: DrawDiamondIcon(c, ix, iy); break;
            case 3: DrawBlastIcon(c, ix, iy); break;
            default: DrawShootingIcon(c, ix, iy); break;
        }
        DrawBevelBlock(c, x, kGamePlaqueTop, kGameWidth, kGamePlaqueHeight, kPlaqueShades);
    }
    for (int item = 0; item < 3; ++item)
        DrawBevelBlock(c, kSeriesCaptionX[item] - 7, kSeriesPlaqueTop, 63, kSeriesPlaqueHeight, kPlaqueShades);
    return InMenuPalette(std::move(c));
}

}  // namespace mkdata
