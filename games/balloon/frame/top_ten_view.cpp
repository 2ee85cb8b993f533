/*
 * Draws the ten best results over a full-screen picture and moves its colours until a key is
 * pressed. ShowHiScoreTable fades out, loads the picture and lays the table over it while the
 * screen is black; CycleHiScoreViewUntilKey then fades in, rotates part of MenuPalette and fades
 * out again. The places are fixed here, while colours, frame types and the cycled range come from
 * the layout in use.
 */
#include "games/balloon/frame/top_ten_view.h"

#include "games/balloon/frame/frame.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/read_file.h"
#include "platform/screen.h"
#include "platform/rtl.h"
#include "runtime/frames.h"
#include "runtime/glyph.h"
#include "runtime/key_buffer.h"
#include "runtime/top_ten.h"
#include "runtime/game_traits.h"
#include "runtime/top_ten_cga_view.h"
#include "runtime/vga_direct.h"

namespace gameframe {

namespace {

struct GlyphPlace {
    int16_t x, y, glyph;
};
constexpr GlyphPlace kTitle[] = {{134, 20, 7}, {151, 20, 8}, {168, 20, 9}};
constexpr GlyphPlace kColumnHeads[] = {{20, 50, 67},  {35, 50, 68},  {155, 50, 69},
                                       {170, 50, 70}, {230, 50, 35}, {245, 50, 36}};
constexpr int16_t kNameX = 20, kLevelX = 162, kScoreX = 232;

// Row 1 stands at y 71 and row 10 at y 170, below the column heads at y 50.
int16_t RowY(int row) { return static_cast<int16_t>(60 + 11 * row); }

template <class Entry>
void DrawTableRows(const TopTenTable<Entry>& table, uint16_t colour) {
    vpc::SetColor(colour);
    for (int i = 1; i <= kTopTenRecords; ++i) {
        const Entry& e = table[static_cast<size_t>(i - 1)];
        vpc::OutTextXY(kNameX, RowY(i), e.name.text());
        vpc::OutTextXY(kLevelX, RowY(i), vpc::IntToStr(e.level));
        vpc::OutTextXY(kScoreX, RowY(i), vpc::IntToStr(e.score));
    }
}

void DrawFrameAndTitle(const HiScoreLayout& layout) {
    DrawRampFrame(0, 0, 319, 199, layout.outerFrameType);
    DrawRampFrame(120, 10, 200, 43, layout.titleFrameType);
    for (const GlyphPlace& g : kTitle) {
        if (layout.titleShadowed) DrawGlyphShadow(g.x, g.y, g.glyph, layout.titleColour);
        else DrawGlyph(g.x, g.y, g.glyph, layout.titleColour);
    }
}

void DrawView(const HiScoreLayout& layout, GameId game) {
    DrawFrameAndTitle(layout);
    for (const GlyphPlace& g : kColumnHeads) DrawGlyph(g.x, g.y, g.glyph, layout.headColour);
    // The view shows tables with a level column: the balloon's and the numbers game's.
    WithLoadedTopTen(TraitsOf(game).topTen.layout, [&](const auto& table) {
        // Tested at compile time for each table type: where the entries have no level the body is
        // empty, so DrawTableRows is not instantiated and only the frame, title and heads appear.
        if constexpr (requires { table[0].level; }) DrawTableRows(table, layout.textColour);
    });
}

}  // namespace

const HiScoreLayout kBalloonHiScoreLayout{3, 5, true, 48, 64, 55, false, kBalloonHiScoreCycle};
const HiScoreLayout kNumbersHiScoreLayout{2, 3, false, 24, 40, 12, true, kNumbersHiScoreCycle};

std::string HiScorePictureName(GameId game) { return GameFilePrefix(game) + ".Hi"; }

void LoadHiScorePicture(const std::string& fileName) { vpc::ReadFileInto(fileName, vpc::Pc().vga.data(), vpc::kScreenBytes); }

void CycleHiScorePalette(Palette& palette, const PaletteCycle& cycle) {
    // The first step runs even when a key is already waiting. Rotating before the wait leaves only
    // the DAC write to be done in the retrace.
    do {
        RotatePaletteRange(palette, cycle);
        WaitVerticalRetrace();
        WriteDacRange(palette, cycle.first, cycle.last);
    } while (!vpc::KeyPressed());
}

void ShowHiScoreTable() {
    const FrameGlobals& f = Frame();
    const HiScoreLayout& layout = *f.form->hiScoreLayout;
    FadeToBlack();
    if (layout.clearsScreenFirst) vpc::ClearViewPort();
    // The picture covers all 64000 bytes of the screen, so it must come before DrawView; the fade
    // above hides the drawing.
    LoadHiScorePicture(HiScorePictureName(f.form->game));
    DrawView(layout, f.form->game);
    CycleHiScoreViewUntilKey(layout.cycle);
}

void DrawHiScoreFrameAndTitle() { DrawFrameAndTitle(kBalloonHiScoreLayout); }

void CycleHiScoreViewUntilKey(const PaletteCycle& cycle) {
    FrameGlobals& f = Frame();
    FadeFromBlack(f.MenuPalette);
    CycleHiScorePalette(f.MenuPalette, cycle);
    // The cycling only tests for a key, so the key is still waiting here and would otherwise reach
    // the menu.
    ReadWaitingKeysAway();
    FadeToBlack();
}

void CgaShowHiScoreTable() {
    CgaShowTopTen(Form().game);
}

}  // namespace gameframe
