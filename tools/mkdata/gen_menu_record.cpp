// record.pic, the contest result table the menu draws the slots' scores over: a heading, the
// column heads (the five games and the total), and six rows, each with its slot number inside
// the place of the program's row mark (x 5-43) and dark cells under the program's numbers
// (8x8 text at y = row top + 7: scores 5 characters wide from x = 50 + 41 (game - 1), the total
// 6 characters from x = 260).
#include <string>

#include <utility>

#include "tools/mkdata/gen_menu.h"
#include "tools/mkdata/unifont.h"

namespace mkdata {

namespace {

constexpr int kRows = 6;
constexpr int kFirstRowTop = 56, kRowPitch = 22, kRowHeight = 19;
constexpr int kScoreX = 50, kScorePitch = 41, kScoreChars = 5;
constexpr int kSumX = 260, kSumChars = 6;
constexpr int kCharWidth = 8;

void DrawCell(Canvas& c, int x, int y, int w, int h) {
    FillRect(c, x, y, w, h, kTableCellEdge);
    FillRect(c, x + 1, y + 1, w - 2, h - 2, kTableCell);
}

void DrawCentred(Canvas& c, const Mask& m, int centreX, int y, uint8_t colour) {
    DrawMask(c, centreX - m.width / 2 + 1, y + 1, m, kCaptionShadow);
    DrawMask(c, centreX - m.width / 2, y, m, colour);
}

}  // namespace

Canvas DrawRecordTable(const Sources& sources, const MenuTexts& texts) {
    Canvas c = MakeCanvas(kScreenWidth, kScreenHeight, kTableBack);

    const Mask title = BoldMask(TextMask(sources.unifont, texts.recordTitle, 2, 1));
    const int titleX = (kScreenWidth - title.width) / 2;
    const Mask outline = DilateMask(title, 1);
    DrawMask(c, titleX - 1 + 1, 2 - 1 + 1, outline, kTitleShadow);
    DrawMask(c, titleX - 1, 2 - 1, outline, kTitleOutline);
    DrawMaskGradient(c, titleX, 2, title, kGoldFirst, kGoldCount);

    for (int column = 0; column < 6; ++column) {
        const int x = column < 5 ? kScoreX + kScorePitch * column : kSumX;
        const int chars = column < 5 ? kScoreChars : kSumChars;
        const Mask head = TextMask(sources.unifont, texts.recordColumns[static_cast<size_t>(column)], 1, 0);
        DrawCentred(c, head, x + chars * kCharWidth / 2, 38, kTableHeading);
    }

    for (int row = 0; row < kRows; ++row) {
        const int top = kFirstRowTop + kRowPitch * row;
        FillRect(c, 3, top - 1, kScreenWidth - 6, kRowHeight + 2, kTableRowBack);
        FillRect(c, 10, top + 2, 29, kRowHeight - 4, kTableLabel);
        const Mask number = TextMask(sources.unifont, std::u32string(1, static_cast<char32_t>(U'1' + row)), 1, 0);
        DrawCentred(c, number, 24, top + 2, kTableHeading);
        for (int game = 0; game < 5; ++game)
            DrawCell(c, kScoreX + kScorePitch * game - 2, top + 4, kScoreChars * kCharWidth + 4, 12);
        DrawCell(c, kSumX - 2, top + 4, kSumChars * kCharWidth + 4, 12);
    }
    return InMenuPalette(std::move(c));
}

}  // namespace mkdata
