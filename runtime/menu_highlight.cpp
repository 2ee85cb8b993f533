#include "runtime/menu_highlight.h"

#include "runtime/cga_kit.h"
#include "runtime/glyph.h"

namespace {

struct CaptionGlyph {
    int16_t glyph;
    int16_t x;
};

struct MenuRow {
    int16_t y;
    int count;
    CaptionGlyph glyphs[3];
};

constexpr MenuRow kItem1 = {88, 2, {{1, 232}, {2, 272}}};
constexpr MenuRow kItem2 = {106, 2, {{3, 232}, {4, 272}}};
constexpr MenuRow kItem3 = {124, 2, {{5, 232}, {6, 272}}};
constexpr MenuRow kItem4 = {142, 3, {{7, 232}, {8, 252}, {9, 272}}};
constexpr MenuRow kItem5 = {160, 3, {{10, 232}, {11, 252}, {12, 272}}};
// The diamond game has no level editor: its "play" glyphs stand in the second row.
constexpr MenuRow kDiamondItem1 = {106, 2, {{1, 232}, {2, 272}}};

constexpr MenuRow kFiveItemRows[] = {kItem1, kItem2, kItem3, kItem4, kItem5};
constexpr MenuRow kDiamondRows[] = {kDiamondItem1, kItem3, kItem4, kItem5};

const MenuRow* RowOf(int16_t item, GameMenuLayout layout) {
    if (layout == GameMenuLayout::kDiamondFourItems) {
        return item >= 1 && item <= 4 ? &kDiamondRows[item - 1] : nullptr;
    }
    return item >= 1 && item <= 5 ? &kFiveItemRows[item - 1] : nullptr;
}

void DrawRowVga(const MenuRow* row, uint16_t colour) {
    if (!row) return;
    for (int i = 0; i < row->count; ++i) DrawGlyphShadow(row->glyphs[i].x, row->y, row->glyphs[i].glyph, colour);
}

void DrawRowCga(const MenuRow* row, bool inverse) {
    if (!row) return;
    for (int i = 0; i < row->count; ++i) {
        if (inverse) CgaDrawGlyphInverse(row->glyphs[i].x, row->y, row->glyphs[i].glyph);
        else CgaDrawGlyph(row->glyphs[i].x, row->y, row->glyphs[i].glyph);
    }
}

}  // namespace

void GameMenuHighlight(int16_t newItem, int16_t oldItem, GameMenuLayout layout) {
    DrawRowVga(RowOf(oldItem, layout), kMenuCaptionColour);
    DrawRowVga(RowOf(newItem, layout), kMenuHighlightColour);
}

void CgaGameMenuHighlight(int16_t newItem, int16_t oldItem, GameMenuLayout layout) {
    DrawRowCga(RowOf(oldItem, layout), false);
    DrawRowCga(RowOf(newItem, layout), true);
}

void GameMenuHighlight(int16_t newItem, int16_t oldItem) {
    GameMenuHighlight(newItem, oldItem, GameMenuLayout::kFiveItems);
}

void CgaGameMenuHighlight(int16_t newItem, int16_t oldItem) {
    CgaGameMenuHighlight(newItem, oldItem, GameMenuLayout::kFiveItems);
}
