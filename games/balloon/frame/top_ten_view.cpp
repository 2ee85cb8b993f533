#include "games/balloon/frame/top_ten_view.h"

#include "games/balloon/frame/frame.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/rtl.h"
#include "runtime/frames.h"
#include "runtime/glyph.h"
#include "runtime/key_buffer.h"
#include "runtime/top_ten.h"
#include "runtime/top_ten_cga_view.h"

namespace gameframe {

namespace {

constexpr uint16_t kInputStatusPort = 0x3DA;
constexpr uint8_t kVerticalRetraceBit = 0x08;
constexpr uint16_t kDacWriteIndexPort = 0x3C8;
constexpr uint16_t kDacDataPort = 0x3C9;

// How the two games draw their view; the places are the same in both.
struct HiScoreLayout {
    int16_t outerFrameType;
    int16_t titleFrameType;
    bool titleShadowed;
    uint16_t titleColour;
    uint16_t headColour;
    uint16_t textColour;
    bool clearsScreenFirst;
    PaletteCycle cycle;
};
constexpr HiScoreLayout kBalloonLayout{3, 5, true, 48, 64, 55, false, kBalloonHiScoreCycle};
constexpr HiScoreLayout kNumbersLayout{2, 3, false, 24, 40, 12, true, kNumbersHiScoreCycle};

struct GlyphPlace {
    int16_t x, y, glyph;
};
constexpr GlyphPlace kTitle[] = {{134, 20, 7}, {151, 20, 8}, {168, 20, 9}};
constexpr GlyphPlace kColumnHeads[] = {{20, 50, 67},  {35, 50, 68},  {155, 50, 69},
                                       {170, 50, 70}, {230, 50, 35}, {245, 50, 36}};
constexpr int16_t kNameX = 20, kLevelX = 162, kScoreX = 232;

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

void DrawView(const HiScoreLayout& layout, bool numbers) {
    DrawFrameAndTitle(layout);
    for (const GlyphPlace& g : kColumnHeads) DrawGlyph(g.x, g.y, g.glyph, layout.headColour);
    if (numbers) DrawTableRows(LoadedTopTen<TopTenEntryT2>(), layout.textColour);
    else DrawTableRows(LoadedTopTen<TopTenEntryT1>(), layout.textColour);
}

}  // namespace

std::string HiScorePictureName(uint8_t gameDigit) {
    return std::string("T") + static_cast<char>('0' + gameDigit) + ".Hi";
}

void LoadHiScorePicture(const std::string& fileName) {
    vpc::DosFile file;
    vpc::Assign(file, fileName);
    if (!vpc::Reset(file, 1)) return;
    vpc::BlockRead(file, vpc::Pc().vga.data(), kVgaScreenBytes);
    vpc::Close(file);
}

void RotatePaletteRange(Palette& palette, const PaletteCycle& cycle) {
    if (cycle.first < 0 || cycle.last > 255 || cycle.first >= cycle.last) return;
    const size_t first = static_cast<size_t>(cycle.first) * 3, last = static_cast<size_t>(cycle.last) * 3;
    uint8_t kept[3];
    if (cycle.takesNextColour) {
        for (size_t k = 0; k < 3; ++k) kept[k] = palette[first + k];
        for (size_t i = first; i < last; ++i) palette[i] = palette[i + 3];
        for (size_t k = 0; k < 3; ++k) palette[last + k] = kept[k];
    } else {
        for (size_t k = 0; k < 3; ++k) kept[k] = palette[last + k];
        for (size_t i = last + 2; i >= first + 3; --i) palette[i] = palette[i - 3];
        for (size_t k = 0; k < 3; ++k) palette[first + k] = kept[k];
    }
}

void WaitForRetraceStart() {
    while (vpc::PortIn(kInputStatusPort) & kVerticalRetraceBit) {
    }
    while (!(vpc::PortIn(kInputStatusPort) & kVerticalRetraceBit)) {
    }
}

void WritePaletteRange(const Palette& palette, int first, int last) {
    if (first < 0 || last > 255 || first > last) return;
    vpc::PortOut(kDacWriteIndexPort, static_cast<uint8_t>(first));
    for (size_t i = static_cast<size_t>(first) * 3; i < static_cast<size_t>(last + 1) * 3; ++i)
        vpc::PortOut(kDacDataPort, palette[i]);
}

void CycleHiScorePalette(Palette& palette, const PaletteCycle& cycle) {
    do {
        RotatePaletteRange(palette, cycle);
        WaitForRetraceStart();
        WritePaletteRange(palette, cycle.first, cycle.last);
    } while (!vpc::KeyPressed());
}

void ShowHiScoreTable() {
    const FrameGlobals& f = Frame();
    const bool numbers = f.form && f.form->digit == 2;
    const HiScoreLayout& layout = numbers ? kNumbersLayout : kBalloonLayout;
    FadeToBlack();
    if (layout.clearsScreenFirst) vpc::ClearViewPort();
    LoadHiScorePicture(HiScorePictureName(numbers ? 2 : 1));
    DrawView(layout, numbers);
    CycleHiScoreViewUntilKey(layout.cycle);
}

void DrawHiScoreFrameAndTitle() { DrawFrameAndTitle(kBalloonLayout); }

void CycleHiScoreViewUntilKey(const PaletteCycle& cycle) {
    FrameGlobals& f = Frame();
    FadeFromBlack(f.MenuPalette);
    CycleHiScorePalette(f.MenuPalette, cycle);
    ReadWaitingKeysAway();
    FadeToBlack();
}

void CgaShowHiScoreTable() {
    const FrameGlobals& f = Frame();
    CgaShowTopTen(f.form && f.form->digit == 2 ? TopTenGame::kNumbers : TopTenGame::kBalloon);
}

}  // namespace gameframe
