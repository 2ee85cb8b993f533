// The box of the quit question, B.dat (balloon, numbers and diamond games) and YESNO.PIC
// (shooting and blast games): one 160x79 ImageBlock of 12644 bytes, drawn transparently at
// (40, 90) under the question glyphs at y 111 and the yes and no glyphs at y 145. Its colours
// come from the interface block that every game palette shares: the 202-216 ramp of the
// dialog boxes, 0 for the transparent corners.
#include "tools/mkdata/canvas.h"
#include "tools/mkdata/generators.h"
#include "tools/mkdata/image_writers.h"

namespace mkdata {

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 79;
constexpr int kLeft = 40, kTop = 90;  // where the programs draw it

constexpr uint8_t kFace = 202;  // the face of the dialog boxes
constexpr int kRampOuter = 216, kRampStep = -2, kRings = 4;
constexpr uint8_t kInsetDark = 214, kInsetLight = 206, kInsetFace = 204;
constexpr BevelShades kButton = {210, 206, 212, 216};

// A rectangle given in screen coordinates of the dialog, both corners included.
void ScreenRectFill(Canvas& c, int x1, int y1, int x2, int y2, uint8_t colour) {
    FillRect(c, x1 - kLeft, y1 - kTop, x2 - x1 + 1, y2 - y1 + 1, colour);
}

// A panel sunk into the face: dark above and left, light below and right.
void InsetPanel(Canvas& c, int x1, int y1, int x2, int y2) {
    ScreenRectFill(c, x1, y1, x2, y2, kInsetFace);
    ScreenRectFill(c, x1, y1, x2, y1, kInsetDark);
    ScreenRectFill(c, x1, y1, x1, y2, kInsetDark);
    ScreenRectFill(c, x1, y2, x2, y2, kInsetLight);
    ScreenRectFill(c, x2, y1, x2, y2, kInsetLight);
}

// A raised button around a 16x15 glyph at (gx, gy), with room for its shadow.
void Button(Canvas& c, int gx, int gy) {
    DrawBevelBlock(c, gx - 9 - kLeft, gy - 4 - kTop, 35, 23, kButton);
}

Canvas QuitBox() {
    Canvas c = MakeCanvas(kWidth, kHeight, kFace);
    for (int i = 0; i < kRings; ++i) DrawRect(c, i, i, kWidth - 2 * i, kHeight - 2 * i, static_cast<uint8_t>(kRampOuter + kRampStep * i));
    // rounded corners: the outermost pixels are transparent
    for (int x : {0, kWidth - 1})
        for (int y : {0, kHeight - 1}) PutPixel(c, x, y, 0);
    // the question row: seven glyphs from x 60 to 178 (shadows to 179), y 111 to 126
    InsetPanel(c, 54, 106, 185, 131);
    Button(c, 76, 145);   // yes
    Button(c, 150, 145);  // no
    return c;
}

}  // namespace

void GenerateQuitPictures(const Sources&, Output& out) {
    const Bytes picture = ImageBlockVga(QuitBox());
    if (picture.size() != 12644) throw DataError("the quit box must be 12644 bytes");
    AddFile(out, "B.dat", picture);
    AddFile(out, "YESNO.PIC", picture);
}

}  // namespace mkdata
