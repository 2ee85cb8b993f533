// The chip writes of small songs, pinned write by write and tick by tick: timbre load, note on
// with velocity scaling, note off, pitch bend, tempo change, rhythm notes, end and loop.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/machine.h"
#include "platform/programs.h"
#include "sound/music_unit.h"
#include "tests/sound/music_test_util.h"
#include "tests/support/test_support.h"

namespace {

using musictest::ChipWrite;
using musictest::MakeSong;
using musictest::SongHeader;
using musictest::Timbre;
using musictest::WriteLog;
using musictest::Burst;
using musictest::Bursts;
using musictest::W;
using musictest::kWriteNs;

constexpr double kPitHz = 1193182.0;

// A timbre whose every parameter shows up in its registers.
const Timbre kTestTimbre = {{2, 3, 5, 12, 4, 1, 6, 7, 20, 1, 0, 1, 1},
                            {1, 1, 0, 15, 2, 1, 3, 5, 4, 0, 1, 0, 0},
                            2,
                            1};

double Ms(uint64_t ns) { return static_cast<double>(ns) / 1e6; }
double PeriodMs(uint32_t divisor) { return divisor / kPitHz * 1000.0; }

// The timbre load of kTestTimbre on voice 0: the modulator slot, then the carrier slot.
const std::vector<ChipWrite> kTimbreOnVoice0 =
    W({{0xBD, 0x00}, {0x08, 0x00}, {0x40, 0x94}, {0xC0, 0x0A}, {0x60, 0xC6}, {0x80, 0x47}, {0x20, 0xB3}, {0xE0, 0x02},
       {0xBD, 0x00}, {0x08, 0x00}, {0x43, 0x44}, {0x63, 0xF3}, {0x83, 0x25}, {0x23, 0x61}, {0xE3, 0x01}});

// Note 60 at velocity 100: the carrier's level 4 scaled to 17, then block 4 F-number 343 keyed.
const std::vector<ChipWrite> kNoteOnVoice0 = W({{0x43, 0x51}, {0xA0, 0x57}, {0xB0, 0x31}});

std::vector<ChipWrite> Concat(std::initializer_list<std::vector<ChipWrite>> parts) {
    std::vector<ChipWrite> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

// The melodic song: program change, note on, bend up a semitone, note off, tempo doubled, end.
std::vector<uint8_t> MelodicSong() {
    return MakeSong({kTestTimbre}, SongHeader{24, 0, 2, 150},
                    {1,                                  // first delay
                     0xC0, 0x00, 0,                      // timbre 0 on voice 0
                     0x90, 60, 100, 2,                   // note on
                     0xE0, 0x00, 0x60, 1,                // bend 3000h: +1 semitone at range 2
                     0x80, 60, 0, 1,                     // note off
                     0xF0, 0x7F, 0x00, 2, 0, 0x55, 1,    // tempo 2 x 150
                     0xFC});
}

struct PlayResult {
    WriteLog log;
    size_t afterInit = 0;
    size_t afterPlay = 0;
    uint64_t playedAt = 0;
    bool finished = false;
};

void PlayFor(const std::vector<uint8_t>& song, bool loop, double seconds, PlayResult& out) {
    vpc::test::TestMachine t;
    t.m.audio = &out.log;
    vpc::test::RunAsProgram([&] {
        ASSERT_TRUE(MusicInit());
        out.afterInit = out.log.writes.size();
        MusicPlay(song.data(), static_cast<uint32_t>(song.size()), loop);
        out.afterPlay = out.log.writes.size();
        out.playedAt = vpc::Pc().now;
        vpc::WaitUntil(vpc::Pc().now + static_cast<uint64_t>(seconds * 1e9));
        out.finished = MusicFinished();
        MusicStop();
    });
    t.m.audio = nullptr;
}

TEST(MusicDriverWrites, InstallResetsTheChipTwiceAndStartSetsMelodicSlots) {
    PlayResult r;
    PlayFor(MelodicSong(), false, 0.01, r);
    // driver installation and service 0: each reset is the chip test, 18 slots, rhythm off,
    // the voices silenced, the waves cleared and wave select on: 181 writes
    // (after the unit's own chip test)
    ASSERT_EQ(r.afterInit, 6u + 2 * 181);
    const auto& w = r.log.writes;
    for (size_t base : {size_t{6}, size_t{6 + 181}}) {
        EXPECT_EQ(std::vector<ChipWrite>(w.begin() + long(base), w.begin() + long(base) + 6),
                  W({{0x04, 0x60}, {0x04, 0x80}, {0x02, 0xFF}, {0x04, 0x21}, {0x04, 0x60}, {0x04, 0x80}}));
        // the default modulator and carrier of voice 0 (slots 0 and 3)
        EXPECT_EQ(std::vector<ChipWrite>(w.begin() + long(base) + 6, w.begin() + long(base) + 14),
                  W({{0xBD, 0}, {0x08, 0}, {0x40, 0x4F}, {0xC0, 0x06}, {0x60, 0xF1}, {0x80, 0x53}, {0x20, 0x01}, {0xE0, 0}}));
        EXPECT_EQ(std::vector<ChipWrite>(w.begin() + long(base) + 30, w.begin() + long(base) + 37),
                  W({{0xBD, 0}, {0x08, 0}, {0x43, 0x00}, {0x63, 0xF2}, {0x83, 0x74}, {0x23, 0x11}, {0xE3, 0}}));
        EXPECT_EQ(w[base + 141], (ChipWrite{0, 0xBD, 0}));   // end of the mode switch
        EXPECT_EQ(w[base + 144], (ChipWrite{0, 0xA0, 0}));   // voices silenced
        EXPECT_EQ(w[base + 145], (ChipWrite{0, 0xB0, 0}));
        EXPECT_EQ(w[base + 162], (ChipWrite{0, 0xE0, 0}));   // waves
        EXPECT_EQ(w[base + 179], (ChipWrite{0, 0xF5, 0}));
        EXPECT_EQ(w[base + 180], (ChipWrite{0, 0x01, 0x20}));
    }
    // the song start sets melodic mode: 18 slots and the rhythm register
    EXPECT_EQ(r.afterPlay - r.afterInit, 18u * 7 + 9 + 1);
}

TEST(MusicDriverWrites, MelodicSongPlayedOnce) {
    PlayResult r;
    PlayFor(MelodicSong(), false, 0.5, r);
    EXPECT_TRUE(r.finished);
    const std::vector<Burst> b = Bursts(r.log.From(r.afterPlay));
    ASSERT_GE(b.size(), 4u);

    EXPECT_EQ(b[0].writes, Concat({kTimbreOnVoice0, kNoteOnVoice0}));
    // bend 3000h at range 2 is +25/25 semitone: F-number 364 of block 4, still keyed
    EXPECT_EQ(b[1].writes, W({{0xA0, 0x6C}, {0xB0, 0x31}}));
    // note off keeps the bent pitch
    EXPECT_EQ(b[2].writes, W({{0xA0, 0x6C}, {0xB0, 0x11}}));
    // the end: voices 8 down to 0 released (9 and 10 do not exist in melodic mode)
    std::vector<ChipWrite> end;
    for (int v = 8; v >= 1; --v) {
        end.push_back({0, static_cast<uint16_t>(0xA0 + v), 0x57});
        end.push_back({0, static_cast<uint16_t>(0xB0 + v), 0x01});
    }
    end.push_back({0, 0xA0, 0x6C});
    end.push_back({0, 0xB0, 0x11});
    EXPECT_EQ(b[3].writes, end);

    // 60 ticks a second (150 x 24 / 60) until the tempo event doubles it
    const double tick = PeriodMs(1193180 / 60);
    EXPECT_NEAR(Ms(b[0].at - r.playedAt), tick, 0.1);
    EXPECT_NEAR(Ms(b[1].at - b[0].at), 2 * tick, 0.1);
    EXPECT_NEAR(Ms(b[2].at - b[1].at), tick, 0.1);
    EXPECT_NEAR(Ms(b[3].at - b[2].at), tick + PeriodMs(1193180 / 120), 0.1);
}

TEST(MusicDriverWrites, LoopGoesBackToTheFirstEventWithoutTheFirstDelay) {
    PlayResult r;
    PlayFor(MelodicSong(), true, 0.3, r);
    EXPECT_FALSE(r.finished);
    const std::vector<Burst> b = Bursts(r.log.From(r.afterPlay));
    ASSERT_GE(b.size(), 6u);
    // the second pass starts with the timbre load again, one tick of the new tempo after the
    // tempo event, and keeps that tempo; the carrier keeps its note volume and the voice its
    // bend
    std::vector<ChipWrite> again = kTimbreOnVoice0;
    again[10].value = 0x51;
    EXPECT_EQ(b[3].writes, Concat({again, W({{0x43, 0x51}, {0xA0, 0x6C}, {0xB0, 0x31}})}));
    EXPECT_EQ(b[4].writes, b[1].writes);
    EXPECT_EQ(b[5].writes, b[2].writes);
    const double fast = PeriodMs(1193180 / 120);
    EXPECT_NEAR(Ms(b[3].at - b[2].at), PeriodMs(1193180 / 60) + fast, 0.1);
    EXPECT_NEAR(Ms(b[4].at - b[3].at), 2 * fast, 0.1);
    EXPECT_NEAR(Ms(b[5].at - b[4].at), fast, 0.1);
}

TEST(MusicDriverWrites, StopReleasesOnlyTheVoicesOfTheMode) {
    vpc::test::TestMachine t;
    WriteLog log;
    t.m.audio = &log;
    const auto song = MelodicSong();
    vpc::test::RunAsProgram([&] {
        ASSERT_TRUE(MusicInit());
        MusicPlay(song.data(), static_cast<uint32_t>(song.size()), true);
        vpc::WaitUntil(vpc::Pc().now + 100'000'000);
        const size_t from = log.writes.size();
        const uint64_t t0 = vpc::Pc().now;
        MusicStop();
        const auto w = log.From(from);
        ASSERT_GE(w.size(), 19u);
        // voice 8 is the first one written, at once: voices 10 and 9 cost no chip access
        EXPECT_EQ(w[0].reg, 0xA8);
        EXPECT_EQ(w[0].at - t0, 7'000u);
        EXPECT_EQ(w[17].reg, 0xB0);
        EXPECT_EQ(w[18], (ChipWrite{0, 0x04, 0x60}));  // then the reset's chip test
    });
    t.m.audio = nullptr;
}

TEST(MusicDriverWrites, RegisterWriteProtocolSpacing) {
    PlayResult r;
    PlayFor(MelodicSong(), false, 0.05, r);
    // within a burst every write is the index, 6 status reads, the value and 35 status reads
    const std::vector<Burst> b = Bursts(r.log.From(r.afterPlay));
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b[0].writes.size(), 18u);
    // and the first write of the tick lands 7 us into the first chip access of the handler
    vpc::test::TestMachine t;
    WriteLog log;
    t.m.audio = &log;
    vpc::test::RunAsProgram([&] {
        const uint64_t t0 = vpc::Pc().now;
        AdlibWrite(0x20, 0x01);
        AdlibWrite(0x120, 0x102);  // low bytes only
        EXPECT_EQ(vpc::Pc().now - t0, 2 * kWriteNs);
        ASSERT_EQ(log.writes.size(), 2u);
        EXPECT_EQ(log.writes[0].at - t0, 7'000u);
        EXPECT_EQ(log.writes[1].reg, 0x20);
        EXPECT_EQ(log.writes[1].value, 0x02);
    });
    t.m.audio = nullptr;
}

TEST(MusicDriverWrites, VelocityScalingAndAttenuation) {
    struct Case {
        uint8_t velocity;
        uint8_t attenuation;
        uint8_t level;  // carrier register 43h: key scale 1, level 4 scaled
    };
    const Case cases[] = {
        {127, 0, 0x44},  {100, 0, 0x51}, {64, 0, 0x61}, {1, 0, 0x7F},
        {100, 30, 0x5E},  // 70 after the hook
        {100, 100, 0x7F}, // equal gives 0
        {100, 200, 0x7F}, // 200 is stored as 127
    };
    for (const Case& c : cases) {
        const auto song = MakeSong({kTestTimbre}, SongHeader{}, {1, 0xC0, 0, 0, 0x90, 60, c.velocity, 10, 0xFC});
        vpc::test::TestMachine t;
        WriteLog log;
        t.m.audio = &log;
        vpc::test::RunAsProgram([&] {
            ASSERT_TRUE(MusicInit());
            MusicPlay(song.data(), static_cast<uint32_t>(song.size()), false);
            MusicSetAttenuation(c.attenuation);
            EXPECT_EQ(MusicAttenuation(), std::min<uint8_t>(c.attenuation, 127));
            const size_t from = log.writes.size();
            vpc::WaitUntil(vpc::Pc().now + 40'000'000);
            const auto b = Bursts(log.From(from));
            ASSERT_FALSE(b.empty());
            ASSERT_EQ(b[0].writes.size(), 18u);
            EXPECT_EQ(b[0].writes[15], (ChipWrite{0, 0x43, c.level}))
                << "velocity " << int(c.velocity) << " attenuation " << int(c.attenuation);
        });
        t.m.audio = nullptr;
    }
}

TEST(MusicDriverWrites, RhythmNotes) {
    // bass drum, cymbal and tom-tom struck together, the drum and tom released two ticks later;
    // a bend on the snare changes nothing
    const auto song = MakeSong({}, SongHeader{24, 1, 2, 150},
                               {1,
                                0x96, 36, 127, 0,   // bass drum: its pitch on channel 6, bit 10h
                                0x99, 64, 80, 0,    // cymbal: only its bit
                                0x98, 48, 100, 2,   // tom-tom: channel 8, channel 7 a fifth up
                                0x86, 36, 0, 0,
                                0x98, 48, 0, 0,     // note on with velocity 0 releases
                                0xE7, 0, 0x7F, 1,   // ignored
                                0xFC});
    PlayResult r;
    PlayFor(song, false, 0.2, r);
    const std::vector<ChipWrite> start = r.log.From(r.afterInit);
    // the start in rhythm mode: voices 6-8 silenced, tom and snare pitches, then all slots
    // with the defaults and the rhythm slots with their own
    ASSERT_GE(start.size(), 10u);
    EXPECT_EQ(std::vector<ChipWrite>(start.begin(), start.begin() + 10),
              W({{0xA6, 0}, {0xB6, 0}, {0xA7, 0}, {0xB7, 0}, {0xA8, 0}, {0xB8, 0},
                 {0xA8, 0x57}, {0xB8, 0x09}, {0xA7, 0x03}, {0xB7, 0x0A}}));
    ASSERT_EQ(r.afterPlay - r.afterInit, 10u + 135 + 3 * 8 + 3 * 7 + 1);
    const std::vector<ChipWrite> bd(start.begin() + 145, start.begin() + 153);
    EXPECT_EQ(bd, W({{0xBD, 0x20}, {0x08, 0}, {0x50, 0x0B}, {0xC6, 0x00}, {0x70, 0xA8}, {0x90, 0x4C}, {0x30, 0x00}, {0xF0, 0}}));
    EXPECT_EQ(start[r.afterPlay - r.afterInit - 1], (ChipWrite{0, 0xBD, 0x20}));

    const std::vector<Burst> b = Bursts(r.log.From(r.afterPlay));
    ASSERT_GE(b.size(), 3u);
    EXPECT_EQ(b[0].writes, W({{0x53, 0x00}, {0xA6, 0x57}, {0xB6, 0x09}, {0xBD, 0x30},
                              {0x55, 0x17}, {0xBD, 0x32},
                              {0x52, 0x0D}, {0xA8, 0x57}, {0xB8, 0x0D}, {0xA7, 0x03}, {0xB7, 0x0E}, {0xBD, 0x36}}));
    EXPECT_EQ(b[1].writes, W({{0xBD, 0x26}, {0xBD, 0x22}}));
    // the end releases 10 down to 0: hi-hat, cymbal, tom, snare, drum bits, then the melodic voices
    std::vector<ChipWrite> end = W({{0xBD, 0x22}, {0xBD, 0x20}, {0xBD, 0x20}, {0xBD, 0x20}, {0xBD, 0x20}});
    for (int v = 5; v >= 0; --v) {
        end.push_back({0, static_cast<uint16_t>(0xA0 + v), 0x57});
        end.push_back({0, static_cast<uint16_t>(0xB0 + v), 0x01});
    }
    EXPECT_EQ(b[2].writes, end);
}

}  // namespace
