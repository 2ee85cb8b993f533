// The driver's hold on the timer: the rate for a tempo, the previous handler kept at 18.2 Hz
// under any rate, the catch-up of events that became due while the song was busy, and the
// timer vector taken and given back exactly once.
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"
#include "platform/programs.h"
#include "sound/music_driver.h"
#include "sound/music_unit.h"
#include "tests/sound/music_test_util.h"
#include "tests/support/test_support.h"

namespace {

using musictest::MakeSong;
using musictest::SongHeader;
using musictest::Timbre;
using musictest::kPlainTimbre;
using musictest::WriteLog;


// A looped song of one note a beat.
std::vector<uint8_t> Beats(uint16_t tempo, uint8_t ticksPerBeat) {
    return MakeSong({kPlainTimbre}, SongHeader{ticksPerBeat, 0, 2, tempo},
                    {1, 0xC0, 0, 0, 0x90, 60, 100, ticksPerBeat == 0 ? uint8_t{1} : ticksPerBeat, 0xFC});
}

TEST(MusicTimer, RateAndDivisorForTempo) {
    struct Case {
        uint16_t tempo;
        uint8_t ticksPerBeat;
        uint32_t divisor;  // as the timer counts: 65536 for the full count
    };
    const Case cases[] = {
        {120, 48, 12428},  // 96 ticks a second
        {180, 48, 8285},   // 144
        {150, 24, 19886},  // 60
        {10, 24, 62798},   // 4, raised to 19
        {0, 48, 65536},    // no rate: the timer stays at 18.2 Hz
        {120, 0, 65536},
        {4975, 24, 599},   // 1990 a second
        {5000, 24, 596},   // 2000: the highest rate the driver keeps
        {6000, 24, 596},   // 2400, held at 2000
        {65535, 255, 596},
    };
    for (const Case& c : cases) {
        const auto song = Beats(c.tempo, c.ticksPerBeat);
        vpc::test::TestMachine t;
        vpc::test::RunAsProgram([&] {
            ASSERT_TRUE(MusicInit());
            MusicPlay(song.data(), static_cast<uint32_t>(song.size()), true);
            EXPECT_EQ(vpc::Pc().pit.divisor0, c.divisor) << c.tempo << " x " << int(c.ticksPerBeat);
            MusicStop();
            EXPECT_EQ(vpc::Pc().pit.divisor0, 65536u);
        });
    }
}

TEST(MusicTimer, TempoEventsSetTheRateFromTheBaseTempo) {
    struct Case {
        uint16_t base;
        uint8_t whole, fraction;
        uint32_t divisor;
    };
    const Case cases[] = {
        {120, 1, 64, 8285},   // 180 bpm x 48 = 144 a second
        {120, 0, 64, 24857},  // 60 bpm: 48 a second
        {120, 255, 0, 596},   // 30600 bpm: held at 2000 a second
        {1000, 66, 0, 3216},  // 66000 wraps to 464 bpm in 16 bits: 371 a second
        {120, 0, 0, 65536},   // tempo 0: back to 18.2 Hz
    };
    for (const Case& c : cases) {
        const auto song = MakeSong({}, SongHeader{48, 0, 2, c.base},
                                   {1, 0xF0, 0x7F, 0x00, c.whole, c.fraction, 0xF7, 100, 0xFC});
        vpc::test::TestMachine t;
        vpc::test::RunAsProgram([&] {
            ASSERT_TRUE(MusicInit());
            MusicPlay(song.data(), static_cast<uint32_t>(song.size()), false);
            vpc::WaitUntil(vpc::Pc().now + 50'000'000);  // the first tick plays the tempo event
            EXPECT_EQ(vpc::Pc().pit.divisor0, c.divisor) << c.base << " x " << int(c.whole) << " + " << int(c.fraction);
            MusicStop();
        });
    }
}

struct ChainCount {
    std::vector<uint64_t> at;  // machine times of the 1Ch calls
};

// Counts the calls of interrupt 1Ch (called by the BIOS timer handler at the end of the chain)
// while a song plays for the given time.
ChainCount CountChain(const std::vector<uint8_t>& song, double seconds, bool loop = true) {
    ChainCount out;
    vpc::test::TestMachine t;
    vpc::test::RunAsProgram([&] {
        vpc::SetIntVec(0x1C, vpc::MakeVector([&out](vpc::Regs&) { out.at.push_back(vpc::Pc().now); }));
        ASSERT_TRUE(MusicInit());
        out.at.clear();
        const uint32_t ticks0 = vpc::BiosTickCount();
        const uint64_t t0 = vpc::Pc().now;
        MusicPlay(song.data(), static_cast<uint32_t>(song.size()), loop);
        vpc::WaitUntil(t0 + static_cast<uint64_t>(seconds * 1e9));
        EXPECT_EQ(vpc::BiosTickCount() - ticks0, out.at.size());
        for (uint64_t& a : out.at) a -= t0;
        MusicStop();
    });
    return out;
}

TEST(MusicTimer, PreviousHandlerKeepsItsPaceUnderAnyRate) {
    struct Case {
        const char* name;
        std::vector<uint8_t> song;
    };
    const Case cases[] = {
        {"96 ticks a second", Beats(120, 48)},
        {"tempo 0", Beats(0, 48)},
        {"ticks per beat 0", Beats(120, 0)},
        {"2000 ticks a second", Beats(5000, 24)},
        {"1990 ticks a second", Beats(4975, 24)},
        {"a song played once, then the driver idle at 18.2 Hz", MakeSong({kPlainTimbre}, SongHeader{48, 0, 2, 120}, {1, 0x90, 60, 100, 96, 0xFC})},
    };
    for (const Case& c : cases) {
        const ChainCount n = CountChain(c.song, 10.0);
        // one call per 65536 timer counts: 182 in ten seconds
        EXPECT_NEAR(static_cast<double>(n.at.size()), 10 * 1193182.0 / 65536, 1.5) << c.name;
        for (int second = 0; second < 10; ++second) {
            int inSecond = 0;
            for (uint64_t a : n.at)
                if (a >= uint64_t(second) * 1'000'000'000 && a < uint64_t(second + 1) * 1'000'000'000) ++inSecond;
            EXPECT_TRUE(inSecond == 18 || inSecond == 19) << c.name << " second " << second << ": " << inSecond;
        }
    }
}

TEST(MusicTimer, EventsDueDuringASlowStepArePlayedInTheSameInterrupt) {
    // At 2000 ticks a second a tick lasts 500 us; a timbre load takes 15 writes of 43 us.
    const auto song = MakeSong({kPlainTimbre}, SongHeader{24, 0, 2, 5000},
                               {1, 0xC0, 0, 1, 0x90, 60, 100, 1, 0xC1, 0, 1, 0x91, 62, 100, 40, 0xFC});
    const auto p = musictest::PlaySong(song, false, 0.1);
    const auto w = p.log.From(p.afterPlay);
    ASSERT_GE(w.size(), 36u);
    const double tick = 596 / 1193.182;  // ms
    auto ms = [&](size_t i) { return static_cast<double>(w[i].at - p.playedAt) / 1e6; };
    // tick 1: the timbre load (15 writes, 645 us) outlasts the tick; the note due at tick 2
    // follows it at once in the same interrupt
    EXPECT_NEAR(ms(0), tick, 0.02);
    EXPECT_GT(ms(14), 2 * tick);
    EXPECT_LT(ms(15) - ms(14), 0.06);
    EXPECT_EQ(w[17].reg, 0xB0);
    // the note took no time past its tick: the next timbre waits for tick 3, and so on
    EXPECT_NEAR(ms(18), 3 * tick, 0.02);
    EXPECT_LT(ms(33) - ms(32), 0.06);
    EXPECT_EQ(w[35].reg, 0xB1);
    // and the song still ends on time: 1 + 1 + 1 + 1 + 40 ticks after the start
    ASSERT_TRUE(p.finished);
    EXPECT_NEAR(static_cast<double>(p.finishedAt - p.playedAt) / 1e6, 44 * 596 / 1193.182, 1.5);
}

TEST(MusicTimer, TimerVectorIsTakenOnceAndGivenBackOnce) {
    const auto song = Beats(120, 48);
    vpc::test::TestMachine t;
    vpc::test::RunAsProgram([&] {
        const vpc::Vector bios = vpc::GetIntVec(8);
        ASSERT_TRUE(MusicInit());
        vpc::Regs r;
        r.ax = kMusicStopSong;  // no song yet: the timer vector stays
        vpc::Intr(kMusicServiceInt, r);
        EXPECT_EQ(vpc::GetIntVec(8), bios);

        MusicPlay(song.data(), static_cast<uint32_t>(song.size()), true);
        const vpc::Vector driver = vpc::GetIntVec(8);
        EXPECT_FALSE(driver == bios);
        // a second start keeps the saved handler: the driver never chains to itself
        MusicPlay(song.data(), static_cast<uint32_t>(song.size()), true);
        EXPECT_EQ(vpc::GetIntVec(8), driver);
        uint32_t ticks0 = vpc::BiosTickCount();
        vpc::WaitUntil(vpc::Pc().now + 1'000'000'000);
        EXPECT_NEAR(double(vpc::BiosTickCount() - ticks0), 18.2, 1.0);

        // a handler of the program installed after the song is chained by nobody: service 3
        // puts back the one the song found
        r.ax = kMusicStopSong;
        vpc::Intr(kMusicServiceInt, r);
        EXPECT_EQ(vpc::GetIntVec(8), bios);
        const vpc::Vector own = vpc::MakeVector([](vpc::Regs&) {});
        vpc::SetIntVec(8, own);
        r.ax = kMusicStopSong;
        vpc::Intr(kMusicServiceInt, r);
        EXPECT_EQ(vpc::GetIntVec(8), own);
        vpc::SetIntVec(8, bios);
    });
}

TEST(MusicTimer, StatusWhilePlayingAndAfterTheEnd) {
    const auto song = MakeSong({kPlainTimbre}, SongHeader{48, 0, 2, 120}, {1, 0x90, 60, 100, 48, 0x80, 60, 0, 48, 0xFC});
    vpc::test::TestMachine t;
    vpc::test::RunAsProgram([&] {
        ASSERT_TRUE(MusicInit());
        EXPECT_TRUE(MusicFinished());
        MusicPlay(song.data(), static_cast<uint32_t>(song.size()), false);
        EXPECT_FALSE(MusicFinished());
        vpc::WaitUntil(vpc::Pc().now + 1'100'000'000);  // 97 ticks at 96 a second
        EXPECT_TRUE(MusicFinished());
        // ended by itself: the timer is back at 18.2 Hz but the driver's handler stays
        EXPECT_EQ(vpc::Pc().pit.divisor0, 65536u);
        EXPECT_EQ(vpc::GetIntVec(8), vpc::Pc().vectors[8]);

        MusicPlay(song.data(), static_cast<uint32_t>(song.size()), true);
        for (int i = 0; i < 30; ++i) {
            vpc::WaitUntil(vpc::Pc().now + 100'000'000);
            ASSERT_FALSE(MusicFinished()) << i;
        }
        MusicStop();
        EXPECT_TRUE(MusicFinished());
    });
}

}  // namespace
