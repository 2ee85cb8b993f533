// Loading and reading the DAC, and the four fades: the colours of every step, the number and
// machine time of the loads, and the caller's palettes left as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/machine.h"
#include "platform/programs.h"
#include "runtime/palette.h"
#include "tests/support/test_support.h"

namespace {

// One int 10h block load as the BIOS got it: the table handed over and the DAC after it.
struct DacLoad {
    Palette handed;
    Palette dac;
};

// Chains int 10h while it lives (inside a program run) and records every block load. With
// scribble the handler then overwrites the table it was handed, as a careless BIOS may.
class DacRecorder {
public:
    explicit DacRecorder(bool scribble = false) : bios_(vpc::GetIntVec(0x10)) {
        vpc::SetIntVec(0x10, vpc::MakeVector([this, scribble](vpc::Regs& r) {
                           const bool blockLoad = r.ax == 0x1012;
                           DacLoad load{};
                           if (blockLoad) {
                               EXPECT_EQ(r.bx, 0);
                               EXPECT_EQ(r.cx, 256);
                               EXPECT_EQ(r.len, 768u);
                               std::copy(r.ptr, r.ptr + 768, load.handed.begin());
                           }
                           vpc::CallVector(bios_, r);
                           if (!blockLoad) return;
                           load.dac = vpc::Pc().dac;
                           loads.push_back(load);
                           if (scribble) std::fill(r.ptr, r.ptr + r.len, uint8_t{0x2A});
                       }));
    }
    ~DacRecorder() { vpc::SetIntVec(0x10, bios_); }
    DacRecorder(const DacRecorder&) = delete;
    DacRecorder& operator=(const DacRecorder&) = delete;

    std::vector<DacLoad> loads;

private:
    vpc::Vector bios_;
};

// Components to follow through a fade, placed at spread-out indices of the palette.
constexpr size_t kProbeIndex[] = {0, 1, 100, 383, 500, 700, 767};

Palette PaletteWith(const std::vector<uint8_t>& values) {
    Palette p{};
    for (size_t i = 0; i < values.size(); ++i) p[kProbeIndex[i]] = values[i];
    return p;
}

// A component that starts at v after k fade-out steps.
uint8_t AfterDarkening(int v, int k) { return static_cast<uint8_t>(std::max(v - k, 0)); }

// A component with target v after the fade-in step of threshold t: it rose once in each step
// whose threshold it reaches.
uint8_t AfterBrightening(int v, int t) {
    return static_cast<uint8_t>(std::max(std::min(v, 64) - t + 1, 0));
}

void ExpectLoadedDarkening(const std::vector<DacLoad>& loads, const std::vector<uint8_t>& start) {
    ASSERT_EQ(loads.size(), 64u);
    for (int k = 1; k <= 64; ++k) {
        for (size_t i = 0; i < start.size(); ++i) {
            EXPECT_EQ(loads[k - 1].handed[kProbeIndex[i]], AfterDarkening(start[i], k))
                << "step " << k << ", component starting at " << int(start[i]);
        }
    }
    EXPECT_EQ(loads.back().handed, Palette{});
    EXPECT_EQ(loads.back().dac, Palette{});
}

void ExpectLoadedBrightening(const std::vector<DacLoad>& loads, const Palette& target) {
    ASSERT_EQ(loads.size(), 65u);  // 64 steps, then the target whole
    for (int k = 1; k <= 64; ++k) {
        const int threshold = 65 - k;
        for (size_t i = 0; i < target.size(); ++i) {
            ASSERT_EQ(loads[k - 1].handed[i], AfterBrightening(target[i], threshold))
                << "step " << k << ", component " << i << " with target " << int(target[i]);
        }
    }
    EXPECT_EQ(loads.back().handed, target);
}

// Fade-out starting points: 1 goes to 0 at once, 0 stays, 63 needs 63 steps.
const std::vector<uint8_t> kFadeOutStart = {1, 0, 2, 63, 62, 30, 17};

// Fade-in targets: 0 stays 0, 1 rises only in the last step, 63 from the second step on, and a
// value above 63 climbs to 64 and then ends on its own value.
const std::vector<uint8_t> kFadeInTarget = {0, 1, 2, 63, 32, 64, 70};

class PaletteTest : public ::testing::Test {
protected:
    vpc::test::TestMachine pc;
};

TEST_F(PaletteTest, SetAndGetPaletteMoveTheWholeTableInOneCall) {
    vpc::test::RunAsProgram([] {
        Palette p;
        for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>((i * 7) % 64);
        SetPalette(p);
        EXPECT_EQ(vpc::Pc().dac, p);
        // A timer handler writes the DAC through its ports; reading back shows what is there now.
        vpc::PortOut(0x3C8, 10);
        for (uint8_t c : {uint8_t{5}, uint8_t{6}, uint8_t{7}}) vpc::PortOut(0x3C9, c);
        Palette back{};
        const uint64_t start = vpc::Pc().now;
        GetPalette(back);
        EXPECT_LT(vpc::Pc().now - start, vpc::kDacBlockCostNs);  // a read is no fade step
        p[30] = 5;
        p[31] = 6;
        p[32] = 7;
        EXPECT_EQ(back, p);
    });
}

TEST_F(PaletteTest, SetPaletteLeavesTheCallersTableUnchanged) {
    vpc::test::RunAsProgram([] {
        DacRecorder rec(true);
        const std::vector<DacLoad>& loads = rec.loads;
        PaletteGlobals& g = PaletteState();
        g.GamePalette = PaletteWith({10, 20, 30, 40, 50, 60, 63});
        g.WorkPalette = PaletteWith({1, 2, 3, 4, 5, 6, 7});
        const Palette game = g.GamePalette, work = g.WorkPalette;
        Palette local = PaletteWith({9, 9, 9, 9, 9, 9, 9});
        const Palette localBefore = local;

        SetPalette(g.GamePalette);
        SetPalette(g.WorkPalette);
        SetPalette(local);
        EXPECT_EQ(g.GamePalette, game);
        EXPECT_EQ(g.WorkPalette, work);
        EXPECT_EQ(local, localBefore);
        ASSERT_EQ(loads.size(), 3u);
        EXPECT_EQ(loads[0].dac, game);
        EXPECT_EQ(loads[2].dac, localBefore);
    });
}

TEST_F(PaletteTest, FadeOutsStepEveryComponentDownToBlack) {
    struct Case {
        const char* name;
        void (*fade)();
    };
    const Case cases[] = {{"FadeOut", FadeOut}, {"FadeToBlack", FadeToBlack}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vpc::test::TestMachine tm;
        vpc::test::RunAsProgram([&] {
            const Palette start = PaletteWith(kFadeOutStart);
            PaletteState().GamePalette = start;
            SetPalette(start);  // FadeToBlack starts from what the DAC shows
            DacRecorder rec(true);  // the fade's own table must not suffer
            const std::vector<DacLoad>& loads = rec.loads;
            const uint64_t begin = vpc::Pc().now;
            c.fade();
            const uint64_t took = vpc::Pc().now - begin;
            ExpectLoadedDarkening(loads, kFadeOutStart);
            // 64 block loads of about 8 ms: about half a second of machine time
            EXPECT_GE(took, 64 * vpc::kDacBlockCostNs);
            EXPECT_LT(took, 65 * vpc::kDacBlockCostNs);
            EXPECT_EQ(PaletteState().GamePalette, start);
        });
    }
}

TEST_F(PaletteTest, FadeToBlackStartsFromTheColoursShownNow) {
    vpc::test::RunAsProgram([] {
        PaletteState().GamePalette = PaletteWith({63, 63, 63, 63, 63, 63, 63});
        SetPalette(PaletteWith(kFadeOutStart));
        // a rotated range written straight to the DAC just before the fade
        vpc::Pc().dac[kProbeIndex[1]] = 40;
        std::vector<uint8_t> shown = kFadeOutStart;
        shown[1] = 40;
        DacRecorder rec;
        const std::vector<DacLoad>& loads = rec.loads;
        FadeToBlack();
        ExpectLoadedDarkening(loads, shown);
    });
}

TEST_F(PaletteTest, FadeToBlackOnABlackDacLoadsBlack64Times) {
    vpc::test::RunAsProgram([] {
        SetPalette(Palette{});
        DacRecorder rec;
        const std::vector<DacLoad>& loads = rec.loads;
        FadeToBlack();
        ASSERT_EQ(loads.size(), 64u);
        for (const DacLoad& l : loads) EXPECT_EQ(l.handed, Palette{});
    });
}

TEST_F(PaletteTest, FadeOutTwiceStartsFromGamePaletteBothTimes) {
    vpc::test::RunAsProgram([] {
        const Palette game = PaletteWith(kFadeOutStart);
        PaletteState().GamePalette = game;
        FadeOut();
        DacRecorder rec;
        const std::vector<DacLoad>& loads = rec.loads;
        FadeOut();
        ExpectLoadedDarkening(loads, kFadeOutStart);
        EXPECT_EQ(loads.front().handed[kProbeIndex[3]], 62);  // 63 darkened once, not black
    });
}

TEST_F(PaletteTest, FadeInsRaiseTheBrightestFirstAndArriveTogether) {
    struct Case {
        const char* name;
        void (*fade)(const Palette& target);
    };
    const Case cases[] = {
        {"FadeInPalette",
         [](const Palette& target) {
             PaletteState().GamePalette = target;
             PaletteState().WorkPalette.fill(33);  // leftovers of an earlier fade mean nothing
             FadeInPalette();
         }},
        {"FadeFromBlack", [](const Palette& target) { FadeFromBlack(target); }},
    };
    Palette full;
    for (size_t i = 0; i < full.size(); ++i) full[i] = static_cast<uint8_t>(i % 64);
    const Palette targets[] = {PaletteWith(kFadeInTarget), full, Palette{}};
    for (const Case& c : cases) {
        for (const Palette& target : targets) {
            SCOPED_TRACE(c.name);
            vpc::test::TestMachine tm;
            vpc::test::RunAsProgram([&] {
                SetPalette(PaletteWith({50, 50, 50, 50, 50, 50, 50}));
                DacRecorder rec(true);
                const std::vector<DacLoad>& loads = rec.loads;
                const uint64_t begin = vpc::Pc().now;
                c.fade(target);
                const uint64_t took = vpc::Pc().now - begin;
                ExpectLoadedBrightening(loads, target);
                EXPECT_GE(took, 65 * vpc::kDacBlockCostNs);
                EXPECT_LT(took, 66 * vpc::kDacBlockCostNs);
                EXPECT_EQ(PaletteState().GamePalette, c.fade == cases[0].fade ? target : Palette{});
            });
        }
    }
}

TEST_F(PaletteTest, FadeInStepsOfSingleComponents) {
    // The edge values by step number: {target, step, value after it}.
    struct Case {
        uint8_t target;
        int step;
        uint8_t value;
    };
    const Case cases[] = {
        {0, 1, 0}, {0, 64, 0}, {1, 63, 0}, {1, 64, 1}, {63, 1, 0}, {63, 2, 1}, {63, 64, 63},
        {2, 62, 0}, {2, 63, 1}, {64, 1, 1}, {70, 64, 64},
    };
    vpc::test::RunAsProgram([&] {
        for (const Case& c : cases) {
            DacRecorder rec;
            const std::vector<DacLoad>& loads = rec.loads;
            Palette target{};
            target[200] = c.target;
            FadeFromBlack(target);
            ASSERT_EQ(loads.size(), 65u);
            EXPECT_EQ(loads[c.step - 1].handed[200], c.value) << "target " << int(c.target) << " step " << c.step;
            EXPECT_EQ(loads.back().handed[200], c.target);
        }
    });
}

}  // namespace
