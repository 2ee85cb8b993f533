// The graphics library subset the programs use, on two linked drivers: "SVGA256" (320x200 with
// 256 colours into VGA memory) and "CGA" (320x200 in four colours, the C0 palette, into CGA
// memory in its interleaved layout). Coordinates are 16-bit signed pixels relative to the
// viewport (by default the whole screen, clipping on); every drawing call clips pixel by pixel,
// so nothing is ever written outside the screen. The state belongs to the running program.
//
// Choices where the library leaves room:
// - After InitGraph the drawing colour and the fill colour are the mode's maximum colour
//   (255 on SVGA256, 3 on CGA); line style solid, normal width; fill style solid; the user
//   fill pattern all FFh; viewport the whole screen with clipping; current position (0, 0);
//   the screen cleared to colour 0. Writing is always in copy mode.
// - Colours are kept as given (GetColor returns what SetColor set) and mapped when drawing:
//   on SVGA256 modulo 256; on CGA c <= 3 stays c, a larger c becomes c & 3, or 3 when that
//   is 0 (so 4 and 15 draw in colour 3, 38 and 150 in colour 2), which keeps every non-zero
//   colour visible on a cleared screen.
// - Line styles: bit 15 of the 16-bit pattern governs the line's first pixel (the first
//   endpoint given), bit 14 the next and so on, restarting at every line; a clear bit leaves
//   the pixel as it is. Rectangle draws top and bottom from left to right, then left and right
//   from top to bottom, each a line of its own.
// - Fill patterns are aligned to the screen: row y & 7 of the pattern, bit 7 for x & 7 == 0.
//   Set bits take the fill colour, clear bits colour 0; EmptyFill is colour 0 throughout.
// - PutImage clips the image to the viewport (or to the screen with clipping off) and draws
//   the visible part. It reads the image's header and, of its rows, only the visible part;
//   the caller guarantees that the block holds the rows its header announces.
// - OutTextXY draws only the ink pixels of the 8x8 font, left/top justified, clipped pixel
//   by pixel.
#pragma once

#include <cstdint>
#include <string>

namespace vpc {

// graphresult codes
constexpr int16_t grOk = 0;
constexpr int16_t grNoInitGraph = -1;
constexpr int16_t grNotDetected = -2;
constexpr int16_t grFileNotFound = -3;   // a driver that is not linked in (no file is read)
constexpr int16_t grInvalidDriver = -4;
constexpr int16_t grInvalidMode = -10;
constexpr int16_t grError = -11;

// InstallUserDriver numbers the drivers from here on, in the order they are installed.
constexpr int16_t kFirstUserDriver = 10;
constexpr int kMaxUserDrivers = 10;

// line styles
constexpr uint16_t SolidLn = 0;
constexpr uint16_t DottedLn = 1;
constexpr uint16_t CenterLn = 2;
constexpr uint16_t DashedLn = 3;
constexpr uint16_t UserBitLn = 4;
constexpr uint16_t NormWidth = 1;
constexpr uint16_t ThickWidth = 3;

// fill styles
constexpr uint16_t EmptyFill = 0;
constexpr uint16_t SolidFill = 1;
constexpr uint16_t LineFill = 2;
constexpr uint16_t LtSlashFill = 3;
constexpr uint16_t SlashFill = 4;
constexpr uint16_t BkSlashFill = 5;
constexpr uint16_t LtBkSlashFill = 6;
constexpr uint16_t HatchFill = 7;
constexpr uint16_t XHatchFill = 8;
constexpr uint16_t InterleaveFill = 9;
constexpr uint16_t WideDotFill = 10;
constexpr uint16_t CloseDotFill = 11;
constexpr uint16_t UserFill = 12;

// putimage modes
constexpr uint16_t CopyPut = 0;
constexpr uint16_t XorPut = 1;
constexpr uint16_t OrPut = 2;
constexpr uint16_t AndPut = 3;
constexpr uint16_t NotPut = 4;

using FillPatternType = uint8_t[8];
using DetectRoutine = int16_t (*)();

struct LineSettingsType {
    uint16_t lineStyle;
    uint16_t pattern;  // the pattern in force (for the predefined styles, theirs)
    uint16_t thickness;
};
struct FillSettingsType {
    uint16_t pattern;  // the fill style, UserFill after SetFillPattern
    uint16_t colour;
};

// Install a driver by name with its detection routine; returns its driver number (the same
// number again for a name already installed, grError when the table is full). Names are
// compared without regard to case; only "SVGA256" and "CGA" are linked in, any other name makes
// InitGraph fail with grFileNotFound.
int16_t InstallUserDriver(const std::string& name, DetectRoutine detect);
// The images of the two linked drivers, for RegisterBGIdriver.
const void* Svga256DriverImage();
const void* CgaDriverImage();
// Registers a linked driver image: returns the number of the installed user driver of that
// name, or grInvalidDriver for anything else. Both drivers are always linked in, so InitGraph
// does not depend on it.
int16_t RegisterBGIdriver(const void* driverImage);
// driver 0: detection, calling the installed drivers' routines in the order of installation;
// the first that returns a mode >= 0 is chosen. Otherwise driver is a user driver number and
// mode its mode. Each driver has only mode 0. On success driver and mode say what was chosen
// and the video mode is set; on failure driver holds the error and GraphResult returns it.
// The path is not read.
void InitGraph(int16_t& driver, int16_t& mode, const std::string& path);
int16_t GraphResult();  // and reset to grOk
void CloseGraph();      // back to text mode

int16_t GetMaxX();  // 319, or 0 without graphics
int16_t GetMaxY();  // 199, or 0 without graphics
int16_t GetX();     // current position, relative to the viewport
int16_t GetY();
// Viewport in screen coordinates, both corners included; later coordinates are relative to its
// top left. With clip false drawing is clipped to the screen only.
void SetViewPort(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool clip);

void SetColor(uint16_t colour);
uint16_t GetColor();
uint16_t GetMaxColor();
void PutPixel(int16_t x, int16_t y, uint16_t colour);
uint16_t GetPixel(int16_t x, int16_t y);
void MoveTo(int16_t x, int16_t y);
void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void LineRel(int16_t dx, int16_t dy);
void LineTo(int16_t x, int16_t y);
void Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void SetLineStyle(uint16_t style, uint16_t pattern, uint16_t thickness);
void GetLineSettings(LineSettingsType& settings);
void SetFillStyle(uint16_t pattern, uint16_t colour);  // UserFill selects the user pattern
void SetFillPattern(const FillPatternType pattern, uint16_t colour);
void GetFillPattern(FillPatternType pattern);
void GetFillSettings(FillSettingsType& settings);
void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Bytes of the ImageBlock of that rectangle (corners in any order): 4 + rows * row bytes, a
// row being one byte a pixel on SVGA256, (width + 3) div 4 bytes on CGA. 0 (and grError) when
// that would be 65535 bytes or more.
uint16_t ImageSize(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Writes exactly ImageSize bytes; pixels outside the screen read as 0.
void GetImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, void* bitmap);
void PutImage(int16_t x, int16_t y, const void* bitmap, uint16_t mode);
void OutTextXY(int16_t x, int16_t y, const std::string& text);
uint16_t TextWidth(const std::string& text);  // 8 pixels a character
uint16_t TextHeight(const std::string& text);  // 8
void ClearViewPort();  // colour 0, current position to the viewport's top left
void ClearDevice();    // the whole screen in colour 0, current position (0, 0)

// The default 8x8 font of the library: 8 bytes a character, top row first, leftmost pixel in
// the top bit, for all 256 codes.
const uint8_t* DefaultFont8x8();

}  // namespace vpc
