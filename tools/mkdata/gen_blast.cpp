// The blast game's files: the levels, three samples and the menu picture.
//   T41.VOC the level done (a rising four-note arpeggio), T42.VOC a piece landing (a short low
//     knock), T43.VOC rows cleared (a falling glide); each exactly the size the game reads.
//   T4.PIC the game's menu: the night sky, a well on the left with a pile, its target block and
//     a piece coming down, and a dark plaque at x 222-297, y 80-183 whose plain face holds the
//     five captions (drawn in 192-199 and, the chosen one, in 48-55, shadow 175).
#include <stdexcept>
#include <string>
#include <utility>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/gen_blast.h"
#include "tools/mkdata/gen_menu.h"
#include "tools/mkdata/gen_shooting.h"
#include "tools/mkdata/image_writers.h"

namespace mkdata {

namespace blast_data {

namespace {

constexpr BevelShades kPlaque{kPlaqueLight, kPlaqueDeep, kPlaqueDark, kPlaqueDark};
constexpr int kCell = 10;

// A block as the game draws its cells: colour v, a lighter square in v + 8, a dark centre.
void Block(Canvas& c, int x, int y, uint8_t v) {
    FillRect(c, x, y, kCell, kCell, v);
    FillRect(c, x + 2, y + 2, kCell - 4, kCell - 4, static_cast<uint8_t>(v + 8));
    FillRect(c, x + 4, y + 4, kCell - 8, kCell - 8, 0);
}

void Target(Canvas& c, int x, int y) {
    for (int i = 0; i < 4; ++i) FillRect(c, x + i, y + i, kCell - 2 * i, kCell - 2 * i, static_cast<uint8_t>(161 + 2 * i));
}

void Well(Canvas& c) {
    constexpr int kLeft = 40, kTop = 30, kColumns = 10, kRows = 15;
    FillRect(c, kLeft - 4, kTop - 4, kColumns * kCell + 8, kRows * kCell + 8, MenuPaletteEntry(kPanelDeep));
    FillRect(c, kLeft, kTop, kColumns * kCell, kRows * kCell, 0);
    static const char* const kPile[] = {
        "..........", "..........", "....22....", ".....22...", "..........", "..........", "..........",
        "..........", "..........", "6........3", "61..4...33", "615.44.753", "6157.4T753", "1.5774475.",
        "41.77.1756"};
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kColumns; ++col) {
            const char ch = kPile[r][col];
            const int x = kLeft + kCell * col, y = kTop + kCell * r;
            if (ch == 'T') Target(c, x, y);
            else if (ch >= '1' && ch <= '7') Block(c, x, y, static_cast<uint8_t>(ch - '0'));
        }
}

}  // namespace

Bytes BlastSampleBytes(int n) {
    switch (n) {
        case 1: return ToneSampleBytes(4897, {523, 1046, 4, true});
        case 2: return ToneSampleBytes(2007, {180, 90, 1, false});
        case 3: return ToneSampleBytes(5558, {1400, 350, 1, true});
        default: throw std::out_of_range("no blast sample " + std::to_string(n));
    }
}

Bytes BlastMenuPictureBytes() {
    Canvas c = ShootingSky();
    DrawBevelBlock(c, 222, 80, 76, 104, kPlaque);
    // The sky and the plaque are in picture colours; the well's blocks and target are drawn
    // afterwards in the palette's own entries, as the game draws them.
    c = InMenuPalette(std::move(c));
    Well(c);
    return ScreenPictureBytes(c);
}

}  // namespace blast_data

void GenerateBlast(const Sources& sources, Output& out) {
    const std::string source = "blast/levels.txt";
    const std::vector<Bytes> levels = blast_data::ParseBlastLevels(source, ReadSourceText(sources.data, source));
    Bytes file;
    for (const Bytes& level : levels) file.insert(file.end(), level.begin(), level.end());
    AddFile(out, "T4B.LLL", file);
    // The user levels a new player's editor starts from: the 30 free-play levels, easy ones
    // that follow the same rules, so the editor's play command has a real level at any start
    // level.
    Bytes user;
    for (size_t n = 0; n < blast_data::kUserLevels; ++n) user.insert(user.end(), levels[n].begin(), levels[n].end());
    AddFile(out, "T4B.UUU", user);
    for (int n = 1; n <= 3; ++n) AddFile(out, "T4" + std::to_string(n) + ".VOC", blast_data::BlastSampleBytes(n));
    AddFile(out, "T4.PIC", blast_data::BlastMenuPictureBytes());
}

}  // namespace mkdata
