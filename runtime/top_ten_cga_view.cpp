/*
 * Draws a game's loaded top-ten table from the settings in its traits and holds it until a key
 * comes. Keys typed earlier are dropped before drawing, so they cannot close the table at once,
 * and the closing key is dropped after it. The row template serves the record types that have a
 * level.
 */
#include "runtime/top_ten_cga_view.h"

#include "platform/bgi.h"
#include "platform/keyboard.h"
#include "platform/rtl.h"
#include "runtime/cga_kit.h"
#include "runtime/game_traits.h"
#include "runtime/key_buffer.h"

namespace {

constexpr int16_t kTitleGlyphs[3] = {7, 8, 9};
constexpr int16_t kTitleX[3] = {134, 151, 168};

template <class Entry>
void DrawRows(const TopTenTable<Entry>& table) {
    for (int i = 1; i <= kTopTenRecords; ++i) {
        const Entry& e = table[i - 1];
        // Row 1 is at y 71 and row 10 at 170, inside the frame's box of 7 to 192.
        const int16_t y = static_cast<int16_t>(60 + 11 * i);
        vpc::OutTextXY(20, y, e.name.text());
        vpc::OutTextXY(162, y, vpc::IntToStr(e.level));
        vpc::OutTextXY(232, y, vpc::IntToStr(e.score));
    }
}

}  // namespace

void CgaShowTopTen(GameId game, BoxFillRoutine blastBoxFill) {
    const GameTraits& traits = TraitsOf(game);
    const CgaTopTenView* view = traits.cgaTopTenView;
    if (view == nullptr) return;
    if (view->readsKeysAwayFirst) ReadWaitingKeysAway();
    else ClearKeyBuffer();

    vpc::ClearViewPort();
    CgaShadeFrame(0, 0, 319, 199);
    if (view->clearsInside) (blastBoxFill ? blastBoxFill : CgaFillBox)(7, 7, 312, 192, 0);
    CgaShadeFrame(120, 10, 200, 43);
    for (int i = 0; i < 3; ++i) CgaDrawGlyph(kTitleX[i], 20, kTitleGlyphs[i]);
    for (const TopTenColumnHead& head : view->heads) CgaDrawGlyph(head.x, 50, head.glyph);

    vpc::SetColor(view->textColour);
    WithLoadedTopTen(traits.topTen.layout, [](const auto& table) {
        // a table without levels (the diamond game's settings records) has no view here
        if constexpr (requires { table[0].level; }) DrawRows(table);
    });

    while (!vpc::KeyPressed()) {
    }
    // KeyPressed only reports a key and leaves it waiting; without this the caller would read it
    // as its own.
    ReadWaitingKeysAway();
}
