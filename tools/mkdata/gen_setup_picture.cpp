// SETUP.PIC, the picture behind the setup screens of all five games: a title plate "設定"
// (settings) at the top, a panel on the left for the program's captions (x 20-84) and values
// (x 125-149), one row every 16 pixels from y 64 to y 176, and a key-help box on the right.
//
// One file is shown under four palettes: PALETTE1.KID (balloon), PALETTE1.NUM (numbers), the
// palette at the head of T3.DAT (diamond) and pilado4.plt (shooting and blast). So it is drawn
// only in the standard sixteen colours 0-15, which every one of those palettes holds unchanged
// at the same entries. The value column is one flat colour from y 56 to y 184: the programs
// erase a value by putting back a patch of the picture taken from the first value's place.
#include <string>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/generators.h"
#include "tools/mkdata/image_writers.h"
#include "tools/mkdata/text_source.h"
#include "tools/mkdata/unifont.h"

namespace mkdata {

namespace {

// The standard sixteen colours.
constexpr uint8_t kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6,
                  kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11,
                  kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15;

// The panels: the captions and values on the left, the key help on the right.
constexpr int kPanelTop = 52, kPanelBottom = 187;
constexpr int kRowsLeft = 12, kRowsRight = 162;
constexpr int kHelpLeft = 170, kHelpRight = 307;
constexpr uint8_t kPanelFace = kBlue;

// A cell of the background grid, and the block colours of the pieces lying in it: light edge,
// face, dark edge.
constexpr int kCell = 10;
struct BlockColours {
    uint8_t light, face, dark;
};
constexpr BlockColours kBlockColours[] = {
    {kLightRed, kRed, kBlack},     {kYellow, kBrown, kBlack},    {kLightGreen, kGreen, kBlack},
    {kLightCyan, kCyan, kBlack},   {kLightBlue, kBlue, kBlack},  {kLightMagenta, kMagenta, kBlack},
};

std::u32string Text(const char* utf8) { return DecodeUtf8("SETUP.PIC text", utf8); }

void Block(Canvas& c, int col, int row, const BlockColours& k) {
    DrawBevelBlock(c, col * kCell, row * kCell, kCell, kCell, {k.light, k.face, k.dark, kBlack});
}

// Black with a dark grey grid, the look of an empty well.
void Background(Canvas& c) {
    FillRect(c, 0, 0, kScreenWidth, kScreenHeight, kBlack);
    for (int x = 0; x < kScreenWidth; x += kCell) FillRect(c, x, 0, 1, kScreenHeight, kDarkGrey);
    for (int y = 0; y < kScreenHeight; y += kCell) FillRect(c, 0, y, kScreenWidth, 1, kDarkGrey);
}

// Four-block pieces in the top band, left and right of the title plate.
void Pieces(Canvas& c) {
    struct Cell {
        int col, row;
    };
    struct Piece {
        Cell cells[4];
        int colour;
    };
    constexpr Piece kPieces[] = {
        {{{1, 1}, {2, 1}, {3, 1}, {2, 2}}, 0},     {{{5, 2}, {6, 2}, {6, 3}, {7, 3}}, 2},
        {{{8, 1}, {8, 2}, {9, 1}, {9, 2}}, 1},     {{{23, 1}, {23, 2}, {23, 3}, {24, 3}}, 3},
        {{{26, 2}, {27, 2}, {27, 1}, {28, 1}}, 5}, {{{29, 2}, {30, 2}, {30, 3}, {31, 2}}, 4},
    };
    for (const Piece& p : kPieces)
        for (const Cell& cell : p.cells) Block(c, cell.col, cell.row, kBlockColours[p.colour]);
}

// A raised panel: a light outer ring, a dark inner ring, the face inside.
void Panel(Canvas& c, int x1, int y1, int x2, int y2, uint8_t face) {
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    FillRect(c, x1, y1, w, h, face);
    DrawRect(c, x1, y1, w, h, kLightGrey);
    FillRect(c, x1, y1, w, 1, kWhite);
    FillRect(c, x1, y1, 1, h, kWhite);
    DrawRect(c, x1 + 1, y1 + 1, w - 2, h - 2, kDarkGrey);
    DrawRect(c, x1 + 2, y1 + 2, w - 4, h - 4, kBlack);
}

void DrawText(Canvas& c, const Unifont& font, int x, int y, const char* utf8, uint8_t colour) {
    const Mask m = TextMask(font, Text(utf8), 1, 0);
    DrawMask(c, x + 1, y + 1, m, kBlack);
    DrawMask(c, x, y, m, colour);
}

void TitlePlate(Canvas& c, const Unifont& font) {
    Panel(c, 100, 6, 219, 45, kPanelFace);
    const Mask title = BoldMask(TextMask(font, Text("設定"), 2, 6));
    const Mask outline = DilateMask(title, 1);
    const int x = 160 - title.width / 2, y = 10;
    DrawMask(c, x - 1 + 2, y - 1 + 2, outline, kBlack);
    DrawMask(c, x - 1, y - 1, outline, kBrown);
    DrawMask(c, x, y, title, kYellow);
}

void HelpBox(Canvas& c, const Unifont& font) {
    Panel(c, kHelpLeft, kPanelTop, kHelpRight, kPanelBottom, kPanelFace);
    const Mask heading = TextMask(font, Text("說明"), 1, 2);
    const int centre = (kHelpLeft + kHelpRight) / 2;
    DrawMask(c, centre - heading.width / 2 + 1, 63, heading, kBlack);
    DrawMask(c, centre - heading.width / 2, 62, heading, kLightCyan);
    FillRect(c, kHelpLeft + 12, 82, kHelpRight - kHelpLeft - 23, 1, kLightBlue);
    struct Line {
        const char* keys;
        const char* meaning;
    };
    constexpr Line kLines[] = {{"⬆ ⬇", "選擇項目"}, {"⬅➡", "改變設定"}, {"Esc", "離開"}};
    for (int i = 0; i < 3; ++i) {
        const int y = 96 + 26 * i;
        DrawText(c, font, kHelpLeft + 14, y, kLines[i].keys, kYellow);
        DrawText(c, font, kHelpLeft + 56, y, kLines[i].meaning, kWhite);
    }
}

Canvas DrawSetupPicture(const Sources& sources) {
    Canvas c = MakeCanvas();
    Background(c);
    Pieces(c);
    TitlePlate(c, sources.unifont);
    Panel(c, kRowsLeft, kPanelTop, kRowsRight, kPanelBottom, kPanelFace);
    HelpBox(c, sources.unifont);
    return c;
}

}  // namespace

void GenerateSetupPicture(const Sources& sources, Output& out) {
    AddFile(out, "SETUP.PIC", ScreenPictureBytes(DrawSetupPicture(sources)));
}

}  // namespace mkdata
