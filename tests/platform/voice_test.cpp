/*
 * Tests voice playback at two levels. The builder functions assemble VOC block streams, which
 * VoiceFixture plays through CtVoiceCall; its tests then check the registered status word, the
 * machine's voice state and the events caught by RecordingSink. SetUp must initialise the driver
 * before it registers the word, and the tests move the machine's clock with WaitUntil to reach the
 * end of a sample. The VocBlocks tests bypass the driver and check the segments DecodeVocBlocks
 * returns.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/machine.h"
#include "platform/voc_blocks.h"
#include "platform/voice_driver.h"
#include "tests/support/test_support.h"

namespace vpc {
namespace {

// Keeps events in the order they were pushed, so back() is the latest. Time advances are ignored
// because the tests only compare event times.
struct RecordingSink : AudioSink {
    std::vector<AudioEvent> events;
    void Push(const AudioEvent& e) override { events.push_back(e); }
    void AdvanceTo(uint64_t) override {}
};

// Builders of VOC data blocks (what follows the 26-byte header).
using Bytes = std::vector<uint8_t>;

void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

// Writes the type and then the body length as 24 bits, low byte first: 1113 bytes become 59 04 00.
// The terminator has no length field, so tests write it as a bare {0}.
Bytes Block(uint8_t type, const Bytes& body) {
    const size_t n = body.size();
    Bytes b = {type, static_cast<uint8_t>(n & 0xFF), static_cast<uint8_t>((n >> 8) & 0xFF),
               static_cast<uint8_t>((n >> 16) & 0xFF)};
    Append(b, body);
    return b;
}

// The rate is 1000000 / (256 - tc): 0xA6 gives 11111 Hz and 0x9C gives 10000 Hz. For ADPCM codecs,
// samples counts the packed bytes, which decode to more samples than that.
Bytes Sound(uint8_t tc, size_t samples, uint8_t codec = 0) {
    Bytes body = {tc, codec};
    for (size_t i = 0; i < samples; ++i) body.push_back(static_cast<uint8_t>(0x80 + (i % 64)));
    return Block(1, body);
}

// The length is stored minus one, so 65536 samples still fit 16 bits. samples must be from 1 to
// 65536.
Bytes Silence(uint8_t tc, uint32_t samples) {
    const uint32_t n = samples - 1;
    return Block(3, {static_cast<uint8_t>(n & 0xFF), static_cast<uint8_t>((n >> 8) & 0xFF), tc});
}

// n must not exceed the size of b.
Bytes DropLast(Bytes b, size_t n) {
    b.erase(b.end() - static_cast<std::ptrdiff_t>(n), b.end());
    return b;
}

Bytes Blocks(std::initializer_list<Bytes> parts) {
    Bytes b;
    for (const Bytes& p : parts) Append(b, p);
    return b;
}

// Rounds up to a whole nanosecond, so the end never falls before the last sample is over: 1111
// samples at 11111 Hz give 99991000 ns. hz must not be 0.
uint64_t DurationNs(size_t samples, uint32_t hz) { return (samples * kNsPerSec + hz - 1) / hz; }

// A machine with the driver initialised and the status word registered.
struct VoiceFixture : ::testing::Test {
    test::TestMachine t;
    RecordingSink sink;
    // Starts as neither 0 nor 0xFFFF, so a write by the driver shows.
    uint16_t status = 0x1234;

    void SetUp() override {
        t.m.audio = &sink;
        EXPECT_EQ(Call(3).ax, 0);
        Regs r;
        r.bx = 5;
        r.ptr = reinterpret_cast<uint8_t*>(&status);
        r.len = sizeof status;
        CtVoiceCall(r);
    }
    // The sink is destroyed before the machine, being declared after it, so the machine must let
    // go of it first.
    void TearDown() override { t.m.audio = nullptr; }

    static Regs Call(uint16_t fn, uint8_t* ptr = nullptr, size_t len = 0) {
        Regs r;
        r.bx = fn;
        // A non-zero start means that a zero result was really set by the call.
        r.ax = 0x5555;
        r.ptr = ptr;
        r.len = len;
        CtVoiceCall(r);
        return r;
    }
    // Function 6 from an exactly sized heap copy, so that any read past its end is caught.
    Regs Play(const Bytes& data) {
        // The copy is freed on return while the sample still plays, so playback cannot depend on
        // the caller's buffer. Empty data still gets one allocated byte, but the length passed is
        // 0.
        auto copy = std::make_unique<uint8_t[]>(data.size() + (data.empty() ? 1 : 0));
        if (!data.empty()) std::memcpy(copy.get(), data.data(), data.size());
        return Call(6, copy.get(), data.size());
    }
};

struct DurationCase {
    const char* name;
    Bytes data;
    uint64_t durationNs;
};

TEST_F(VoiceFixture, SamplePlaysForItsDurationThenTheWordIsZero) {
    const std::vector<DurationCase> cases = {
        {"one sound block at 11111 Hz", Blocks({Sound(0xA6, 1111), {0}}),
         DurationNs(1111, 11111)},
        {"silence counts", Blocks({Sound(0x9C, 500), Silence(0x9C, 2000), {0}}),
         DurationNs(500, 10000) + DurationNs(2000, 10000)},
        {"marker and text blocks are skipped",
         Blocks({Sound(0x9C, 300), Block(4, {0, 0}), Block(5, {'h', 'i', 0}), Sound(0x9C, 300),
                 {0}}),
         2 * DurationNs(300, 10000)},
        {"continuation at the rate of the sound block",
         Blocks({Sound(0xA6, 100), Block(2, Bytes(200, 0x90)), {0}}),
         DurationNs(100, 11111) + DurationNs(200, 11111)},
        {"a repeat block ends the data", Blocks({Sound(0x9C, 400), Block(6, {1, 0}), Sound(0x9C, 900)}),
         DurationNs(400, 10000)},
        {"no terminator: the buffer's end ends the data", Sound(0x83, 700),
         DurationNs(700, 1000000 / (256 - 0x83))},
        {"4-bit ADPCM: a reference byte and two samples a byte", Sound(0x9C, 51, 1),
         DurationNs(101, 10000)},
    };
    for (const DurationCase& c : cases) {
        // Taken before Play, because the end time and the start event are both measured from this
        // moment.
        const uint64_t start = t.m.now;
        EXPECT_EQ(Play(c.data).ax, 0) << c.name;
        EXPECT_EQ(status, 0xFFFF) << c.name;
        EXPECT_EQ(t.m.voice.endsAt, start + c.durationNs) << c.name;
        ASSERT_FALSE(sink.events.empty());
        EXPECT_EQ(sink.events.back().type, AudioEvent::Type::VoiceStart) << c.name;
        EXPECT_EQ(sink.events.back().at, start) << c.name;
        ASSERT_TRUE(sink.events.back().pcm) << c.name;
        EXPECT_EQ(PcmDurationNs(*sink.events.back().pcm), c.durationNs) << c.name;

        // 100000 ns is a tenth of a millisecond, shorter than any of these samples.
        WaitUntil(start + c.durationNs - 100'000);
        EXPECT_EQ(status, 0xFFFF) << c.name << ": still heard just before the end";
        WaitUntil(start + c.durationNs);
        EXPECT_EQ(status, 0) << c.name << ": silent at the end";
        EXPECT_FALSE(t.m.voice.playing);
        // UINT64_MAX means that no voice event is pending.
        EXPECT_EQ(VoiceNextEventAt(t.m), UINT64_MAX);
    }
}

TEST_F(VoiceFixture, StopAndTerminateClearTheWordAtOnce) {
    const Bytes data = Blocks({Sound(0x9C, 5000), {0}});
    Play(data);
    ASSERT_EQ(status, 0xFFFF);
    const size_t before = sink.events.size();
    Call(8);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(t.m.voice.playing);
    ASSERT_EQ(sink.events.size(), before + 1);
    EXPECT_EQ(sink.events.back().type, AudioEvent::Type::VoiceStop);
    EXPECT_EQ(sink.events.back().at, t.m.now);

    // a new sample replaces one that still plays
    Play(data);
    // Restarts 100 ms into a 500 ms sample. The new end lies a full 500 ms after the restart, with
    // nothing left over from the first.
    WaitUntil(t.m.now + 100'000'000);
    const uint64_t restart = t.m.now;
    Play(data);
    EXPECT_EQ(t.m.voice.endsAt, restart + DurationNs(5000, 10000));

    Call(9);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(t.m.voice.initialised);
    EXPECT_EQ(t.m.voice.statusWord, nullptr);
    EXPECT_NE(Play(data).ax, 0) << "output after terminate plays nothing";
    EXPECT_FALSE(t.m.voice.playing);
}

TEST_F(VoiceFixture, ResetDriverStopsWithoutWritingTheWord) {
    Play(Blocks({Sound(0x9C, 5000), {0}}));
    // Unlike functions 8 and 9, this drops the word's address without writing through it, though
    // the sink is still told to stop.
    VoiceResetDriver(t.m);
    EXPECT_FALSE(t.m.voice.playing);
    EXPECT_EQ(t.m.voice.statusWord, nullptr);
    EXPECT_EQ(status, 0xFFFF) << "the word belongs to a program that has ended";
    EXPECT_EQ(sink.events.back().type, AudioEvent::Type::VoiceStop);
}

TEST_F(VoiceFixture, NothingPlayableLeavesTheWordZero) {
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty buffer", {}},
        {"terminator only", {0}},
        {"header cut short", {1, 10, 0}},
        {"sound block without samples", Blocks({Block(1, {0x9C, 0}), {0}})},
        {"unknown codec", Blocks({Sound(0x9C, 100, 4), {0}})},
        {"unknown block type", Blocks({Block(0x43, {1, 2, 3}), Sound(0x9C, 100)})},
        {"continuation without a sound block", Blocks({Block(2, Bytes(100, 0x80)), {0}})},
        {"only a marker", Blocks({Block(4, {1, 0}), {0}})},
    };
    for (const auto& [name, data] : cases) {
        // Set again for each case, so the zero has to come from this call and not from the one
        // before.
        status = 0x1234;
        EXPECT_NE(Play(data).ax, 0) << name;
        EXPECT_EQ(status, 0) << name;
        EXPECT_FALSE(t.m.voice.playing) << name;
    }
    // nothing was started
    for (const AudioEvent& e : sink.events) EXPECT_NE(e.type, AudioEvent::Type::VoiceStart);
}

TEST_F(VoiceFixture, TruncatedBuffersAreReadOnlyUpToTheirEnd) {
    const Bytes full = Blocks({Sound(0x9C, 40), Silence(0x9C, 30), Block(4, {7, 0}),
                               Sound(0x9C, 20, 1), {0}});
    for (size_t len = 0; len <= full.size(); ++len) {
        // Stops what the previous length started, so each cut begins from silence.
        Call(8);
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(len));
        Play(cut);
        // Four header bytes, the time constant and the codec fill offsets 0 to 5, so 7 bytes is
        // the shortest cut that plays.
        const bool samplesInside = len > 4 + 2;  // the first sample byte lies inside
        EXPECT_EQ(status, samplesInside ? 0xFFFF : 0) << "len " << len;
        if (samplesInside) {
            // A cut of 20 bytes holds 14 samples, or 1.4 ms. Only a lower bound is checked, since
            // longer cuts also reach the later blocks.
            const size_t firstSamples = std::min<size_t>(len - 6, 40);
            EXPECT_GE(t.m.voice.endsAt - t.m.now, DurationNs(firstSamples, 10000)) << "len " << len;
        }
    }
}

TEST(VoiceDriver, CardAbsentFailsInitialisation) {
    test::TestMachine t;
    t.m.voice.present = false;
    Regs r;
    r.bx = 3;
    CtVoiceCall(r);
    EXPECT_NE(r.ax, 0);
    EXPECT_FALSE(t.m.voice.initialised);
}

struct DecodeCase {
    const char* name;
    Bytes data;
    std::vector<std::pair<uint32_t, size_t>> segments;  // rate, samples
};

TEST(VocBlocks, DecodesRatesCodecsAndBlockKinds) {
    // An ADPCM sound block gives one sample for its reference byte and 2, 3 or 4 for each further
    // byte: 5 bytes of the 4-bit kind make 1 + 4 * 2 = 9. A continuation forms its own segment and
    // has no reference, so 3 bytes make 6.
    const std::vector<DecodeCase> cases = {
        {"8-bit PCM", Blocks({Sound(0xA6, 10), {0}}), {{11111, 10}}},
        {"4-bit ADPCM", Blocks({Sound(0x9C, 5, 1), {0}}), {{10000, 1 + 4 * 2}}},
        {"2.6-bit ADPCM", Blocks({Sound(0x9C, 5, 2), {0}}), {{10000, 1 + 4 * 3}}},
        {"2-bit ADPCM", Blocks({Sound(0x9C, 5, 3), {0}}), {{10000, 1 + 4 * 4}}},
        {"ADPCM continuation has no reference byte",
         Blocks({Sound(0x9C, 3, 1), Block(2, Bytes(3, 0x11)), {0}}), {{10000, 5}, {10000, 6}}},
        {"silence at its own rate", Blocks({Silence(0x83, 65536), {0}}), {{8000, 65536}}},
        {"extended block skipped", Blocks({Block(8, {0, 0, 0, 0}), Sound(0x9C, 3), {0}}),
         {{10000, 3}}},
        {"cut inside the samples", DropLast(Sound(0x9C, 50), 20), {{10000, 30}}},
    };
    for (const DecodeCase& c : cases) {
        const std::vector<PcmSegment> segs = DecodeVocBlocks(c.data.data(), c.data.size());
        ASSERT_EQ(segs.size(), c.segments.size()) << c.name;
        for (size_t i = 0; i < segs.size(); ++i) {
            EXPECT_EQ(segs[i].rateHz, c.segments[i].first) << c.name;
            EXPECT_EQ(segs[i].samples.size(), c.segments[i].second) << c.name;
        }
    }
    // The 7 bytes are a 4-byte header and a 3-byte body. The temporary lives until the call
    // returns, so its pointer stays valid while decoding.
    const std::vector<PcmSegment> silence = DecodeVocBlocks(Silence(0x9C, 9).data(), 7);
    ASSERT_EQ(silence.size(), 1u);
    EXPECT_EQ(silence[0].samples, std::vector<uint8_t>(9, 0x80));
}

TEST(VocBlocks, AdpcmFollowsTheSignOfItsCodes) {
    // reference 80h, then four rising codes (+7) and four falling ones (-7)
    const Bytes data = Blocks({Block(1, {0x9C, 1, 0x80, 0x77, 0x77, 0xFF, 0xFF}), {0}});
    const std::vector<PcmSegment> segs = DecodeVocBlocks(data.data(), data.size());
    ASSERT_EQ(segs.size(), 1u);
    const std::vector<uint8_t>& s = segs[0].samples;
    ASSERT_EQ(s.size(), 9u);
    for (size_t i = 1; i <= 4; ++i) EXPECT_GT(s[i], s[i - 1]) << i;
    for (size_t i = 5; i <= 8; ++i) EXPECT_LT(s[i], s[i - 1]) << i;
}

TEST(VocBlocks, SilenceIsBoundedForGarbageBuffers) {
    Bytes data;
    // These 2800 bytes ask for 400 * 65536 = 26214400 samples. The decoded total must land exactly
    // on the limit, so memory use does not follow what the data claims.
    for (int i = 0; i < 400; ++i) Append(data, Silence(0x9C, 65536));
    const std::vector<PcmSegment> segs = DecodeVocBlocks(data.data(), data.size());
    size_t total = 0;
    for (const PcmSegment& s : segs) total += s.samples.size();
    EXPECT_EQ(total, kMaxVoiceSamples);
}

}  // namespace
}  // namespace vpc
