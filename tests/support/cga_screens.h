// How the CGA program tests run a program headless on a copy of the package, and what they
// compare its screenshots with: the four colours of the CGA palette 0, the pixels of a full-screen CGA library image (T4C.PIC, T4C2.PIC, T5C.PIC), how
// many pixels of a box differ, and a menu item shown chosen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <set>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace cga_screens {

constexpr uint32_t kC0[4] = {0x000000, 0x55FF55, 0xFF5555, 0xFFFF55};  // black, green, red, yellow

struct CgaRun {
    std::string temp;  // where the screenshots go (@ in the options)
    std::string dir;   // the package copy, drive C:
    int exitCode = -1;
};

// The program under --seed 7 and at most 30000 ticks, with the extra host options.
inline CgaRun RunCgaProgram(const std::string& program, const std::string& tag, const std::string& args, const std::string& keys,
                            const vpc::test::PackageChanges& changes = {}, const std::string& extra = "") {
    const vpc::test::PackageRun r =
        vpc::test::RunOnPackageCopy(program, tag, keys, changes, "--seed 7 --max-ticks 30000 " + extra + " " + args);
    return CgaRun{r.temp, r.dir, r.exitCode};
}

inline std::vector<uint32_t> Shot(const CgaRun& run, const std::string& name) {
    return vpc::test::ReadScreenshot(run.temp + "/" + name + ".png").px;
}

inline uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[static_cast<size_t>(y * 320 + x)]; }

// Pixel (x, y) of a whole-screen CGA library image (header, then rows of 80 bytes).
inline int PicturePixel(const std::vector<uint8_t>& picture, int x, int y) {
    const uint8_t byte = picture.at(4 + static_cast<size_t>(80 * y + x / 4));
    return (byte >> (6 - 2 * (x % 4))) & 3;
}

inline void ExpectOnlyCgaColours(const std::vector<uint32_t>& px, const std::string& what, size_t atLeast = 3) {
    const std::set<uint32_t> seen(px.begin(), px.end());
    for (uint32_t c : seen) EXPECT_TRUE(c == kC0[0] || c == kC0[1] || c == kC0[2] || c == kC0[3]) << what << std::hex << ": colour " << c;
    EXPECT_GE(seen.size(), atLeast) << what << ": a picture, not a blank screen";
}

// Pixels of the box that differ from the picture.
inline int OffPicture(const std::vector<uint32_t>& px, const std::vector<uint8_t>& picture, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += At(px, x, y) != kC0[PicturePixel(picture, x, y)];
    return n;
}

inline int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += At(a, x, y) != At(b, x, y);
    return n;
}

// A chosen menu item is a solid block with its glyphs cut out.
inline bool Chosen(const std::vector<uint32_t>& px, int y) {
    int n = 0;
    for (int yy = y; yy < y + 15; ++yy)
        for (int x = 232; x <= 247; ++x) n += At(px, x, yy) == kC0[1];
    return n > 120;
}

// A CGA setup screen's marker frame, open on item 1, after Down and after Up again. Back on
// item 1, the marker of item 2, taken off, also took the last row of item 1's captions (y 74),
// where the two frames meet.
inline void ExpectTheSetupMarkerMoved(const std::vector<uint32_t>& open, const std::vector<uint32_t>& down, const std::vector<uint32_t>& up) {
    EXPECT_GT(Differing(down, open, 20, 54, 100, 79), 0) << "the marker leaves item 1";
    EXPECT_GT(Differing(down, open, 20, 74, 100, 99), 0) << "and goes round item 2";
    EXPECT_EQ(Differing(down, open, 101, 0, 319, 199), 0);
    EXPECT_EQ(Differing(up, open, 0, 0, 319, 73), 0);
    EXPECT_EQ(Differing(up, open, 0, 75, 319, 199), 0);
}

// The frame's CGA menu in a run of the program: it stands over its picture outside the
// captions' column with item 1 chosen; Down moves the choice; item 4's top ten replaces the
// screen, and the menu comes back as it was (CGA memory saved around the item); at the end the
// quit question stands over the menu, neither faded nor cleared.
inline void ExpectTheCgaMenu(const std::string& program, const std::string& pictureName) {
    SCOPED_TRACE(program);
    // Down three times to item 4 (the top ten), Enter, a key back; Down to item 5 and yes.
    const CgaRun run = RunCgaProgram(program, "cga-menu", "", "40 Down\n45 Down\n50 Down\n80 Enter\n130 Space\n200 Down\n220 Enter\n240 Enter\n", {},
                                     "--screenshot 20:@/start.png --screenshot 70:@/item4.png --screenshot 100:@/table.png "
                                     "--screenshot 160:@/back.png --screenshot-exit @/end.png");
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<uint8_t> picture = vpc::test::PackageFile(pictureName);
    ASSERT_EQ(picture.size(), 16004u);
    EXPECT_EQ(picture[0] | picture[1] << 8, 319);
    EXPECT_EQ(picture[2] | picture[3] << 8, 199);
    const auto start = Shot(run, "start");
    ExpectOnlyCgaColours(start, "menu");
    EXPECT_EQ(OffPicture(start, picture, 0, 0, 319, 85), 0);
    EXPECT_EQ(OffPicture(start, picture, 0, 86, 229, 199), 0);
    EXPECT_TRUE(Chosen(start, 88));
    EXPECT_FALSE(Chosen(start, 160));
    const auto item4 = Shot(run, "item4");
    EXPECT_TRUE(Chosen(item4, 142));
    EXPECT_FALSE(Chosen(item4, 88));
    const auto table = Shot(run, "table");
    ExpectOnlyCgaColours(table, "top ten");
    EXPECT_GT(Differing(table, item4, 0, 0, 319, 199), 1000);
    EXPECT_EQ(Shot(run, "back"), item4) << "CGA memory saved around the item comes back";
    const auto end = Shot(run, "end");
    EXPECT_EQ(OffPicture(end, picture, 0, 165, 215, 199), 0);
    EXPECT_GT(Differing(end, item4, 0, 0, 319, 199), 0);
}

}  // namespace cga_screens
