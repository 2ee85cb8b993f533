// The voice unit over the voice driver: a sample plays to its end while a busy wait on the
// status word sees machine time move, a stopped sample falls silent at once, the int-90h form
// hooks and gives back its vector, a machine without a card stays silent, the card-ready wait
// is bounded, and samples are loaded in 32-bit sizes and never freed under the driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "sound/voice.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t kTimeConstant = 0x9C;  // 10000 Hz
constexpr uint32_t kRateHz = 10000;

// A voice file: the standard header, one 8-bit sound block, the terminator. dataOffset is
// the header's own offset field, which the unit does not consult.
Bytes VocFile(uint32_t samples, uint16_t dataOffset = 26) {
    const std::string signature = "Creative Voice File\x1A";
    Bytes b(signature.begin(), signature.end());
    for (uint16_t w : {dataOffset, uint16_t{0x010A}, uint16_t{0x1129}}) {
        b.push_back(static_cast<uint8_t>(w & 0xFF));
        b.push_back(static_cast<uint8_t>(w >> 8));
    }
    const uint32_t len = samples + 2;
    b.insert(b.end(), {1, static_cast<uint8_t>(len & 0xFF), static_cast<uint8_t>((len >> 8) & 0xFF),
                       static_cast<uint8_t>((len >> 16) & 0xFF), kTimeConstant, 0});
    for (uint32_t i = 0; i < samples; ++i) b.push_back(static_cast<uint8_t>(0x80 + (i % 32)));
    b.push_back(0);
    return b;
}

uint64_t DurationNs(uint32_t samples) { return (uint64_t{samples} * vpc::kNsPerSec + kRateHz - 1) / kRateHz; }

class VoiceUnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = vpc::test::MakeTempDir("voice-unit");
        vpc::MapDrive(t.m, 'C', dir.string());
    }
    void WriteHost(const std::string& name, const Bytes& bytes) const { vpc::test::WriteHostFile(dir / name, bytes); }
    static void Run(const std::function<void()>& body) { vpc::test::RunAsProgram(body); }

    // Busy-waits on the status word as the games do; the machine time the wait took.
    static uint64_t WaitForSilence() {
        const uint64_t start = vpc::Pc().now;
        for (int polls = 0; VoiceStatusWord() != 0; ++polls) {
            if (polls > 10'000'000) {
                ADD_FAILURE() << "the status word never fell to 0";
                break;
            }
        }
        return vpc::Pc().now - start;
    }

    vpc::test::TestMachine t;
    fs::path dir;
};

const VoiceWaitForm kForms[] = {VoiceWaitForm::kWaitThroughInt90, VoiceWaitForm::kOwnWaitLoop};

TEST_F(VoiceUnitTest, SamplePlaysToItsEndInMachineTime) {
    constexpr uint32_t kSamples = 4000;  // 0.4 s
    WriteHost("EXPLO.VOC", VocFile(kSamples));
    for (VoiceWaitForm form : kForms) {
        Run([&] {
            ASSERT_TRUE(VoiceInit(form));
            EXPECT_TRUE(VoicePresent());
            VoiceSample sample = LoadVoiceSample("C:Explo.Voc");
            ASSERT_NE(sample.data, nullptr);
            EXPECT_EQ(sample.size, VocFile(kSamples).size());
            const uint64_t start = t.m.now;
            VoicePlay(sample);
            EXPECT_NE(VoiceStatusWord(), 0);
            const uint64_t waited = WaitForSilence();
            EXPECT_GE(t.m.now - start, DurationNs(kSamples));
            EXPECT_LT(waited, DurationNs(kSamples) + 60'000'000) << "the wait ends soon after the sample";
            EXPECT_FALSE(t.m.voice.playing);
            FreeVoiceSample(sample);
            VoiceDone();
        });
    }
}

TEST_F(VoiceUnitTest, StoppedSampleFallsSilentAtOnce) {
    WriteHost("T11.VOC", VocFile(20000));  // 2 s
    Run([&] {
        ASSERT_TRUE(VoiceInit(VoiceWaitForm::kWaitThroughInt90));
        VoiceSample sample = LoadVoiceSample("C:T11.VOC");
        const uint64_t start = t.m.now;
        VoicePlay(sample);
        vpc::WaitUntil(start + 300'000'000);
        ASSERT_NE(VoiceStatusWord(), 0);
        VoiceStop();
        EXPECT_EQ(VoiceStatusWord(), 0);
        EXPECT_FALSE(t.m.voice.playing);
        EXPECT_LT(t.m.now - start, DurationNs(20000));

        // stop, then play again at once: the new sample is heard from its start
        VoicePlay(sample);
        VoiceStop();
        const uint64_t restart = t.m.now;
        VoicePlay(sample);
        EXPECT_EQ(t.m.voice.endsAt, restart + vpc::kBiosCallCostNs + DurationNs(20000));
        EXPECT_NE(VoiceStatusWord(), 0);
        FreeVoiceSample(sample);
        VoiceDone();
    });
}

TEST_F(VoiceUnitTest, DriverIsHandedTheBlocksFromByte26WhateverTheHeaderSays) {
    WriteHost("ODD.VOC", VocFile(1000, /*dataOffset=*/300));
    Run([&] {
        ASSERT_TRUE(VoiceInit(VoiceWaitForm::kOwnWaitLoop));
        VoiceSample sample = LoadVoiceSample("C:ODD.VOC");
        const uint64_t start = t.m.now;
        VoicePlay(sample);
        EXPECT_EQ(t.m.voice.endsAt, start + vpc::kBiosCallCostNs + DurationNs(1000));
        FreeVoiceSample(sample);
        VoiceDone();
    });
}

TEST_F(VoiceUnitTest, Int90IsHookedOnlyInItsFormAndGivenBack) {
    for (VoiceWaitForm form : kForms) {
        Run([&] {
            const vpc::Vector before = vpc::GetIntVec(0x90);
            ASSERT_TRUE(VoiceInit(form));
            const bool hooked = !(vpc::GetIntVec(0x90) == before);
            EXPECT_EQ(hooked, form == VoiceWaitForm::kWaitThroughInt90);
            if (hooked) {
                // what is installed is the card-ready wait: a port that never clears bit 7
                vpc::Regs r;
                r.dx = 0x60;
                t.m.kbc.port60 = 0x80;
                vpc::InterruptsOff off;
                const uint64_t start = t.m.now;
                vpc::Intr(0x90, r);
                EXPECT_EQ(r.al(), 0x80);
                EXPECT_EQ(t.m.now - start, 16 * vpc::kPortCostNs);
            }
            VoiceDone();
            EXPECT_TRUE(vpc::GetIntVec(0x90) == before);
            EXPECT_TRUE(VoicePresent()) << "the shut-down still frees its samples after VoiceDone";
            EXPECT_FALSE(t.m.voice.initialised);
        });
    }
}

TEST_F(VoiceUnitTest, WithoutACardEverythingIsSilent) {
    t.m.voice.present = false;
    WriteHost("T51.VOC", VocFile(3000));
    for (VoiceWaitForm form : kForms) {
        Run([&] {
            const vpc::Vector before = vpc::GetIntVec(0x90);
            EXPECT_FALSE(VoiceInit(form));
            EXPECT_FALSE(VoicePresent());
            EXPECT_TRUE(vpc::GetIntVec(0x90) == before);
            VoiceSample sample = LoadVoiceSample("C:T51.VOC");
            VoicePlay(sample);
            EXPECT_EQ(VoiceStatusWord(), 0);
            EXPECT_FALSE(t.m.voice.playing);
            VoiceStop();
            FreeVoiceSample(sample);
            VoiceDone();
            EXPECT_TRUE(vpc::GetIntVec(0x90) == before);
            EXPECT_EQ(t.m.voice.statusWord, nullptr);
        });
    }
}

TEST_F(VoiceUnitTest, CardReadyWaitReadsAtMost16Times) {
    struct Case {
        uint16_t port;
        uint8_t value;  // what port 60h reads
        uint8_t al;
        uint64_t reads;
    };
    const Case cases[] = {
        {0x60, 0x80, 0x80, 16},
        {0x60, 0x00, 0x00, 1},
        {0x60, 0x7F, 0x7F, 1},
        {0x22C, 0, 0xFF, 16},  // no card behind the port: it reads FFh
    };
    for (const Case& c : cases) {
        Run([&] {
            t.m.kbc.port60 = c.value;
            vpc::Regs r;
            r.dx = c.port;
            r.ax = 0x1234;
            vpc::InterruptsOff off;  // no timer tick inside the measurement
            const uint64_t start = t.m.now;
            VoiceWaitHook(r);
            EXPECT_EQ(r.al(), c.al);
            EXPECT_EQ(r.ah(), 0x12);
            EXPECT_EQ(t.m.now - start, c.reads * vpc::kPortCostNs);
        });
    }
}

TEST_F(VoiceUnitTest, SamplesAreSizedIn32BitsAndBounded) {
    WriteHost("T44.VOC", VocFile(2000));
    WriteHost("BIG.VOC", Bytes(kMaxVoiceFileBytes + 1, 0x80));
    WriteHost("EDGE.VOC", Bytes(kMaxVoiceFileBytes, 0));
    WriteHost("TINY.VOC", Bytes(10, 1));
    Run([&] {
        ASSERT_TRUE(VoiceInit(VoiceWaitForm::kOwnWaitLoop));
        const Bytes file = VocFile(2000);

        VoiceSample padded = LoadVoiceSample("C:T44.VOC", 256);
        ASSERT_NE(padded.data, nullptr);
        EXPECT_EQ(padded.size, file.size() + 256);
        EXPECT_EQ(Bytes(padded.data, padded.data + file.size()), file);
        EXPECT_EQ(Bytes(padded.data + file.size(), padded.data + padded.size), Bytes(256, 0));

        VoiceSample edge = LoadVoiceSample("C:EDGE.VOC", 256);  // over 65535 with the padding
        EXPECT_EQ(edge.size, kMaxVoiceFileBytes + 256);
        VoiceSample big = LoadVoiceSample("C:BIG.VOC");
        EXPECT_EQ(big.data, nullptr);
        VoiceSample missing = LoadVoiceSample("C:NONE.VOC");
        EXPECT_EQ(missing.data, nullptr);

        // known sizes: read into a zero-filled block; a missing file leaves it all zeros
        VoiceSample fixed = LoadVoiceSampleBytes("C:T44.VOC", 1000, 256);
        EXPECT_EQ(fixed.size, 1256u);
        EXPECT_EQ(Bytes(fixed.data, fixed.data + 1000), Bytes(file.begin(), file.begin() + 1000));
        VoiceSample absent = LoadVoiceSampleBytes("C:NONE.VOC", 500, 256);
        EXPECT_EQ(Bytes(absent.data, absent.data + absent.size), Bytes(756, 0));

        // nothing playable: the word stays 0, so a caller waiting for silence goes on
        VoiceSample tiny = LoadVoiceSample("C:TINY.VOC");
        for (const VoiceSample* s : {&tiny, &missing, &big, &absent}) {
            VoicePlay(*s);
            EXPECT_EQ(VoiceStatusWord(), 0);
        }
        for (VoiceSample* s : {&padded, &edge, &big, &missing, &fixed, &absent, &tiny}) FreeVoiceSample(*s);
        EXPECT_EQ(padded.data, nullptr);
        VoiceDone();
    });
}

TEST_F(VoiceUnitTest, SampleIsNotFreedWhileTheDriverMayPlayIt) {
    WriteHost("EXPLO.VOC", VocFile(20000));
    WriteHost("T12.VOC", VocFile(20000));
    Run([&] {
        ASSERT_TRUE(VoiceInit(VoiceWaitForm::kWaitThroughInt90));
        VoiceSample explosion = LoadVoiceSample("C:EXPLO.VOC");
        VoiceSample other = LoadVoiceSample("C:T12.VOC");

        VoicePlay(explosion);
        ASSERT_NE(VoiceStatusWord(), 0);
        FreeVoiceSample(explosion);
        EXPECT_FALSE(t.m.voice.playing) << "the output was stopped before the block went";
        EXPECT_EQ(VoiceStatusWord(), 0);

        // freeing a sample that is not the one playing leaves the output alone
        explosion = LoadVoiceSample("C:EXPLO.VOC");
        VoicePlay(explosion);
        VoicePlay(other);
        FreeVoiceSample(explosion);
        EXPECT_TRUE(t.m.voice.playing);
        FreeVoiceSample(other);
        EXPECT_FALSE(t.m.voice.playing);
        VoiceDone();
    });
}

}  // namespace
