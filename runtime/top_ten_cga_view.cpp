#include "runtime/top_ten_cga_view.h"

#include "platform/bgi.h"
#include "platform/keyboard.h"
#include "platform/rtl.h"
#include "runtime/cga_kit.h"
#include "runtime/key_buffer.h"

namespace {

struct ColumnHead {
    int16_t glyph;
    int16_t x;
};

struct ViewLayout {
    ColumnHead heads[6];  // name, level, score: two glyphs each
    uint16_t textColour;
};

constexpr ViewLayout kShootingView = {{{67, 20}, {68, 35}, {25, 155}, {26, 170}, {35, 230}, {36, 245}}, 4};
constexpr ViewLayout kBlastView = {{{73, 20}, {74, 35}, {27, 155}, {28, 172}, {41, 230}, {42, 247}}, 15};
constexpr ViewLayout kBalloonNumbersView = {{{67, 20}, {68, 35}, {69, 155}, {70, 170}, {35, 230}, {36, 245}}, 2};

constexpr int16_t kTitleGlyphs[3] = {7, 8, 9};
constexpr int16_t kTitleX[3] = {134, 151, 168};

template <class Entry>
void DrawRows(const TopTenTable<Entry>& table) {
    for (int i = 1; i <= kTopTenRecords; ++i) {
        const Entry& e = table[i - 1];
        const int16_t y = static_cast<int16_t>(60 + 11 * i);
        vpc::OutTextXY(20, y, e.name.text());
        vpc::OutTextXY(162, y, vpc::IntToStr(e.level));
        vpc::OutTextXY(232, y, vpc::IntToStr(e.score));
    }
}

}  // namespace

void CgaShowTopTen(TopTenGame game, BoxFillRoutine blastBoxFill) {
    const ViewLayout* layout = nullptr;
    switch (game) {
        case TopTenGame::kShooting: layout = &kShootingView; break;
        case TopTenGame::kBlast: layout = &kBlastView; break;
        case TopTenGame::kBalloon:
        case TopTenGame::kNumbers: layout = &kBalloonNumbersView; break;
        case TopTenGame::kDiamond: return;
    }
    const bool readsKeysAway = game == TopTenGame::kShooting || game == TopTenGame::kBlast;
    if (readsKeysAway) ReadWaitingKeysAway();
    else ClearKeyBuffer();

    vpc::ClearViewPort();
    CgaShadeFrame(0, 0, 319, 199);
    if (game == TopTenGame::kBlast) (blastBoxFill ? blastBoxFill : CgaFillBox)(7, 7, 312, 192, 0);
    CgaShadeFrame(120, 10, 200, 43);
    for (int i = 0; i < 3; ++i) CgaDrawGlyph(kTitleX[i], 20, kTitleGlyphs[i]);
    for (const ColumnHead& head : layout->heads) CgaDrawGlyph(head.x, 50, head.glyph);

    vpc::SetColor(layout->textColour);
    switch (game) {
        case TopTenGame::kBalloon: DrawRows(LoadedTopTen<TopTenEntryT1>()); break;
        case TopTenGame::kNumbers: DrawRows(LoadedTopTen<TopTenEntryT2>()); break;
        default: DrawRows(LoadedTopTen<TopTenEntry>()); break;
    }

    while (!vpc::KeyPressed()) {
    }
    ReadWaitingKeysAway();
}
