// The fireworks show: rocket physics, burst drawing and erasing, the FireWork file's limits,
// the explosion sample's loading, playing and freeing, and the generated burst and sample data.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/rtl.h"
#include "platform/screen.h"
#include "runtime/fireworks.h"
#include "runtime/game_traits.h"
#include "sound/voice.h"
#include "tests/support/test_support.h"
#include "tools/mkdata/fireworks_data.h"
#include "tools/mkdata/voc_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kWidth = 320;
// The visible part, 320 x 200 pixels. The machine's VGA window is larger, and some tests watch the
// rest of it for stray writes.
constexpr int kScreenBytes = 64000;
constexpr int16_t kParked = 30000;  // a delay that outlasts every test

// --- FireWork files ------------------------------------------------------------------------------

struct FilePoint {
    // Offsets from the burst's centre. Colour 0 is not drawn as such but puts the background back.
    int dx, dy;
    uint8_t colour;
};

struct FileFrame {
    uint16_t count;  // as written in the header, whatever the points that follow
    // Slot of the frame's first point in the shared point table.
    uint16_t index;
    std::vector<FilePoint> points;
};

// Low byte first: 10200 = 27D8h is stored as D8h, 27h.
void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Writes each frame as a five-byte header (count, index, a zero byte) followed by its points of
// five bytes each. Count and index are taken as given and not checked against the points, which is
// what lets the tests build files that claim too much.
Bytes FireworkFile(const std::vector<FileFrame>& frames) {
    Bytes b;
    for (const FileFrame& f : frames) {
        Put16(b, f.count);
        Put16(b, f.index);
        b.push_back(0);
        for (const FilePoint& p : f.points) {
            // Negative offsets go out in two's complement: -1 becomes FFFFh.
            Put16(b, static_cast<unsigned>(p.dx) & 0xFFFF);
            Put16(b, static_cast<unsigned>(p.dy) & 0xFFFF);
            b.push_back(p.colour);
        }
    }
    return b;
}

// 58 frames laid out one after another, frame k holding the given points.
Bytes FileOfFrames(const std::vector<std::vector<FilePoint>>& perFrame) {
    std::vector<FileFrame> frames;
    uint16_t index = 0;
    for (int k = 0; k < kBurstFrames; ++k) {
        // Frames past the end of the list become empty ones, so a test lists frames only up to the
        // last one it needs.
        const std::vector<FilePoint> pts = k < static_cast<int>(perFrame.size()) ? perFrame[static_cast<size_t>(k)]
                                                                                  : std::vector<FilePoint>{};
        frames.push_back({static_cast<uint16_t>(pts.size()), index, pts});
        // A running total, so each frame begins in the slot after the last point of the one
        // before. It has 16 bits; the frames passed here hold 58 points at most.
        index = static_cast<uint16_t>(index + pts.size());
    }
    return FireworkFile(frames);
}

Bytes GeneratedFireworkFile() { return mkdata::FireworkFileBytes(mkdata::MakeFireworkFrames()); }

// --- the screen ----------------------------------------------------------------------------------

uint8_t& Vram(int x, int y) { return vpc::Pc().vga[static_cast<size_t>(y * kWidth + x)]; }

// A background where every pixel differs from its neighbours and none is the rocket's colour.
Bytes PatternedBackground() {
    Bytes b(kScreenBytes);
    // The values run from 16 to 215. Neighbours differ because a step to the right adds 37 modulo
    // 200: pixel 0 is 16, pixel 1 is 53.
    for (int i = 0; i < kScreenBytes; ++i) b[static_cast<size_t>(i)] = static_cast<uint8_t>(16 + (i * 37 + i / kWidth * 11) % 200);
    return b;
}

void ShowBackground(const Bytes& background) {
    std::copy(background.begin(), background.end(), vpc::Pc().vga.begin());
}

bool ScreenIs(const Bytes& expected) {
    // Compares as many bytes as expected holds. With a 64000-byte picture the rest of the VGA
    // window is not looked at.
    return std::equal(expected.begin(), expected.end(), vpc::Pc().vga.begin());
}

// --- the fixture ----------------------------------------------------------------------------------

struct FireworksTest : ::testing::Test {
    vpc::test::TestMachine t;
    std::string dir;

    void SetUp() override {
        dir = vpc::test::MakeTempDir("fireworks");
        // The show opens its files from drive C, which is this temporary directory; without the
        // mapping the files written by WriteFile would not be found.
        vpc::MapDrive(t.m, 'C', dir);
    }
    void WriteFile(const std::string& name, const Bytes& bytes) const { vpc::test::WriteHostFile(dir + "/" + name, bytes); }
    // Runs the body as a program and expects exit code 0. An ASSERT that fails inside the body
    // ends just the body, and the test goes on after Run.
    void Run(const std::function<void()>& body) { ASSERT_EQ(vpc::test::RunAsProgram(body), 0); }
};

void ParkAllRockets() {
    // Delays count down by one a step, so 30000 keeps the rockets still and invisible. Tests then
    // set up just the ones they want to watch, after this call.
    for (Rocket& r : Fireworks().rockets) r = Rocket{.delay = kParked};
}

// Rocket n rising from (x, 197) with the launch values of the given speed and power.
Rocket& Rising(int n, int16_t x, int16_t vx, int16_t power) {
    // Rockets are numbered from 1, as in LaunchRocket; the array counts from 0.
    Rocket& r = Fireworks().rockets[static_cast<size_t>(n - 1)];
    // With delay 0 the rocket moves in the very next step. vy starts at -power because rows count
    // downwards.
    r = Rocket{.burst = 0, .delay = 0, .vx = vx, .power = power, .x = x, .y = 197, .dx = vx,
               .vy = static_cast<int16_t>(-power), .age = 0};
    return r;
}

// --- rockets ------------------------------------------------------------------------------------

struct RiseCase {
    const char* name;
    int16_t x, vx, power;
    // A positive vy is how a rocket shows that it is bursting, both when it has slowed down and
    // when it has left the screen.
    int burstTick;        // the tick in which vy turns positive
    int16_t burstX, burstY;
    // False where the rocket bursts at an edge: its last dot is not drawn there, and the one
    // before has been taken back.
    bool dotLeftOnScreen;  // the last 2x2 dot is drawn where the burst begins
};

TEST_F(FireworksTest, RocketsRiseSlowingEveryTenTicksAndBurstWhereTheyStopOrLeave) {
    // After each tick vy is age / 10 - power. With power 2 the rocket climbs 10 * 2 + 10 * 1 + 10
    // * 0 = 30 rows, so it bursts on row 197 - 30 = 167.
    const std::vector<RiseCase> cases = {
        // 2 px for ticks 1-10, 1 px for 11-20, still for 21-30, then vy = 1
        {"power 2 bursts at tick 30 on row 167", 100, 0, 2, 30, 100, 167, true},
        {"drifting right with power 3", 50, 3, 3, 40, 170, 137, true},
        // 60 + 50 + 40 + 30 rows, then 2 a tick: off the top in tick 49
        {"power 6 leaves the top first", 200, 0, 6, 49, 200, -1, false},
        {"at column 319 it bursts at once", 314, 5, 4, 1, 319, 193, false},
        {"past the left edge it bursts at once", 10, -4, 2, 3, -2, 191, false},
    };
    for (const RiseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Run([&] {
            LoadFireworks(TraitsOf(GameId::kShooting).fireworks, false);  // no FireWork here: bursts draw nothing
            Bytes background = PatternedBackground();
            ShowBackground(background);
            SetFireworksBackground(background.data());
            ParkAllRockets();
            Rocket& r = Rising(4, c.x, c.vx, c.power);
            int16_t lastX = r.x, lastY = r.y;
            for (int tick = 1; tick <= c.burstTick; ++tick) {
                FireworksStep();
                ASSERT_EQ(r.age, tick);
                ASSERT_EQ(r.x, lastX + c.vx);
                ASSERT_EQ(r.vy > 0, tick == c.burstTick) << "tick " << tick;
                // each tick moves by the step set in the tick before, from age div 10
                ASSERT_EQ(r.y - lastY, (tick - 1) / 10 - c.power) << "tick " << tick;
                lastX = r.x;
                lastY = r.y;
                // the dot moved: only its new place differs from the background
                if (tick < c.burstTick || c.dotLeftOnScreen) {
                    // Starts from the clean background in each tick, so a dot left behind at the
                    // previous place would fail the comparison.
                    Bytes expected = background;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx)
                            expected[static_cast<size_t>((r.y + dy) * kWidth + r.x + dx)] = kRocketColour;
                    ASSERT_TRUE(ScreenIs(expected)) << "tick " << tick;
                } else {
                    ASSERT_TRUE(ScreenIs(background)) << "tick " << tick;
                }
            }
            EXPECT_EQ(r.x, c.burstX);
            EXPECT_EQ(r.y, c.burstY);
            // The step that starts a burst draws no frame yet; the frame counter moves from the
            // next step on.
            EXPECT_EQ(r.burst, 0);
        });
    }
}

TEST_F(FireworksTest, ADelayedRocketStaysInvisibleUntilItsDelayRunsOut) {
    Run([&] {
        LoadFireworks(TraitsOf(GameId::kShooting).fireworks, false);
        Bytes background = PatternedBackground();
        ShowBackground(background);
        SetFireworksBackground(background.data());
        ParkAllRockets();
        Rocket& r = Rising(2, 150, 1, 3);
        r.delay = 300;
        // The 300th step brings the delay to 0 without moving the rocket. The climb starts in step
        // 301, with x + 1 = 151 and 197 - 3 = 194.
        for (int step = 1; step <= 300; ++step) FireworksStep();
        EXPECT_EQ(r.delay, 0);
        EXPECT_EQ(r.age, 0);
        EXPECT_EQ(r.y, 197);
        EXPECT_TRUE(ScreenIs(background));
        FireworksStep();
        EXPECT_EQ(r.age, 1);
        EXPECT_EQ(r.y, 194);
        EXPECT_EQ(Vram(151, 194), kRocketColour);
    });
}

TEST_F(FireworksTest, LaunchGivesEveryRangeAndNothingOutsideIt) {
    Run([&] {
        // A fixed seed makes the 5000 launches the same in each run, so reaching both ends of a
        // range does not depend on luck.
        vpc::RandSeed() = 12345;
        // Each minimum starts above its range and each maximum below it, so the first launch
        // replaces them all.
        int16_t minDelay = 999, maxDelay = 0, minVx = 99, maxVx = -99, minPower = 99, maxPower = 0,
                minX = 999, maxX = 0;
        for (int i = 0; i < 5000; ++i) {
            Rocket& r = Fireworks().rockets[static_cast<size_t>(i % kRockets)];
            // Leftovers of an earlier flight, which LaunchRocket has to clear.
            r = Rocket{.burst = 9, .age = 77};
            LaunchRocket(i % kRockets + 1);
            ASSERT_EQ(r.burst, 0);
            ASSERT_EQ(r.age, 0);
            ASSERT_EQ(r.y, 197);
            ASSERT_EQ(r.vy, -r.power);  // rising from the first step
            ASSERT_EQ(r.dx, r.vx);
            minDelay = std::min(minDelay, r.delay), maxDelay = std::max(maxDelay, r.delay);
            minVx = std::min(minVx, r.vx), maxVx = std::max(maxVx, r.vx);
            minPower = std::min(minPower, r.power), maxPower = std::max(maxPower, r.power);
            minX = std::min(minX, r.x), maxX = std::max(maxX, r.x);
        }
        EXPECT_EQ(minDelay, 1);
        EXPECT_EQ(maxDelay, 300);
        EXPECT_EQ(minVx, -4);
        EXPECT_EQ(maxVx, 5);
        EXPECT_EQ(minPower, 2);
        EXPECT_EQ(maxPower, 6);
        EXPECT_EQ(minX, 10);
        EXPECT_EQ(maxX, 309);

        const Rocket before = Fireworks().rockets[2];
        LaunchRocket(0);  // no such rocket: nothing changes
        LaunchRocket(8);
        EXPECT_EQ(Fireworks().rockets[2].x, before.x);
    });
}

// --- bursts ------------------------------------------------------------------------------------------

TEST_F(FireworksTest, ABurstShowsFrames0To57InTurnThenTheRocketStartsAgain) {
    // frame k puts one point of colour k + 1 at dx = k - 29, one row above the centre
    std::vector<std::vector<FilePoint>> perFrame;
    // The points run along row 166 from column 131 to 188, one per frame. One row above the centre
    // they miss the rocket's dot on rows 167-168, whose fate is checked separately.
    for (int k = 0; k < kBurstFrames; ++k) perFrame.push_back({{k - 29, -1, static_cast<uint8_t>(k + 1)}});
    WriteFile("FIREWORK", FileOfFrames(perFrame));  // found whatever the case
    Run([&] {
        LoadFireworks(TraitsOf(GameId::kBalloon).fireworks, true);
        Bytes background = PatternedBackground();
        ShowBackground(background);
        SetFireworksBackground(background.data());
        ParkAllRockets();
        Rocket& r = Rising(1, 160, 0, 2);
        // Power 2 bursts in tick 30, at (160, 167).
        for (int tick = 1; tick <= 30; ++tick) FireworksStep();
        ASSERT_GT(r.vy, 0);
        for (int k = 0; k < kBurstFrames; ++k) {
            // Before the step, burst is the number of the frame about to be drawn; the step draws
            // it and counts on.
            ASSERT_EQ(r.burst, k);
            FireworksStep();
            EXPECT_EQ(Vram(160 + k - 29, 166), k + 1) << "frame " << k;
            if (k + 1 < kBurstFrames) {  // the next frame's place is still untouched
                EXPECT_EQ(Vram(160 + k - 28, 166), background[166 * kWidth + 160 + k - 28]);
            }
        }
        // the frames here never put back colour 0: the rocket's last dot stays
        EXPECT_EQ(Vram(160, 167), kRocketColour);
        EXPECT_EQ(Vram(161, 168), kRocketColour);
        // relaunched after frame 57
        EXPECT_EQ(r.burst, 0);
        // The step that draws frame 57 also launches the rocket again, so its new delay has not
        // started to run.
        EXPECT_EQ(r.y, 197);
        EXPECT_GE(r.delay, 1);
        EXPECT_LE(r.delay, 300);
    });
}

struct ClipCase {
    const char* name;
    int16_t cx, cy;
};

TEST_F(FireworksTest, BurstPointsOffTheScreenAreSkippedAndColour0PutsBackTheBackground) {
    // a ring of points around the centre, reaching 1 and 40 pixels out, half of them colour 0
    std::vector<FilePoint> ring;
    // For each distance, i takes -d, 0 and d, giving 12 points, so the ring has 25 with the
    // centre. Corners occur twice with different colours, and the one later in the file has to
    // win.
    for (int d : {1, 40})
        for (int i = -d; i <= d; i += d) {
            ring.push_back({i, -d, 60});
            ring.push_back({i, d, 0});
            ring.push_back({-d, i, 61});
            ring.push_back({d, i, 0});
        }
    ring.push_back({0, 0, 62});
    // Frames 0 to 2 are empty and the ring is frame 3. Frame 0 serves below as the frame without
    // points.
    WriteFile("FireWork", FileOfFrames({{}, {}, {}, ring}));
    const std::vector<ClipCase> cases = {
        {"inside", 160, 100}, {"top left corner", 0, 0}, {"bottom right corner", 319, 199},
        {"left of the screen", -5, 50}, {"below the screen", 100, 210}, {"right edge", 300, 20},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        Run([&] {
            LoadFireworks(TraitsOf(GameId::kShooting).fireworks, false);
            Bytes background = PatternedBackground();
            ShowBackground(background);
            std::fill(vpc::Pc().vga.begin() + kScreenBytes, vpc::Pc().vga.end(), uint8_t{7});
            // what the screen shows differs from the copy, so a put-back pixel is told apart
            for (uint8_t& p : vpc::Pc().vga) p = static_cast<uint8_t>(p ^ 0x80);
            Bytes expected(vpc::Pc().vga.begin(), vpc::Pc().vga.end());
            SetFireworksBackground(background.data());
            // Works out the picture point by point in file order, because the later of two points
            // on the same pixel counts.
            for (const FilePoint& p : ring) {
                const int x = c.cx + p.dx, y = c.cy + p.dy;
                // Each point is clipped on its own. Without the check on x, a point at column 320
                // would land in column 0 of the next line.
                if (x < 0 || x >= kWidth || y < 0 || y >= 200) continue;
                const size_t at = static_cast<size_t>(y * kWidth + x);
                expected[at] = p.colour != 0 ? p.colour : background[at];
            }
            DrawBurstFrame(c.cx, c.cy, 3);
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), vpc::Pc().vga.begin()));
            // frames outside 0..57 and empty frames draw nothing
            DrawBurstFrame(c.cx, c.cy, 58);
            DrawBurstFrame(c.cx, c.cy, -1);
            DrawBurstFrame(c.cx, c.cy, 0);
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), vpc::Pc().vga.begin()));
        });
    }
}

// Every rocket that bursts takes back everything it drew, its last dot included, however the
// bursts overlap each other, the screen's edges and the rising rockets.
TEST_F(FireworksTest, TheGeneratedBurstsLeaveTheScreenAsItWas) {
    WriteFile("FireWork", GeneratedFireworkFile());
    Run([&] {
        LoadFireworks(TraitsOf(GameId::kShooting).fireworks, false);
        Bytes background = PatternedBackground();
        ShowBackground(background);
        SetFireworksBackground(background.data());
        ParkAllRockets();
        // staggered starts close together, one off the top, one off the right edge, one low
        Rising(1, 150, 0, 3).delay = 0;
        Rising(2, 160, 1, 3).delay = 6;
        Rising(3, 140, -1, 4).delay = 12;
        Rising(4, 200, 0, 6).delay = 3;
        Rising(5, 300, 5, 5).delay = 20;
        Rising(6, 20, -1, 2).delay = 9;
        Rising(7, 155, 0, 2).delay = 1;
        std::array<bool, kRockets> done{};
        std::array<bool, kRockets> burst{};
        bool drewSomething = false;
        // The slowest rocket needs 12 ticks of delay, 50 of climbing and 58 of bursting, so 400
        // steps are ample; the limit just keeps a rocket that never finishes from hanging the
        // test.
        for (int step = 0; step < 400 && !std::all_of(done.begin(), done.end(), [](bool d) { return d; }); ++step) {
            FireworksStep();
            drewSomething = drewSomething || !ScreenIs(background);
            for (int i = 0; i < kRockets; ++i) {
                Rocket& r = Fireworks().rockets[static_cast<size_t>(i)];
                if (r.vy > 0) burst[static_cast<size_t>(i)] = true;
                // Finished means that vy was positive once and is not any more: the launch after
                // frame 57 sets it to -power. Rising rockets have a negative vy as well, hence the
                // separate burst flag.
                if (burst[static_cast<size_t>(i)] && !done[static_cast<size_t>(i)] && r.vy <= 0) {
                    done[static_cast<size_t>(i)] = true;  // relaunched: keep it on the ground
                    // The new launch gives a delay of at least 1, so nothing has been drawn yet
                    // when the rocket is parked here. Left alone, it would rise again and spoil
                    // the final comparison.
                    r.delay = kParked;
                }
            }
        }
        ASSERT_TRUE(std::all_of(done.begin(), done.end(), [](bool d) { return d; }));
        EXPECT_TRUE(drewSomething);
        EXPECT_TRUE(ScreenIs(background));
        // nothing was drawn into the part of the window that is not shown
        EXPECT_TRUE(std::all_of(vpc::Pc().vga.begin() + kScreenBytes, vpc::Pc().vga.end(),
                                [](uint8_t p) { return p == 0; }));
    });
}

// --- the FireWork file's limits ---------------------------------------------------------------------

struct StoredFrame {
    int frame;
    // What the loader should keep in memory. Count may be smaller than the number in the file's
    // header; index stays as the file gave it.
    uint16_t count, index;
    std::vector<FilePoint> firstPoints;  // expected at index, index + 1, ...
};

struct FileCase {
    const char* name;
    Bytes file;
    std::vector<StoredFrame> expected;  // every other frame is empty
};

std::vector<FilePoint> Points(int n, uint8_t colour) {
    std::vector<FilePoint> pts;
    for (int i = 0; i < n; ++i) pts.push_back({i, -i, colour});
    return pts;
}

// Used here to shorten a file, ending it in the middle of a point or a header.
Bytes Cut(Bytes b, size_t keep) {
    b.resize(keep);
    return b;
}

TEST_F(FireworksTest, AFileThatIsShortOrReachesPastThePointTableIsCutToWhatFits) {
    const std::vector<FilePoint> many = Points(65535, 90);
    // The point table has 10202 slots, numbered 0 to 10201. A frame of 5 points at 10200 keeps 2,
    // and one at 10201 can keep 1. In the cut files, 5 + 2 * 5 + 3 bytes leave two whole points,
    // and 2 * 10 + 3 bytes leave two whole one-point frames.
    const std::vector<FileCase> cases = {
        {"a frame reaching past the last slot keeps what fits, the next frame is read whole",
         FireworkFile({{5, 10200, Points(5, 11)}, {1, 0, {{7, 7, 99}}}}),
         {{0, 2, 10200, Points(2, 11)}, {1, 1, 0, {{7, 7, 99}}}}},
        {"a frame starting past the table keeps nothing",
         FireworkFile({{3, 65535, Points(3, 12)}, {2, 10202, Points(2, 13)}, {1, 10201, {{-3, 4, 14}}}}),
         {{0, 0, 65535, {}}, {1, 0, 10202, {}}, {2, 1, 10201, {{-3, 4, 14}}}}},
        {"65535 points from slot 0: the first 10202 are kept, the rest read past",
         FireworkFile({{65535, 0, many}, {1, 5, {{1, 2, 15}}}}),
         {{0, 10202, 0, Points(3, 90)}, {1, 1, 5, {{1, 2, 15}}}}},
        {"the file ends inside a point: only whole points count",
         Cut(FireworkFile({{4, 0, Points(4, 16)}}), 5 + 2 * 5 + 3),
         {{0, 2, 0, Points(2, 16)}}},
        {"the file ends inside a frame header: that frame and the rest stay empty",
         Cut(FireworkFile({{1, 0, {{1, 1, 17}}}, {1, 1, {{2, 2, 18}}}, {1, 2, {{3, 3, 19}}}}), 2 * 10 + 3),
         {{0, 1, 0, {{1, 1, 17}}}, {1, 1, 1, {{2, 2, 18}}}}},
        {"an empty file", {}, {}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("FireWork", c.file);
        Run([&] {
            // a show loaded before must leave nothing behind
            LoadFireworks(TraitsOf(GameId::kShooting).fireworks, false);
            // Dirties the counts between two loads, so frames that the file does not reach have to
            // be emptied by the second load and cannot pass on zeros already there.
            for (uint16_t& n : Fireworks().count) n = 999;
            LoadFireworks(TraitsOf(GameId::kShooting).fireworks, false);
            const FireworksShow& show = Fireworks();
            for (int k = 0; k < kBurstFrames; ++k) {
                const auto it = std::find_if(c.expected.begin(), c.expected.end(),
                                             [&](const StoredFrame& f) { return f.frame == k; });
                const uint16_t count = it == c.expected.end() ? 0 : it->count;
                EXPECT_EQ(show.count[static_cast<size_t>(k)], count) << "frame " << k;
                // A frame with points has to end inside the table. For an empty one, any 16-bit
                // index will do, since no point is read through it.
                EXPECT_LE(uint32_t{show.index[static_cast<size_t>(k)]} + show.count[static_cast<size_t>(k)],
                          count == 0 ? 65535u : kBurstPointSlots);
                if (it == c.expected.end()) continue;
                EXPECT_EQ(show.index[static_cast<size_t>(k)], it->index);
                for (size_t i = 0; i < it->firstPoints.size(); ++i) {
                    const BurstPoint& p = show.points[it->index + i];
                    EXPECT_EQ(p.dx, it->firstPoints[i].dx);
                    EXPECT_EQ(p.dy, it->firstPoints[i].dy);
                    EXPECT_EQ(p.colour, it->firstPoints[i].colour);
                }
            }
            // every frame draws only what was read: around a corner, nothing reads outside the table
            Bytes background = PatternedBackground();
            SetFireworksBackground(background.data());
            for (int k = 0; k < kBurstFrames; ++k) DrawBurstFrame(0, 199, k);
        });
    }
}

TEST_F(FireworksTest, WithoutTheFileThereAreNoBurstsAndTheRocketsStillRun) {
    Run([&] {
        LoadFireworks(TraitsOf(GameId::kBalloon).fireworks, true);
        for (int k = 0; k < kBurstFrames; ++k) EXPECT_EQ(Fireworks().count[static_cast<size_t>(k)], 0);
        Bytes background = PatternedBackground();
        ShowBackground(background);
        SetFireworksBackground(background.data());
        ParkAllRockets();
        Rocket& r = Rising(3, 60, 0, 2);
        // 30 ticks of climbing, then one step for each burst frame even though no frame has
        // points. The last of these steps launches the rocket again.
        for (int step = 0; step < 30 + kBurstFrames; ++step) FireworksStep();
        EXPECT_EQ(r.y, 197);  // started again
        Bytes expected = background;
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) expected[static_cast<size_t>((167 + dy) * kWidth + 60 + dx)] = kRocketColour;
        EXPECT_TRUE(ScreenIs(expected));  // only the last dot, which no burst took back
    });
}

// --- the explosion sample ------------------------------------------------------------------------------

struct SampleCase {
    const char* name;
    GameId game;
    bool card, soundEffects;
    bool loaded;
    // Zero bytes that follow the file's contents in the loaded block: 256 for shooting and blast,
    // none for balloon.
    uint32_t extraZeros;
    bool plays;
};


TEST_F(FireworksTest, TheSampleIsLoadedAndPlayedUnderEachGamesConditionAndStoppedBeforeItIsFreed) {
    const Bytes boom = mkdata::FireworkBoomBytes();
    const Bytes explo = mkdata::ExplosionSampleBytes();
    WriteFile("T44.VOC", boom);
    WriteFile("EXPLO.VOC", explo);
    const std::vector<SampleCase> cases = {
        {"shooting, sound effects off", GameId::kShooting, true, false, true, 256, true},
        {"shooting without a card", GameId::kShooting, false, true, false, 0, false},
        {"blast, sound effects on", GameId::kBlast, true, true, true, 256, true},
        {"blast, sound effects off", GameId::kBlast, true, false, false, 0, false},
        {"balloon, sound effects on", GameId::kBalloon, true, true, true, 0, true},
        {"balloon, sound effects off: loaded, silent", GameId::kBalloon, true, false, true, 0, false},
        {"balloon without a card", GameId::kBalloon, false, true, false, 0, false},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the program starts, since VoiceInit in the body has to find the card present
        // or missing.
        t.m.voice.present = c.card;
        Run([&] {
            ASSERT_EQ(VoiceInit(VoiceWaitForm::kOwnWaitLoop), c.card);
            LoadFireworks(TraitsOf(c.game).fireworks, c.soundEffects);
            const Bytes& file = c.game == GameId::kBalloon ? explo : boom;
            const VoiceSample& sample = Fireworks().sample;
            ASSERT_EQ(sample.data != nullptr, c.loaded);
            if (c.loaded) {
                ASSERT_EQ(sample.size, file.size() + c.extraZeros);
                EXPECT_TRUE(std::equal(file.begin(), file.end(), sample.data));
                EXPECT_TRUE(std::all_of(sample.data + file.size(), sample.data + sample.size,
                                        [](uint8_t b) { return b == 0; }));
            }
            // Balloon gets its background from GetMem, because that game's free routine also gives
            // up the background and clears the pointer. For the other games the buffer belongs to
            // the test, which deletes it at the end.
            Bytes* background = nullptr;
            uint8_t* block = nullptr;
            if (c.game == GameId::kBalloon) {
                block = static_cast<uint8_t*>(vpc::GetMem(vpc::kScreenBytes));
                SetFireworksBackground(block);
            } else {
                background = new Bytes(kScreenBytes);
                SetFireworksBackground(background->data());
            }
            ParkAllRockets();
            Rising(1, 314, 5, 2);  // bursts in the first step
            FireworksStep();
            EXPECT_EQ(VoiceStatusWord() != 0, c.plays);
            if (c.plays) {
                // a second burst while the first still sounds starts the sample again
                const uint64_t firstEnd = t.m.voice.endsAt;
                Rising(2, 2, -4, 2);
                FireworksStep();
                EXPECT_GT(t.m.voice.endsAt, firstEnd);
                EXPECT_NE(VoiceStatusWord(), 0);
            }
            // Has to silence the voice as well as drop the sample, or the card would go on playing
            // from a block that has been given back.
            TraitsOf(c.game).entry.freeFireworks();
            EXPECT_EQ(Fireworks().sample.data, nullptr);
            EXPECT_EQ(VoiceStatusWord(), 0);
            EXPECT_FALSE(t.m.voice.playing);
            if (block != nullptr) {
                EXPECT_EQ(Fireworks().background, nullptr);
            }
            delete background;
            // Closes the voice only where VoiceInit succeeded.
            if (c.card) VoiceDone();
        });
    }
}

TEST_F(FireworksTest, ASampleTooLargeForOneBlockIsNotLoaded) {
    Bytes huge = mkdata::FireworkBoomBytes();
    // The shooting game adds 256 bytes to the file: 65281 + 256 = 65537, which 16 bits would
    // reduce to 1. The padding value 80h is the middle level of unsigned 8-bit sound.
    huge.resize(65281, 0x80);  // the size's low 16 bits would wrap the block in 16-bit arithmetic
    WriteFile("T44.VOC", huge);
    Run([&] {
        ASSERT_TRUE(VoiceInit(VoiceWaitForm::kOwnWaitLoop));
        LoadFireworks(TraitsOf(GameId::kShooting).fireworks, false);
        EXPECT_EQ(Fireworks().sample.data, nullptr);
        ParkAllRockets();
        Rising(1, 314, 5, 2);
        FireworksStep();  // bursts silently
        EXPECT_EQ(VoiceStatusWord(), 0);
        // Called with no sample loaded, so it has to cope with a null pointer.
        FreeFireworkSample();
        VoiceDone();
    });
}

// --- the generated data -----------------------------------------------------------------------------------

TEST(FireworkData, TheBurstFramesLieOneAfterAnotherInsideThePointTable) {
    const Bytes file = GeneratedFireworkFile();
    // Walks the file by its own counts: a five-byte header, then five bytes for each point. It has
    // to end exactly at the file's size, so there are no stray bytes between or after the frames.
    size_t at = 0;
    uint32_t nextIndex = 0;
    std::set<std::pair<int, int>> dotPutBack;
    for (int k = 0; k < kBurstFrames; ++k) {
        ASSERT_LE(at + 5, file.size());
        const uint32_t count = file[at] | (file[at + 1] << 8);
        const uint32_t index = file[at + 2] | (file[at + 3] << 8);
        EXPECT_EQ(file[at + 4], 0);
        // The index has to equal the number of points before it, so frames neither overlap nor
        // leave gaps in the table.
        EXPECT_EQ(index, nextIndex) << "frame " << k;
        nextIndex += count;
        at += 5;
        for (uint32_t i = 0; i < count; ++i, at += 5) {
            const int16_t dx = static_cast<int16_t>(file[at] | (file[at + 1] << 8));
            const int16_t dy = static_cast<int16_t>(file[at + 2] | (file[at + 3] << 8));
            EXPECT_LE(std::max(std::abs(dx), std::abs(dy)), 120);
            // The rocket's last 2x2 dot lies at offsets 0 and 1 from the centre. Nothing else
            // removes it, so the burst needs a colour 0 point on each of its four pixels. The set
            // ignores repeats.
            if (file[at + 4] == 0 && dx >= 0 && dx <= 1 && dy >= 0 && dy <= 1) dotPutBack.insert({dx, dy});
        }
    }
    EXPECT_EQ(at, file.size());
    EXPECT_LE(nextIndex, kBurstPointSlots);
    EXPECT_GT(nextIndex, 2000u);  // a burst worth the name
    EXPECT_EQ(dotPutBack.size(), 4u);  // each pixel of the rocket's last dot
}

TEST(FireworkData, TheExplosionSamplesAreShortVoiceFilesEndingTheirData) {
    for (const Bytes& voc : {mkdata::ExplosionSampleBytes(), mkdata::FireworkBoomBytes()}) {
        ASSERT_GT(voc.size(), 1000u);
        EXPECT_LT(voc.size(), 60000u);
        EXPECT_EQ(std::string(voc.begin(), voc.begin() + 20), std::string("Creative Voice File\x1A", 20));
        EXPECT_EQ(voc[20] | (voc[21] << 8), 26);
        EXPECT_EQ(voc[22] | (voc[23] << 8), 0x010A);
        // The check word of a voice file is the complement of the version plus 1234h: FEF5h +
        // 1234h gives 1129h in 16 bits.
        EXPECT_EQ(voc[24] | (voc[25] << 8), 0x1129);
        EXPECT_EQ(voc[26], 1);  // sound data
        const uint32_t length = voc[27] | (voc[28] << 8) | (voc[29] << 16);
        EXPECT_EQ(voc[30], mkdata::VocTimeConstant(11111));
        EXPECT_EQ(voc[31], 0);  // 8-bit unsigned
        // The length counts from byte 30, so it includes the rate and format bytes before the
        // first sample at 32. The extra 1 is the terminator.
        EXPECT_EQ(30 + length + 1, voc.size());
        EXPECT_EQ(voc.back(), 0);  // terminator
        // a fast attack: the loudest samples come in the first tenth of a second
        const auto loudness = [&](size_t from, size_t to) {
            int peak = 0;
            for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(voc[i] - 128));
            return peak;
        };
        // The end leaves out the terminator, which would otherwise count as a sample of loudness
        // 128. At 11111 samples a second, a tenth of a second is 1111.
        const size_t first = 32, end = voc.size() - 1, tenth = 1111;
        EXPECT_GT(loudness(first, first + tenth), 100);
        EXPECT_LT(loudness(end - tenth, end), 10);  // and it dies away
        EXPECT_LT(loudness(first, first + 10), loudness(first + 10, first + tenth));  // no click at the start
    }
}

TEST_F(FireworksTest, TheGeneratedExplosionPlaysToItsEndAndTheStatusWordFalls) {
    WriteFile("Explo.Voc", mkdata::ExplosionSampleBytes());
    Run([&] {
        ASSERT_TRUE(VoiceInit(VoiceWaitForm::kWaitThroughInt90));
        // Balloon with sound effects on, the setting in which this game's sample is both loaded
        // and played.
        LoadFireworks(TraitsOf(GameId::kBalloon).fireworks, true);
        ParkAllRockets();
        Rising(1, 314, 5, 2);
        FireworksStep();
        ASSERT_NE(VoiceStatusWord(), 0);
        // Machine time, not real time. The wait below does nothing but read the status word, so
        // those reads have to let the clock run; the limit of two seconds catches a sound that
        // does not end.
        const uint64_t start = t.m.now;
        while (VoiceStatusWord() != 0) ASSERT_LT(t.m.now - start, 2 * vpc::kNsPerSec);
        const uint64_t heard = t.m.now - start;
        // More than half a second has to pass, so a status word that fell straight after the start
        // would not be taken for a sound played to its end.
        EXPECT_GT(heard, vpc::kNsPerSec / 2);
        FreeFireworkBuffers();
        VoiceDone();
    });
}

}  // namespace
