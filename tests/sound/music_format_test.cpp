// The song format as the driver reads it: delays and their F8h rule, running status, skipped
// events, note and bend ranges, the F-number and level tables, and songs that are broken or
// empty (they end, touch nothing outside their data and never hold the timer).
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/dos.h"
#include "platform/machine.h"
#include "sound/music_opl.h"
#include "sound/music_unit.h"
#include "sound/song_file.h"
#include "tests/sound/music_test_util.h"
#include "tests/support/test_support.h"

namespace {

using musictest::Burst;
using musictest::ChipWrite;
using musictest::MakeSong;
using musictest::PlaySong;
using musictest::SongHeader;
using musictest::Timbre;
using musictest::kPlainTimbre;
using musictest::W;
using musictest::WriteLog;

// 250 bpm x 24 = 100 ticks a second.
constexpr SongHeader kFast{24, 0, 2, 250};
const double kTickMs = (1193180 / 100) / 1193.182;

double TicksBetween(uint64_t a, uint64_t b) { return static_cast<double>(b - a) / 1e6 / kTickMs; }

std::vector<uint8_t> Cat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SongFormat, DelaysAndTheirF8hRule) {
    struct Case {
        std::vector<uint8_t> delay;
        int ticks;
    };
    const Case cases[] = {
        {{5}, 5},
        {{0xF7}, 247},
        {{0xF8, 0x05}, 245},
        {{0xF8, 0x00}, 240},
        {{0xF8, 0xF8, 0x05}, 248 + 245},
        {{0xF8, 0xF8, 0xF8, 0x10}, 248 + 248 + 256},
    };
    for (const Case& c : cases) {
        auto events = Cat({1, 0x90, 60, 100}, c.delay);
        events = Cat(events, {0x80, 60, 0, 1, 0xFC});
        auto song = MakeSong({}, kFast, {});
        song = Cat(song, events);
        const auto p = PlaySong(song, false, c.ticks / 100.0 + 0.2);
        ASSERT_GE(p.bursts.size(), 2u);
        EXPECT_NEAR(TicksBetween(p.bursts[0].at, p.bursts[1].at), c.ticks, 0.05) << c.ticks;
        EXPECT_TRUE(p.finished);
    }
}

TEST(SongFormat, FirstDelayIsAPlainCount) {
    struct Case {
        uint8_t first;
        int tick;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{7, 7}, Case{0xF8, 248}}) {
        const auto song = MakeSong({}, kFast, {c.first, 0x90, 60, 100, 1, 0xFC});
        const auto p = PlaySong(song, false, c.tick / 100.0 + 0.2);
        ASSERT_FALSE(p.bursts.empty());
        EXPECT_NEAR(TicksBetween(p.playedAt, p.bursts[0].at), c.tick, 0.05) << int(c.first);
    }
}

// Events that the player reads past or ignores: the next note comes at the tick the delays
// before it add up to.
TEST(SongFormat, RunningStatusAndSkippedEvents) {
    struct Case {
        const char* name;
        std::vector<uint8_t> events;  // after the first delay of 1, before a note on and its end
        int noteTick;
    };
    const Case cases[] = {
        {"a data byte before any status means nothing", {0x3C, 2}, 3},
        {"control change and channel pressure", {0xB0, 7, 100, 2, 0xD0, 5, 3}, 6},
        {"another system exclusive up to its F7h", {0xF0, 0x01, 0x7F, 0x00, 0xF7, 4}, 5},
        {"an unknown status: the byte before the next status is the delay", {0xA0, 0x11, 0x22, 5}, 6},
        {"an unknown status followed by F8h", {0xF1, 0x11, 0xF8, 0x05}, 246},
        {"an F8h where an event stands", {0xB0, 7, 100, 2, 0xF8, 0x03}, 1 + 2 + 243},
    };
    for (const Case& c : cases) {
        auto song = Cat(MakeSong({}, kFast, {1}), c.events);
        song = Cat(song, {0x90, 60, 100, 1, 0xFC});
        const auto p = PlaySong(song, false, c.noteTick / 100.0 + 0.2);
        ASSERT_FALSE(p.bursts.empty()) << c.name;
        EXPECT_NEAR(TicksBetween(p.playedAt, p.bursts[0].at), c.noteTick, 0.05) << c.name;
        // the default carrier: level 0 at velocity 100 is 13
        EXPECT_EQ(p.bursts[0].writes, W({{0x43, 0x0D}, {0xA0, 0x57}, {0xB0, 0x31}})) << c.name;
    }
}

TEST(SongFormat, RunningStatusRepeatsTheLastChannelStatus) {
    const auto song = MakeSong({}, kFast,
                               {1, 0x90, 60, 100, 2, 62, 127, 2,            // a second note on
                                0xF0, 0x7F, 0x00, 1, 0, 0, 1, 62, 0, 1,     // after a tempo event
                                0xFC});
    const auto p = PlaySong(song, false, 0.2);
    ASSERT_GE(p.bursts.size(), 3u);
    EXPECT_EQ(p.bursts[1].writes, W({{0x43, 0x00}, {0xA0, 0x81}, {0xB0, 0x31}}));
    EXPECT_EQ(p.bursts[2].writes, W({{0xA0, 0x81}, {0xB0, 0x11}}));
}

TEST(SongFormat, NoteAndBendRanges) {
    const auto song = MakeSong({}, kFast,
                               {1, 0x90, 5, 127, 1,        // below 12: pitch 0
                                0x91, 107, 127, 1,         // pitch 95
                                0xE1, 0x7F, 0x7F, 1,       // bent up: stays at 95, finest row
                                0xFC});
    const auto p = PlaySong(song, false, 0.1);
    ASSERT_GE(p.bursts.size(), 3u);
    EXPECT_EQ(p.bursts[0].writes, W({{0x43, 0x00}, {0xA0, 0x57}, {0xB0, 0x21}}));
    EXPECT_EQ(p.bursts[1].writes, W({{0x44, 0x00}, {0xA1, 0x8A}, {0xB1, 0x3E}}));
    EXPECT_EQ(p.bursts[2].writes, W({{0xA1, 0xB0}, {0xB1, 0x3E}}));
}

TEST(SongFormat, BendValuesGiveSemitonesAndFineRows) {
    struct Case {
        int value, range;
        uint8_t fnumberLow, keyBlock;  // for note pitch 48, keyed
    };
    const Case cases[] = {
        {0x2000, 2, 0x57, 0x31},   // centre
        {0x3FFF, 2, 0x81, 0x31},   // +49/25: a semitone and row 24
        {0x0000, 2, 0x66, 0x2E},   // -2 semitones exactly
        {0x1FFF, 2, 0x57, 0x31},   // rounds toward zero: no bend
        {0x0000, 12, 0x57, 0x2D},  // an octave down
        {0x3FFF, 12, 0xB0, 0x32},  // 11 semitones and row 24
        {0x3000, 1, 0x61, 0x31},   // row 12
        {0x1000, 1, 0x9F, 0x2E},   // -12/25: a semitone down, row 13
        {0x0000, 0, 0x8A, 0x2E},   // range 0 is taken as 1
        {0x0000, 20, 0x57, 0x2D},  // range 20 is taken as 12
        {0x7FFF, 2, 0x81, 0x31},   // values above 3FFFh are taken as 3FFFh
    };
    for (const Case& c : cases) {
        vpc::test::TestMachine t;
        WriteLog log;
        t.m.audio = &log;
        vpc::test::RunAsProgram([&] {
            OplState s;
            OplReset(s);
            OplBendRange(s, c.range);
            OplFrequency(s, 0, 48, true);
            const size_t from = log.writes.size();
            OplBend(s, 0, c.value);
            EXPECT_EQ(log.From(from), W({{0xA0, c.fnumberLow}, {0xB0, c.keyBlock}}))
                << std::hex << c.value << " range " << std::dec << c.range;
        });
        t.m.audio = nullptr;
    }
}

TEST(SongFormat, FNumberAndLevelTables) {
    const FNumberTable t = BuildFNumberTable();
    const std::array<uint16_t, 12> rows[] = {
        {343, 364, 385, 408, 433, 459, 486, 515, 546, 579, 614, 650},
        {344, 365, 387, 410, 434, 460, 488, 517, 548, 581, 615, 652},
        {353, 374, 397, 420, 445, 472, 500, 530, 562, 596, 631, 669},
        {354, 375, 398, 421, 447, 473, 502, 532, 564, 597, 633, 671},
        {363, 385, 408, 432, 458, 485, 514, 545, 578, 612, 649, 688},
    };
    const int rowNumbers[] = {0, 1, 12, 13, 24};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t[static_cast<size_t>(rowNumbers[i])], rows[i]) << rowNumbers[i];

    struct Level {
        uint8_t total, volume, scaled;
    };
    for (const Level& l : {Level{0, 127, 0}, Level{0, 126, 0}, Level{0, 64, 31}, Level{0, 1, 63}, Level{0, 0, 63},
                           Level{15, 127, 15}, Level{15, 64, 39}, Level{10, 100, 21}, Level{63, 99, 63},
                           Level{0x7F, 127, 63}}) {
        EXPECT_EQ(ScaledLevel(l.total, l.volume), l.scaled) << int(l.total) << " " << int(l.volume);
    }
}

// Events the songs do not define write nothing: program changes past the timbre block, voices
// the mode has not.
TEST(SongFormat, UndefinedEventsWriteNothing) {
    struct Case {
        const char* name;
        uint8_t rhythm;
        std::vector<uint8_t> events;
    };
    const Case cases[] = {
        {"program past the block", 0, {0xC0, 1, 0, 0xC0, 127, 0}},
        {"voices 9 and 10 in melodic mode", 0, {0xC9, 0, 0, 0x99, 60, 100, 0, 0x8A, 60, 0, 0, 0xEA, 0, 0x40, 0}},
        {"voices 11 to 15", 1, {0xCB, 0, 0, 0x9C, 60, 100, 0, 0x8F, 60, 0, 0, 0xED, 0, 0x40, 0}},
        {"bends of the unpitched rhythm instruments", 1, {0xE7, 0, 0x40, 0, 0xE9, 0, 0x40, 0, 0xEA, 0, 0x40, 0}},
    };
    for (const Case& c : cases) {
        auto song = Cat(MakeSong({kPlainTimbre}, SongHeader{24, c.rhythm, 2, 250}, {1}), c.events);
        song = Cat(song, {0x90, 60, 127, 1, 0xFC});
        const auto p = PlaySong(song, false, 0.1);
        ASSERT_FALSE(p.bursts.empty()) << c.name;
        EXPECT_EQ(p.bursts[0].writes, W({{0x43, 0x00}, {0xA0, 0x57}, {0xB0, 0x31}})) << c.name;
    }
    // a timbre block that is not a whole number of records: the partial record is not loaded
    auto song = MakeSong({kPlainTimbre}, kFast, {});
    song.insert(song.begin() + 4 + 56, {1, 2, 3, 4});
    song[2] = 60;
    song = Cat(song, {1, 0xC0, 1, 0, 0x90, 60, 127, 1, 0xFC});
    const auto p = PlaySong(song, false, 0.1);
    ASSERT_FALSE(p.bursts.empty());
    EXPECT_EQ(p.bursts[0].writes.size(), 3u);
}

// Broken and empty images: each ends by itself, soon, with nothing played beyond its data.
TEST(SongFormat, BrokenAndEmptySongsEnd) {
    struct Case {
        const char* name;
        std::vector<uint8_t> song;
        bool loop;
        int keyOns;          // key-on writes (B0h-B8h with bit 5)
        double endsByTicks;  // of 100 a second; songs without a tempo run at 18.2
    };
    std::vector<Case> cases = {
        {"no end event: the data ends the song", MakeSong({}, kFast, {1, 0x90, 60, 100, 10}), false, 1, 12},
        {"looped without an end event", MakeSong({}, kFast, {1, 0x90, 60, 100, 10}), true, -1, 0},
        {"an event cut off by the end", MakeSong({}, kFast, {1, 0x90, 60, 100, 2, 0x90, 62}), false, 1, 4},
        {"a pass that takes no time, looped", MakeSong({}, kFast, {5, 0x90, 60, 100, 0, 0xFC}), true, 1, 6},
        // thousands of events without a delay: they go kMaxEventsPerStep at a timer tick
        {"an all-zero buffer, looped", std::vector<uint8_t>(14524, 0), true, 0, 650},
        {"shorter than its header", {0, 0, 0}, true, 0, 6},
        {"empty", {}, true, 0, 6},
        {"a timbre size beyond the data", {0, 0, 0xFF, 0xFF, 1, 2, 3}, true, 0, 6},
    };
    for (const Case& c : cases) {
        const auto p = PlaySong(c.song, c.loop, c.endsByTicks > 100 ? 10.0 : 1.0);
        int keyOns = 0;
        for (const ChipWrite& w : p.log.From(p.afterPlay))
            if (w.reg >= 0xB0 && w.reg <= 0xB8 && (w.value & 0x20)) ++keyOns;
        if (c.keyOns < 0) {
            // the data's end is the song's end: it repeats like one with an end event
            EXPECT_FALSE(p.finished) << c.name;
            EXPECT_GE(keyOns, 8) << c.name;
            continue;
        }
        EXPECT_TRUE(p.finished) << c.name;
        EXPECT_EQ(keyOns, c.keyOns) << c.name;
        EXPECT_LE(TicksBetween(p.playedAt, p.finishedAt), c.endsByTicks + 0.2) << c.name;
    }
}

// A missing or short song file after a song that left a running status: the zeros are note
// offs; they end with the buffer, without a sound.
TEST(SongFormat, StaleRunningStatusOverZerosEnds) {
    const auto first = MakeSong({}, kFast, {1, 0x93, 60, 100, 1, 0xFC});
    const std::vector<uint8_t> zeros(14524, 0);
    vpc::test::TestMachine t;
    WriteLog log;
    t.m.audio = &log;
    vpc::test::RunAsProgram([&] {
        ASSERT_TRUE(MusicInit());
        MusicPlay(first.data(), static_cast<uint32_t>(first.size()), false);
        vpc::WaitUntil(vpc::Pc().now + 100'000'000);
        ASSERT_TRUE(MusicFinished());
        const size_t from = log.writes.size();
        MusicPlay(zeros.data(), static_cast<uint32_t>(zeros.size()), true);
        vpc::WaitUntil(vpc::Pc().now + 6'000'000'000);  // 64 events a timer tick
        EXPECT_TRUE(MusicFinished());
        for (const ChipWrite& w : log.From(from)) EXPECT_FALSE(w.reg >= 0xB0 && w.reg <= 0xB8 && (w.value & 0x20));
    });
    t.m.audio = nullptr;
}

TEST(SongFormat, LoadSongFileZeroFillsBeforeReading) {
    vpc::test::TestMachine t;
    const std::string dir = vpc::test::MakeTempDir("songfile");
    vpc::MapDrive(t.m, 'C', dir);
    vpc::test::WriteHostText(dir + "/SHORT.MUS", "abc");
    vpc::test::RunAsProgram([&] {
        std::vector<uint8_t> buffer(100, 0xAA);
        EXPECT_EQ(LoadSongFile("MISSING.MUS", buffer.data(), 100), 0u);
        EXPECT_EQ(buffer, std::vector<uint8_t>(100, 0));
        std::fill(buffer.begin(), buffer.end(), 0xAA);
        EXPECT_EQ(LoadSongFile("short.mus", buffer.data(), 100), 3u);
        std::vector<uint8_t> want(100, 0);
        want[0] = 'a';
        want[1] = 'b';
        want[2] = 'c';
        EXPECT_EQ(buffer, want);
        std::fill(buffer.begin(), buffer.end(), 0xAA);
        EXPECT_EQ(LoadSongFile("short.mus", buffer.data(), 2), 2u);
        EXPECT_EQ(buffer[2], 0xAA);  // nothing past the buffer's size
    });
    std::filesystem::remove_all(dir);
}

}  // namespace
