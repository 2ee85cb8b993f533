// The high-score pictures behind the top-ten views: T1.Hi (balloon game, shown under
// PALETTE1.KID), T2.Hi (numbers game, under PALETTE1.NUM) and T3.Hi (diamond game, under
// Palette1.BAL), each 64000 bytes of a 320x200 screen without header or palette.
//
// The programs draw over them: a ramp frame round the screen (rings 0-7 from the edge), a title
// box at (120, 10)-(200, 43) with three title glyphs inside, the column heads at y 50 (x 20,
// 155 and 230) and ten rows of 8x8 text at y 71 to 178 (name at x 20, level at 162, score at
// 232). The background is drawn in the range of palette entries that the view turns while it
// is shown, as diagonal bands stepping one entry at a time, so the whole range flows across the
// screen; the table sits on a calm dark panel outside that range.
//   T1.Hi: bands in 224-239 (the balloon menu palette's hue circle), the panel in the dark end
//          of the dialog ramp (200-216), balloons from the title picture's colours.
//   T2.Hi: bands in 80-239, the panel black with a grey edge (the standard colours), and a sum
//          drawn large in the bands, shifted half way round the range so it stands out.
//   T3.Hi: bands in 224-239 (Palette1.BAL's hue circle), the panel in the dialog ramp, gems in
//          the bands.
#include <string>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/gen_balloon.h"
#include "tools/mkdata/gen_diamond.h"
#include "tools/mkdata/generators.h"
#include "tools/mkdata/text_source.h"
#include "tools/mkdata/unifont.h"

namespace mkdata {

namespace {

// Where the programs' table goes; the panel lies round it, inside the frame's rings.
constexpr int kPanelLeft = 12, kPanelTop = 47, kPanelRight = 307, kPanelBottom = 188;
constexpr int kTitleLeft = 120, kTitleTop = 10, kTitleRight = 200, kTitleBottom = 43;
constexpr int kFirstRowY = 71, kRowPitch = 11, kRows = 10;

struct Bands {
    int first, count;  // the turned range
    int width;         // pixels of one entry along the diagonal
};

uint8_t BandColour(const Bands& b, int x, int y, int shift) {
    const int step = ((x + y) / b.width + shift) % b.count;
    return static_cast<uint8_t>(b.first + step);
}

void FillBands(Canvas& c, const Bands& b) {
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) PutPixel(c, x, y, BandColour(b, x, y, 0));
}

// The mask drawn in the bands' colours shifted by `shift` entries.
void DrawMaskInBands(Canvas& c, int x, int y, const Mask& m, const Bands& b, int shift) {
    for (int yy = 0; yy < m.height; ++yy)
        for (int xx = 0; xx < m.width; ++xx)
            if (MaskAt(m, xx, yy)) PutPixel(c, x + xx, y + yy, BandColour(b, x + xx, y + yy, shift));
}

struct PanelColours {
    uint8_t face, stripe, edgeLight, edgeDark, rule;
};

// The table's panel from x left on: a face with every other row striped, a one-pixel rule
// under the heads, and the title box's inside in the same face.
void TablePanel(Canvas& c, const PanelColours& k, int left = kPanelLeft) {
    const int w = kPanelRight - left + 1, h = kPanelBottom - kPanelTop + 1;
    FillRect(c, left, kPanelTop, w, h, k.face);
    DrawRect(c, left, kPanelTop, w, h, k.edgeDark);
    FillRect(c, left, kPanelTop, w, 1, k.edgeLight);
    FillRect(c, left, kPanelTop, 1, h, k.edgeLight);
    for (int row = 2; row <= kRows; row += 2)
        FillRect(c, left + 4, kFirstRowY + kRowPitch * (row - 1) - 2, w - 8, kRowPitch - 1, k.stripe);
    FillRect(c, left + 4, 67, w - 8, 1, k.rule);
    FillRect(c, kTitleLeft, kTitleTop, kTitleRight - kTitleLeft + 1, kTitleBottom - kTitleTop + 1, k.face);
}

// --- T1.Hi ---------------------------------------------------------------------------------

void Balloon(Canvas& c, int x, int y, int r, int k) {
    using namespace balloon_data;
    const uint8_t face = static_cast<uint8_t>(kMenuBalloonFirst + 4 * k), light = static_cast<uint8_t>(face + 1),
                  dark = static_cast<uint8_t>(face + 2), string = static_cast<uint8_t>(face + 3);
    DrawLine(c, x, y + r + 1, x - 2, y + r + 5, string);
    DrawLine(c, x - 2, y + r + 5, x + 1, y + r + 9, string);
    FillCircle(c, x, y, r, face);
    DrawCircle(c, x, y, r, dark);
    FillCircle(c, x - r / 3, y - r / 3, r / 3, light);
    PutPixel(c, x, y + r + 1, dark);
}

Canvas BalloonHiScorePicture() {
    using namespace balloon_data;
    Canvas c = MakeCanvas();
    FillBands(c, {kMenuCycleFirst, kMenuCycleCount, 3});
    TablePanel(c, {200, 201, 212, 204, 206});
    // balloons rising in the top band, left and right of the title box
    Balloon(c, 30, 22, 8, 0);
    Balloon(c, 62, 28, 7, 1);
    Balloon(c, 94, 20, 8, 2);
    Balloon(c, 226, 21, 8, 3);
    Balloon(c, 258, 28, 7, 0);
    Balloon(c, 290, 20, 8, 1);
    return c;
}

// --- T2.Hi ---------------------------------------------------------------------------------

constexpr uint8_t kBlack = 0, kDarkGrey = 8, kLightGrey = 7, kDarkBlue = 1;

Canvas NumbersHiScorePicture(const Unifont& font) {
    constexpr Bands kBands{80, 160, 1};
    Canvas c = MakeCanvas();
    FillBands(c, kBands);
    TablePanel(c, {kBlack, kBlack, kLightGrey, kDarkGrey, kDarkBlue});
    const Mask left = BoldMask(TextMask(font, DecodeUtf8("T2.Hi", "1+2"), 2, 2));
    const Mask right = BoldMask(TextMask(font, DecodeUtf8("T2.Hi", "=3"), 2, 2));
    DrawMaskInBands(c, 64 - left.width / 2, 12, left, kBands, 80);
    DrawMaskInBands(c, 258 - right.width / 2, 12, right, kBands, 80);
    return c;
}

// --- T3.Hi ---------------------------------------------------------------------------------

// The diamond game's table starts at x 10, so its panel reaches to the frame's rings; gems cut
// out of the bands, half way round the range, stand left and right of the title box.
Canvas DiamondHiScorePicture() {
    constexpr Bands kBands{diamond_data::kMenuCycleFirst, diamond_data::kMenuCycleCount, 3};
    Canvas c = MakeCanvas();
    FillBands(c, kBands);
    TablePanel(c, {200, 201, 212, 204, 206}, 8);
    Mask gem = MakeMask(17, 17);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 17; ++x)
            if ((x < 8 ? 8 - x : x - 8) + (y < 8 ? 8 - y : y - 8) <= 8) SetMask(gem, x, y);
    for (int x : {24, 60, 96, 208, 244, 280}) DrawMaskInBands(c, x, 18, gem, kBands, 8);
    return c;
}

void AddPicture(Output& out, const char* name, const Canvas& c) {
    if (c.pixels.size() != static_cast<size_t>(kScreenWidth) * kScreenHeight)
        throw DataError(std::string(name) + " must be a whole 320x200 screen");
    AddFile(out, name, Bytes(c.pixels.begin(), c.pixels.end()));
}

}  // namespace

void GenerateHiScorePictures(const Sources& sources, Output& out) {
    AddPicture(out, "T1.Hi", BalloonHiScorePicture());
    AddPicture(out, "T2.Hi", NumbersHiScorePicture(sources.unifont));
    AddPicture(out, "T3.Hi", DiamondHiScorePicture());
}

}  // namespace mkdata
