// The shooting game's CGA cell drawing: a shot step draws a shot as a solid box and the field's
// redraw shows it as an empty one (the flicker the CGA build keeps); the replay's table puts
// the sprite records 1 and 2 at shots and trails instead.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "games/shooting/shooting_game.h"
#include "platform/bgi.h"
#include "runtime/cga_kit.h"
#include "tests/support/host_files.h"
#include "tests/support/test_support.h"

namespace {

using namespace shooting;

// Pixel (x, y) of the CGA library image at the start of the bytes.
int RecordPixel(const uint8_t* record, int x, int y) {
    const uint8_t byte = record[4 + 2 * y + x / 4];
    return (byte >> (6 - 2 * (x % 4))) & 3;
}

void ExpectCell(int c, int r, const std::function<int(int x, int y)>& want, const char* what) {
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(vpc::GetPixel(static_cast<int16_t>(CellX(c) + x), static_cast<int16_t>(CellY(r) + y)), want(x, y)) << what << " " << x << "," << y;
}

}  // namespace

TEST(ShootingCgaDrawing, ShotStepsDrawShotsSolidTheRedrawEmptyAndTheReplayTablePutsRecordsOneAndTwo) {
    const vpc::test::Bytes file = vpc::test::PackageFile("T5BC.DAT");
    ASSERT_EQ(file.size(), 1220u);
    vpc::test::InCgaProgram([&](const std::string&) {
        ShootingGlobals& g = Game();
        for (size_t k = 1; k <= 16; ++k) std::memcpy(g.sprites[k].data(), file.data() + 68 * (k - 1), 68);
        g.spritesRead = true;
        ForgetDrawnField();
        const auto solid = [](int, int) { return 1; };
        const auto empty = [](int, int) { return 0; };

        UseShootingDisplay(kCgaShootingDisplay);
        g.field.At(3, 10) = kShot;
        g.field.At(3, 11) = kTrail;
        CgaFillBox(CellX(3), CellY(11), static_cast<int16_t>(CellX(3) + 7), static_cast<int16_t>(CellY(11) + 7), 9);
        DrawShots();
        ExpectCell(3, 10, solid, "the shot at its step");
        ExpectCell(3, 11, empty, "the trail erased");
        EXPECT_EQ(g.field.At(3, 11), kEmpty);
        DrawField();
        ExpectCell(3, 10, empty, "the shot at the next redraw");

        UseShootingDisplay(kCgaReplayShootingDisplay);
        g.field.At(3, 9) = kShot;
        g.field.At(3, 10) = kTrail;
        CgaFillBox(CellX(3), CellY(10), static_cast<int16_t>(CellX(3) + 7), static_cast<int16_t>(CellY(10) + 7), 9);
        DrawShots();
        ExpectCell(3, 9, [&](int x, int y) { return RecordPixel(g.sprites[1].data(), x, y); }, "record 1 at the shot");
        ExpectCell(3, 10, [&](int x, int y) { return RecordPixel(g.sprites[2].data(), x, y); }, "record 2 at the trail");
        EXPECT_EQ(g.field.At(3, 10), kEmpty);
    });
}
