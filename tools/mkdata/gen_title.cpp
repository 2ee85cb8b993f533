// The title picture of the package, TITLE.PIC with its palette TITLE.PAL: an evening sky,
// tetrominoes falling onto a pile of blocks, the package title in large Chinese characters,
// and the five games on plaques. The texts come from data/title/TITLE.txt.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/generators.h"
#include "tools/mkdata/image_writers.h"
#include "tools/mkdata/palette.h"
#include "tools/mkdata/text_source.h"

namespace mkdata {

namespace {

// Palette layout of TITLE.PAL.
constexpr int kBlockFirst = 16;     // 7 block colours x 4 shades: light, face, dark, deep
constexpr int kBlockColours = 7;
constexpr int kHighlightFirst = 48; // 48..55 caption highlight gradient (yellow to orange)
constexpr int kSkyFirst = 64;       // 64..127 sky from the top down
constexpr int kSkyCount = 64;
constexpr int kGoldFirst = 128;     // 128..143 title face from the top down
constexpr int kGoldCount = 16;
constexpr uint8_t kTitleOutline = 144;
constexpr uint8_t kTitleShadow = 145;
constexpr uint8_t kTitleLight = 146;
constexpr uint8_t kTitleDark = 147;
constexpr int kSilverFirst = 150;   // 150..157 subtitle face
constexpr int kSilverCount = 8;
constexpr uint8_t kSubtitleOutline = 158;
constexpr uint8_t kStarDim = 160;
constexpr uint8_t kStarMid = 161;
constexpr uint8_t kStarBright = 162;
constexpr uint8_t kTrailFirst = 163; // 163..165 speed lines, fainter to brighter
constexpr uint8_t kPlaqueText = 170;
constexpr uint8_t kPlaqueTextShadow = 171;
constexpr uint8_t kGlyphShadow = 175; // the glyph routines' drop shadow
constexpr int kCaptionFirst = 192;    // 192..199 normal caption gradient

constexpr int kCell = 10;  // block size in pixels

constexpr std::array<Rgb, kBlockColours> kBlockFaces = {{
    {58, 10, 12},  // red
    {62, 36, 4},   // orange
    {62, 56, 8},   // yellow
    {10, 52, 14},  // green
    {6, 50, 58},   // cyan
    {14, 24, 62},  // blue
    {44, 14, 58},  // purple
}};

Palette TitlePalette() {
    Palette p;
    SetStandardColours(p);

    SetBlockShades(p, kBlockFirst, kBlockFaces.data(), kBlockColours);
    SetRamp(p, kHighlightFirst, 8, {63, 63, 24}, {63, 34, 0});

    const Rgb skyTop{1, 2, 12}, skyMiddle{22, 9, 34}, skyLow{60, 32, 26};
    SetRamp(p, kSkyFirst, 38, skyTop, skyMiddle);
    SetRamp(p, kSkyFirst + 38, kSkyCount - 38, Mix(skyMiddle, skyLow, 1, 26), skyLow);

    SetTitleGold(p, kGoldFirst);
    SetColour(p, kTitleOutline, {18, 6, 2});
    SetColour(p, kTitleShadow, {4, 1, 8});
    SetColour(p, kTitleLight, {63, 63, 56});
    SetColour(p, kTitleDark, {38, 14, 0});

    SetRamp(p, kSilverFirst, kSilverCount, {63, 63, 63}, {36, 44, 58});
    SetColour(p, kSubtitleOutline, {6, 6, 20});
    SetColour(p, kStarDim, {24, 26, 36});
    SetColour(p, kStarMid, {40, 42, 52});
    SetColour(p, kStarBright, {63, 63, 60});
    SetRamp(p, kTrailFirst, 3, {20, 14, 38}, {36, 30, 52});
    SetColour(p, kPlaqueText, {63, 63, 63});
    SetColour(p, kPlaqueTextShadow, {4, 2, 6});
    SetColour(p, kGlyphShadow, {4, 2, 8});
    SetRamp(p, kCaptionFirst, 8, {63, 63, 63}, {34, 46, 63});
    return p;
}

BevelShades BlockShades(int colour) {
    const auto at = [&](int shade) { return static_cast<uint8_t>(kBlockFirst + 4 * colour + shade); };
    return {at(0), at(1), at(2), at(3)};
}

// A small deterministic generator (a 32-bit LCG) for star positions and the pile.
struct Lcg {
    uint32_t state;
    int Next(int range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 16) % static_cast<uint32_t>(range));
    }
};

// The seven tetrominoes as cells (x, y) in their spawn orientation.
using Shape = std::array<std::array<int, 2>, 4>;
constexpr std::array<Shape, 7> kTetrominoes = {{
    {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}},  // I
    {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}},  // O
    {{{0, 0}, {1, 0}, {2, 0}, {1, 1}}},  // T
    {{{1, 0}, {2, 0}, {0, 1}, {1, 1}}},  // S
    {{{0, 0}, {1, 0}, {1, 1}, {2, 1}}},  // Z
    {{{0, 0}, {0, 1}, {1, 1}, {2, 1}}},  // J
    {{{2, 0}, {0, 1}, {1, 1}, {2, 1}}},  // L
}};

// Rotated a quarter turn `turns` times and moved so that its cells start at 0, 0.
Shape Rotated(Shape s, int turns) {
    for (int t = 0; t < turns; ++t)
        for (auto& cell : s) cell = {-cell[1], cell[0]};
    int minX = 99, minY = 99;
    for (const auto& cell : s) {
        minX = std::min(minX, cell[0]);
        minY = std::min(minY, cell[1]);
    }
    for (auto& cell : s) cell = {cell[0] - minX, cell[1] - minY};
    return s;
}

void DrawPiece(Canvas& c, int x, int y, const Shape& s, int colour) {
    for (const auto& cell : s)
        DrawBevelBlock(c, x + cell[0] * kCell, y + cell[1] * kCell, kCell, kCell, BlockShades(colour));
}

// Pieces dropped at random columns onto the floor of a well as wide as the screen, as in a
// game in progress: colour patches of four with the odd hole. -1 = empty.
constexpr int kPileColumns = kScreenWidth / kCell;
constexpr int kPileRows = 4;
using Pile = std::array<std::array<int, kPileColumns>, kPileRows>;  // row 0 = bottom

Pile BuildPile() {
    Pile pile;
    for (auto& row : pile) row.fill(-1);
    Lcg rng{20240601u};
    for (int attempt = 0; attempt < 400; ++attempt) {
        const int type = rng.Next(7);
        const Shape s = Rotated(kTetrominoes[static_cast<size_t>(type)], rng.Next(4));
        int w = 0, h = 0;
        for (const auto& cell : s) {
            w = std::max(w, cell[0] + 1);
            h = std::max(h, cell[1] + 1);
        }
        const int x = rng.Next(kPileColumns - w + 1);
        // shape y runs downwards; pile rows upwards: cell row of the shape = top - cell y
        const auto fits = [&](int top) {
            for (const auto& cell : s) {
                const int row = top - cell[1];
                if (row < 0) return false;
                if (row < kPileRows && pile[static_cast<size_t>(row)][static_cast<size_t>(x + cell[0])] >= 0)
                    return false;
            }
            return true;
        };
        int top = kPileRows + h;  // start above the pile and fall
        if (!fits(top)) continue;
        while (fits(top - 1)) --top;
        if (top >= kPileRows) continue;  // would stick out above the pile
        for (const auto& cell : s)
            pile[static_cast<size_t>(top - cell[1])][static_cast<size_t>(x + cell[0])] = type;
    }
    return pile;
}

void DrawPile(Canvas& c) {
    const Pile pile = BuildPile();
    for (int row = 0; row < kPileRows; ++row)
        for (int col = 0; col < kPileColumns; ++col) {
            const int colour = pile[static_cast<size_t>(row)][static_cast<size_t>(col)];
            if (colour >= 0)
                DrawBevelBlock(c, col * kCell, kScreenHeight - (row + 1) * kCell, kCell, kCell,
                               BlockShades(colour));
        }
}

void DrawStars(Canvas& c) {
    Lcg rng{1987u};
    for (int i = 0; i < 70; ++i) {
        const int x = rng.Next(kScreenWidth);
        const int y = rng.Next(96);
        const int kind = rng.Next(10);
        if (kind == 0) {  // a bright star with a small cross
            PutPixel(c, x, y, kStarBright);
            for (auto [dx, dy] : {std::array<int, 2>{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                PutPixel(c, x + dx, y + dy, kStarMid);
        } else {
            PutPixel(c, x, y, kind < 5 ? kStarDim : kStarMid);
        }
    }
}

struct FallingPiece {
    int type, turns, x, y;
};

// Falling pieces in the margins, drawn with speed lines above them.
constexpr FallingPiece kFalling[] = {
    {0, 1, 6, 20},    // I, upright, left of the title
    {6, 0, 268, 58},   // L at the right, between title and subtitle
    {2, 2, 2, 94},     // T, upside down, left of the subtitle
    {3, 1, 300, 112},  // S, upright, at the right edge
    {1, 0, 150, 138},  // O, dropping into the gap above the pile
};

void DrawFallingPieces(Canvas& c) {
    for (const FallingPiece& f : kFalling) {
        const Shape s = Rotated(kTetrominoes[static_cast<size_t>(f.type)], f.turns);
        // speed lines above the top cell of every column
        for (const auto& cell : s) {
            bool topOfColumn = true;
            for (const auto& other : s)
                if (other[0] == cell[0] && other[1] < cell[1]) topOfColumn = false;
            if (!topOfColumn) continue;
            const int top = f.y + cell[1] * kCell;
            const int left = f.x + cell[0] * kCell;
            for (int k = 0; k < 3; ++k) {
                const int len = 6 + 4 * k;
                const int lx = left + 2 + 3 * k;
                DrawLine(c, lx, top - 2 - len, lx, top - 3, static_cast<uint8_t>(kTrailFirst + k));
            }
        }
        DrawPiece(c, f.x, f.y, s, f.type);
    }
}

struct TextStyle {
    int outline;       // outline thickness
    int shadowOffset;  // shadow below right of the outline
    uint8_t outlineColour, shadowColour;
    int faceFirst, faceCount;
    bool bevel;
};

void DrawStyledText(Canvas& c, int x, int y, const Mask& text, const TextStyle& s) {
    const Mask outline = DilateMask(text, s.outline);
    DrawMask(c, x - s.outline + s.shadowOffset, y - s.outline + s.shadowOffset, outline, s.shadowColour);
    DrawMask(c, x - s.outline, y - s.outline, outline, s.outlineColour);
    DrawMaskGradient(c, x, y, text, s.faceFirst, s.faceCount);
    if (s.bevel) DrawMaskBevel(c, x, y, text, kTitleLight, kTitleDark);
}

int CentredX(const Mask& m) { return (kScreenWidth - m.width) / 2; }

struct TitleTexts {
    std::u32string title, subtitle;
    std::vector<std::u32string> games;
};

TitleTexts ReadTitleTexts(const DataDir& data) {
    const std::string name = "title/TITLE.txt";
    TitleTexts t;
    for (const SourceLine& line : MeaningfulLines(name, ReadSourceText(data, name))) {
        std::string text;
        const std::string key = SplitFields(line, 1, &text)[0];
        if (text.empty()) throw DataError(line.where + ": no text");
        const std::u32string chars = DecodeUtf8(line.where, text);
        if (key == "title") t.title = chars;
        else if (key == "subtitle") t.subtitle = chars;
        else if (key == "game") t.games.push_back(chars);
        else throw DataError(line.where + ": unknown key " + key);
    }
    if (t.title.empty() || t.subtitle.empty() || t.games.size() != 5)
        throw DataError(name + ": needs a title, a subtitle and five games");
    return t;
}

Canvas DrawTitleScreen(const Sources& sources) {
    const TitleTexts texts = ReadTitleTexts(sources.data);
    Canvas c = MakeCanvas();
    FillVerticalGradient(c, 0, 0, kScreenWidth, kScreenHeight, kSkyFirst, kSkyCount, true);
    DrawStars(c);
    DrawFallingPieces(c);
    DrawPile(c);

    const Mask title = BoldMask(TextMask(sources.unifont, texts.title, 3, 3));
    DrawStyledText(c, CentredX(title), 12, title,
                   {2, 2, kTitleOutline, kTitleShadow, kGoldFirst, kGoldCount, true});

    const Mask subtitle = TextMask(sources.unifont, texts.subtitle, 2, 2);
    DrawStyledText(c, CentredX(subtitle), 74, subtitle,
                   {1, 2, kSubtitleOutline, kTitleShadow, kSilverFirst, kSilverCount, false});

    // The games on plaques in block colours, in the menu's order.
    static constexpr int kPlaqueColours[5] = {0, 4, 6, 1, 3};
    constexpr int kPlaqueW = 48, kPlaqueH = 26, kPlaqueGap = 10;
    constexpr int kRowWidth = 5 * kPlaqueW + 4 * kPlaqueGap;
    for (int i = 0; i < 5; ++i) {
        const int px = (kScreenWidth - kRowWidth) / 2 + i * (kPlaqueW + kPlaqueGap);
        const int py = 116;
        DrawBevelBlock(c, px, py, kPlaqueW, kPlaqueH, BlockShades(kPlaqueColours[i]));
        const Mask name = TextMask(sources.unifont, texts.games[static_cast<size_t>(i)], 1, 0);
        const int tx = px + (kPlaqueW - name.width) / 2, ty = py + (kPlaqueH - name.height) / 2;
        DrawMask(c, tx + 1, ty + 1, name, kPlaqueTextShadow);
        DrawMask(c, tx, ty, name, kPlaqueText);
    }
    return c;
}

}  // namespace

void GenerateTitle(const Sources& sources, Output& out) {
    AddFile(out, "TITLE.PIC", ScreenPictureBytes(DrawTitleScreen(sources)));
    AddFile(out, "TITLE.PAL", PaletteBytes(TitlePalette()));
}

}  // namespace mkdata
