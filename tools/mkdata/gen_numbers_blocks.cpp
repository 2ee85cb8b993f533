// BLOCK.NUM, the numbers game's tiles: 41 ImageBlocks of 11x11 (header 10, 10, then 121
// pixels), codes 1-41 in order. The falling tiles (1-21) are raised blocks in a colour per
// kind (digits, operators, relations, brackets) with a dark sign; the bomb is a black ball
// with a burning fuse. The level tiles (22-41) are plainly unlike them: dark sunk stone whose
// signs are drawn in the play palette's turning loop, so they shimmer while a game runs. Drawn
// opaque: colour 0 is black.
#include <array>
#include <string_view>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/gen_numbers.h"
#include "tools/mkdata/generators.h"

namespace mkdata {

namespace {

using namespace numbers_data;

constexpr int kTile = 11;
constexpr int kSignWidth = 5, kSignHeight = 7;

// The signs in 5x7, "#" drawn as the unequal sign, "*" and "/" as times and divide.
struct Sign {
    char symbol;
    std::array<std::string_view, kSignHeight> rows;
};
constexpr Sign kSigns[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'*', {".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "....."}},
    {'/', {".....", "..#..", ".....", "#####", ".....", "..#..", "....."}},
    {'<', {"....#", "...#.", "..#..", ".#...", "..#..", "...#.", "....#"}},
    {'>', {"#....", ".#...", "..#..", "...#.", "..#..", ".#...", "#...."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {'#', {"....#", "...#.", "#####", "..#..", "#####", ".#...", "#...."}},
};

const Sign& SignFor(char symbol) {
    for (const Sign& s : kSigns) {
        if (s.symbol == symbol) return s;
    }
    throw DataError(std::string("no sign for '") + symbol + "'");
}

// The kind of a sign: 0 digits, 1 operators, 2 relations, 3 brackets.
int KindOf(char symbol) {
    if (symbol >= '0' && symbol <= '9') return 0;
    if (std::string_view("+-*/").find(symbol) != std::string_view::npos) return 1;
    if (symbol == '(' || symbol == ')') return 3;
    return 2;
}

template <class ColourAt>
void DrawSign(Canvas& c, char symbol, ColourAt colourAt) {
    const Sign& s = SignFor(symbol);
    for (int y = 0; y < kSignHeight; ++y) {
        for (int x = 0; x < kSignWidth; ++x) {
            if (s.rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#') PutPixel(c, 3 + x, 2 + y, colourAt(x, y));
        }
    }
}

}  // namespace

Canvas numbers_data::FallingTilePicture(char symbol, uint8_t kindColours) {
    const uint8_t first = static_cast<uint8_t>(kindColours + 4 * KindOf(symbol));
    const uint8_t face = first, light = static_cast<uint8_t>(first + 1), dark = static_cast<uint8_t>(first + 2),
                  ink = static_cast<uint8_t>(first + 3);
    Canvas c = MakeCanvas(kTile, kTile, face);
    DrawLine(c, 0, 0, kTile - 1, 0, light);
    DrawLine(c, 0, 0, 0, kTile - 1, light);
    DrawLine(c, 1, kTile - 1, kTile - 1, kTile - 1, dark);
    DrawLine(c, kTile - 1, 1, kTile - 1, kTile - 1, dark);
    DrawSign(c, symbol, [&](int, int) { return ink; });
    return c;
}

Canvas numbers_data::BombPicture() {
    Canvas c = MakeCanvas(kTile, kTile, 0);
    FillCircle(c, 5, 6, 4, 8);   // dark grey ball
    DrawCircle(c, 5, 6, 4, 7);
    PutPixel(c, 4, 5, 15);       // its shine
    PutPixel(c, 3, 5, 7);
    DrawLine(c, 6, 2, 8, 0, 6);  // the fuse
    PutPixel(c, 9, 0, 14);       // burning
    PutPixel(c, 10, 1, 12);
    return c;
}

// Sunk stone: dark above and left, light below and right; the sign in the turning loop.
Canvas numbers_data::LevelTilePicture(char symbol) {
    Canvas c = MakeCanvas(kTile, kTile, kStoneFace);
    DrawLine(c, 0, 0, kTile - 1, 0, kStoneDeep);
    DrawLine(c, 0, 0, 0, kTile - 1, kStoneDeep);
    DrawLine(c, 1, kTile - 1, kTile - 1, kTile - 1, kStoneLight);
    DrawLine(c, kTile - 1, 1, kTile - 1, kTile - 1, kStoneLight);
    DrawLine(c, 1, 1, kTile - 2, 1, kStoneDark);
    DrawSign(c, symbol, [](int x, int y) { return static_cast<uint8_t>(kShimmerFirst + (x + y) % kShimmerCount); });
    return c;
}

namespace {

void AppendImage(Bytes& out, const Canvas& c) {
    PutU16(out, kTile - 1);
    PutU16(out, kTile - 1);
    out.insert(out.end(), c.pixels.begin(), c.pixels.end());
}

}  // namespace

void GenerateNumbersBlocks(const Sources&, Output& out) {
    Bytes file;
    for (char symbol : kSignOrder) AppendImage(file, FallingTilePicture(symbol, kFallingFirst));
    AppendImage(file, BombPicture());
    for (char symbol : kSignOrder) AppendImage(file, LevelTilePicture(symbol));
    if (file.size() != 41u * 125u) throw DataError("BLOCK.NUM must hold 41 tiles of 125 bytes");
    AddFile(out, "BLOCK.NUM", file);
}

}  // namespace mkdata
