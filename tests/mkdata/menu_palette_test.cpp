// pilado4.plt under the pictures it serves (the menu's screens, the shooting and blast games'
// pictures): the caption gradients and the target's rings are the programs' own, every picture
// keeps its look pixel for pixel, and each gradient stands out from the ground it is drawn on.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "menu/lzss.h"
#include "tests/support/test_support.h"
#include "tools/mkdata/gen_menu.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Picture {
    const char* name;
    Bytes pixels;
};

// Every picture shown under pilado4.plt, as the programs put it on the screen.
std::vector<Picture> PicturesUnderThePalette() {
    std::vector<Picture> pictures;
    Bytes menu(65536, 0);
    const Bytes packed = vpc::test::PackageFile("Menuv.cmp");
    LzssDecode(static_cast<uint16_t>(packed.size()), packed.data(), menu.data());
    menu.resize(64000);
    pictures.push_back({"Menuv.cmp", menu});
    for (const auto& [name, header] : {std::pair{"record.pic", 4}, {"T5.PIC", 4}, {"HISCORE.PIC", 4}, {"SETUP.PIC", 4}, {"Pilado4.dat", 0}}) {
        const Bytes file = vpc::test::PackageFile(name);
        pictures.push_back({name, Bytes(file.begin() + header, file.begin() + header + 64000)});
    }
    return pictures;
}

std::array<int, 3> Rgb(const Bytes& palette, int i) {
    const auto at = static_cast<size_t>(3 * i);
    return {palette.at(at), palette.at(at + 1), palette.at(at + 2)};
}

double Luminance(const std::array<int, 3>& c) { return 0.30 * c[0] + 0.59 * c[1] + 0.11 * c[2]; }

// The entries the programs draw captions and the target with.
std::vector<int> ProgramEntries() {
    std::vector<int> entries;
    for (int first : {48, 56, 88, 136, 192})
        for (int i = 0; i < 8; ++i) entries.push_back(first + i);
    for (int ring : {161, 163, 165, 167}) entries.push_back(ring);
    return entries;
}

}  // namespace

TEST(MenuPalette, NoPictureIsDrawnInTheProgramsGradientsOrTheTargetsRings) {
    std::array<bool, 256> reserved{};
    for (int i : ProgramEntries()) reserved[static_cast<size_t>(i)] = true;
    for (const Picture& p : PicturesUnderThePalette()) {
        int seen = 0;
        for (uint8_t px : p.pixels) seen += reserved[px];
        EXPECT_EQ(seen, 0) << p.name;
    }
}

TEST(MenuPalette, EveryPictureLooksAsItWasDrawnPixelForPixel) {
    // The pictures are drawn in their picture colours; the file and the palette must show each
    // pixel in the colour it was drawn in, wherever that colour lives now.
    const mkdata::Palette drawnIn = mkdata::MenuPictureColours();
    const Bytes palette = vpc::test::PackageFile("pilado4.plt");
    mkdata::Sources sources{mkdata::DataDir{vpc::test::SourceDir() + "/data"}, mkdata::LoadUnifont()};
    const mkdata::Canvas menu = mkdata::DrawMenuScreen(sources, mkdata::ReadMenuTexts(sources.data));
    const Bytes shown = PicturesUnderThePalette().front().pixels;
    ASSERT_EQ(shown, menu.pixels);
    std::array<int, 256> pictureColourOf{};
    for (int c = 0; c < 256; ++c) pictureColourOf[static_cast<size_t>(c)] = c;
    for (int c = 0; c < 256; ++c) {
        const uint8_t entry = mkdata::MenuPaletteEntry(static_cast<uint8_t>(c));
        if (entry != c) pictureColourOf[entry] = c;
    }
    for (const Picture& p : PicturesUnderThePalette()) {
        int differing = 0;
        for (uint8_t px : p.pixels) {
            const int drawnColour = pictureColourOf[px];
            const auto at = static_cast<size_t>(3 * drawnColour);
            const std::array<int, 3> meant{drawnIn.rgb[at], drawnIn.rgb[at + 1], drawnIn.rgb[at + 2]};
            differing += Rgb(palette, px) != meant;
        }
        EXPECT_EQ(differing, 0) << p.name;
    }
}

TEST(MenuPalette, EachCaptionGradientRunsSmoothlyAndStandsOutFromItsGround) {
    const Bytes palette = vpc::test::PackageFile("pilado4.plt");
    const Bytes t5 = vpc::test::PackageFile("T5.PIC"), setup = vpc::test::PackageFile("SETUP.PIC");
    const Bytes hiscore = vpc::test::PackageFile("HISCORE.PIC"), play = vpc::test::PackageFile("Pilado4.dat");
    const Bytes sprites = vpc::test::PackageFile("T5B.DAT");
    const auto at = [](const Bytes& picture, size_t header, int x, int y) { return picture.at(header + static_cast<size_t>(320 * y + x)); };
    const struct {
        int first;
        const char* ground;
        uint8_t groundColour;
    } cases[] = {
        {48, "the shooting menu's caption column", at(t5, 4, 240, 100)},
        {48, "the top-ten title plaque", at(hiscore, 4, 140, 30)},
        {192, "the shooting menu's caption column", at(t5, 4, 240, 100)},
        {192, "SETUP.PIC's blue", at(setup, 4, 30, 70)},
        {88, "SETUP.PIC's blue", at(setup, 4, 30, 70)},
        {136, "the top-ten table", at(hiscore, 4, 100, 55)},
        {136, "the duel's score plaque", at(play, 0, 150, 50)},
        {136, "the solo panel", 0},
        {56, "the closing field's white blocks", sprites.at(68 * 14 + 4 + 8 * 4 + 4)},
    };
    for (const auto& c : cases) {
        const double ground = Luminance(Rgb(palette, c.groundColour));
        for (int i = 0; i < 8; ++i) {
            const double text = Luminance(Rgb(palette, c.first + i));
            EXPECT_GT(std::fabs(text - ground), 15.0) << "gradient " << c.first << " row " << i << " on " << c.ground;
            if (i == 0) continue;
            const std::array<int, 3> a = Rgb(palette, c.first + i - 1), b = Rgb(palette, c.first + i);
            for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(a[static_cast<size_t>(k)] - b[static_cast<size_t>(k)]), 10) << "gradient " << c.first << " step " << i;
        }
    }
    // The frames drawn in 139..153 (step 2) and the ridge of 149/144/140 step smoothly on from
    // the heading gradient.
    for (int i = 137; i <= 155; ++i) EXPECT_LT(Luminance(Rgb(palette, i)), Luminance(Rgb(palette, i - 1)) + 0.01) << i;
}
