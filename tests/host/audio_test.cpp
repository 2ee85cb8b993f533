/*
 * Checks the sound path from timed events to 16-bit mono samples. OPL writes, speaker tones and
 * voice samples are pushed with their machine time in nanoseconds into an AudioRenderer, or into a
 * WavSink whose file is read back, and the result is judged by peak, RMS and zero crossings over
 * time spans. SampleAt ties both sides together by turning a time into a sample index. One test
 * drives the emulated ports instead of building events, and the last two run the SDL sink without
 * a device and with SDL's dummy driver.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/audio_renderer.h"
#include "host/sdl_audio.h"
#include "host/wav.h"
#include "platform/machine.h"
#include "tests/support/test_support.h"

namespace vpc {
namespace {

constexpr int kRate = 44100;
// Nanoseconds in a millisecond; 100 * kMs is sample 4410 at kRate.
constexpr uint64_t kMs = 1'000'000;

// The raw bytes are kept beside the samples for the header checks and the byte-for-byte
// comparison.
struct Wav {
    std::vector<uint8_t> bytes;
    std::vector<int16_t> samples;
};

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is widened to unsigned first, because a value of 0x80 or more shifted by 24
    // does not fit in an int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

Wav ReadWav(const std::string& path) {
    Wav w;
    w.bytes = vpc::test::ReadHostBytes(path);
    // A file shorter than the 44-byte header gives no samples, which the callers' length or level
    // checks then see.
    if (w.bytes.size() < 44) return w;
    for (size_t i = 44; i + 1 < w.bytes.size(); i += 2) {
        w.samples.push_back(static_cast<int16_t>(w.bytes[i] | (w.bytes[i + 1] << 8)));
    }
    return w;
}

// Rounds down, so 1 ms is sample 44, not 44.1. Multiplying first keeps the precision and fits in
// 64 bits for more than four days of machine time.
size_t SampleAt(uint64_t ns) { return static_cast<size_t>(ns * kRate / 1'000'000'000); }

double Rms(const std::vector<int16_t>& s, uint64_t fromNs, uint64_t toNs) {
    double sum = 0;
    // The end is clipped to the recording; a span that starts beyond it is empty and gives 0.
    const size_t a = SampleAt(fromNs), b = std::min(SampleAt(toNs), s.size());
    for (size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    return b > a ? std::sqrt(sum / double(b - a)) : 0.0;
}

int MaxAbs(const std::vector<int16_t>& s, uint64_t fromNs, uint64_t toNs) {
    int m = 0;
    for (size_t i = SampleAt(fromNs); i < std::min(SampleAt(toNs), s.size()); ++i) {
        // Widened to int before abs, since -32768 has no positive counterpart in 16 bits. An empty
        // span gives 0, the same as silence.
        m = std::max(m, std::abs(int(s[i])));
    }
    return m;
}

// Frequency from the rising zero crossings in a span.
double FrequencyHz(const std::vector<int16_t>& s, uint64_t fromNs, uint64_t toNs) {
    size_t first = 0, last = 0, count = 0;
    // Starts one sample late because each test looks at the sample before.
    for (size_t i = SampleAt(fromNs) + 1; i < std::min(SampleAt(toNs), s.size()); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (count == 0) first = i;
            last = i;
            ++count;
        }
    }
    // n crossings enclose n - 1 periods. With crossings 100 samples apart, 45 of them span 4400
    // samples and give 44 * 44100 / 4400 = 441 Hz. Fewer than two enclose no period and give 0.
    return count < 2 ? 0.0 : double(count - 1) * kRate / double(last - first);
}

AudioEvent Opl(uint64_t at, uint16_t reg, uint8_t value) {
    AudioEvent e;
    e.at = at;
    e.type = AudioEvent::Type::OplWrite;
    e.reg = reg;
    e.value = value;
    return e;
}

// A tone of 0 Hz switches the speaker off.
AudioEvent Tone(uint64_t at, uint32_t hz) {
    AudioEvent e;
    e.at = at;
    e.type = AudioEvent::Type::SpeakerTone;
    e.hz = hz;
    return e;
}

AudioEvent Voice(uint64_t at, std::shared_ptr<const std::vector<PcmSegment>> pcm) {
    AudioEvent e;
    e.at = at;
    // A null pointer means stop. The type has to be chosen before the move below, which leaves pcm
    // empty.
    e.type = pcm ? AudioEvent::Type::VoiceStart : AudioEvent::Type::VoiceStop;
    e.pcm = std::move(pcm);
    return e;
}

// Channel 0 as a plain sustained sine carrier (about 438 Hz) with a fast release; key-on
// separately.
const std::vector<std::pair<uint8_t, uint8_t>> kSineVoice = {
    {0x01, 0x20}, {0x20, 0x21}, {0x23, 0x21}, {0x40, 0x3F}, {0x43, 0x00}, {0x60, 0xF0},
    {0x63, 0xF0}, {0x80, 0x0F}, {0x83, 0x0F}, {0xC0, 0x01}, {0xA0, 0x41}};
// The two values differ only in the key-on bit 0x20. The pitch bits stay the same, so the note
// does not change pitch while it is released.
constexpr uint8_t kKeyOn = 0x32, kKeyOff = 0x12;
// The 577 is 0x241: 0x41 from register 0xA0 and the upper bits 2 from kKeyOn. Its block of 4 makes
// the divisor 2^(20 - 4) = 65536, which gives about 437.7 Hz.
constexpr double kNoteHz = 577.0 * 49716.0 / 65536.0;

std::vector<AudioEvent> NoteEvents(uint64_t setupAt, uint64_t onAt, uint64_t offAt) {
    std::vector<AudioEvent> ev;
    for (auto [reg, value] : kSineVoice) ev.push_back(Opl(setupAt, reg, value));
    ev.push_back(Opl(onAt, 0xB0, kKeyOn));
    ev.push_back(Opl(offAt, 0xB0, kKeyOff));
    return ev;
}

// The inner block matters: the sink's destructor has to complete the file before ReadWav opens it,
// as Finish is not called here.
Wav RenderToWav(const std::vector<AudioEvent>& events, uint64_t endNs, const std::string& tag) {
    const std::string path = test::MakeTempDir(tag) + "/out.wav";
    {
        WavSink sink(path, kRate);
        EXPECT_TRUE(sink.ok());
        for (const AudioEvent& e : events) {
            // Brings the output up to the event's time before the event is handed over, as a
            // running machine would.
            sink.AdvanceTo(e.at);
            sink.Push(e);
        }
        sink.AdvanceTo(endNs);
    }
    return ReadWav(path);
}

TEST(AudioRender, FmNoteThroughWavIsHeardOnlyWhileKeyed) {
    const Wav w = RenderToWav(NoteEvents(10 * kMs, 100 * kMs, 300 * kMs), 500 * kMs, "fmnote");
    ASSERT_EQ(w.samples.size(), SampleAt(500 * kMs));
    // header sizes patched at the end
    EXPECT_EQ(std::string(w.bytes.begin(), w.bytes.begin() + 4), "RIFF");
    // RIFF sizes leave out the 8 bytes before them. For 22050 samples the data size is 44100, the
    // file 44144 bytes and this field 44136.
    EXPECT_EQ(Le32(w.bytes, 4), w.bytes.size() - 8);
    EXPECT_EQ(Le32(w.bytes, 24), uint32_t(kRate));
    EXPECT_EQ(Le32(w.bytes, 40), w.samples.size() * 2);

    EXPECT_EQ(MaxAbs(w.samples, 0, 100 * kMs), 0) << "silent before the key-on";
    // Measuring starts 10 ms after the key-on, past the beginning of the note, and the release
    // gets 50 ms before quiet is demanded.
    EXPECT_GT(Rms(w.samples, 110 * kMs, 300 * kMs), 1000.0) << "heard while keyed";
    EXPECT_NEAR(FrequencyHz(w.samples, 110 * kMs, 300 * kMs), kNoteHz, kNoteHz * 0.01);
    EXPECT_LT(MaxAbs(w.samples, 350 * kMs, 500 * kMs), 50) << "released";
}

TEST(AudioRender, QuietChipRestsAndWakesOnTheNextWrite) {
    std::vector<AudioEvent> ev = NoteEvents(0, 10 * kMs, 100 * kMs);
    // Only the key-on is written again, so the note is heard just if the chip kept its voice
    // settings through the rest.
    ev.push_back(Opl(3000 * kMs, 0xB0, kKeyOn));
    const Wav w = RenderToWav(ev, 3200 * kMs, "rest");
    EXPECT_EQ(MaxAbs(w.samples, 1500 * kMs, 3000 * kMs), 0) << "released chip rests";
    EXPECT_GT(Rms(w.samples, 3010 * kMs, 3200 * kMs), 1000.0) << "and plays the next note";
}

// Silence costs nothing: the chip is emulated only from a write until its output has stayed
// quiet for a second with no key on, and voice and speaker are mixed only while they play. Each
// case ends before 1.5 s; from 2.5 s to 5 s the output must be exact zeros with the chip at rest.
TEST(AudioRender, SilenceStaysSilentWithoutEmulatingTheChip) {
    auto pcm = std::make_shared<std::vector<PcmSegment>>();
    pcm->push_back(PcmSegment{8000, std::vector<uint8_t>(800, 0xC0)});  // 100 ms
    struct Case {
        const char* what;
        std::vector<AudioEvent> events;
        uint64_t chipNsAtMost;  // machine time the chip may be emulated for
    };
    // The chip limits are the time to the last key-off plus the quiet second and some slack. The
    // note is released at 100 ms, so about 1100 ms is needed and 1300 allowed; the lone key-off
    // needs 1000 and gets 1100. A limit of 0 means the chip may not run at all.
    const std::vector<Case> cases = {
        {"nothing written since power-on", {}, 0},
        {"a note played and released", NoteEvents(0, 10 * kMs, 100 * kMs), 1300 * kMs},
        {"notes keyed off on a resting chip (a song stopped)", {Opl(500 * kMs, 0xB0, kKeyOff)}, 1100 * kMs},
        {"a voice sample played to its end", {Voice(100 * kMs, pcm)}, 0},
        {"a voice sample stopped", {Voice(100 * kMs, pcm), Voice(150 * kMs, nullptr)}, 0},
        {"a speaker tone on and off", {Tone(100 * kMs, 440), Tone(300 * kMs, 0)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioRenderer r(kRate);
        // All events are queued ahead; the renderer applies each one when rendering reaches its
        // time.
        for (const AudioEvent& e : c.events) r.Push(e);
        std::vector<int16_t> out;
        r.RenderUntil(2500 * kMs, out);
        const uint64_t chipAfterTheSound = r.chipSamples();
        EXPECT_LE(chipAfterTheSound, SampleAt(c.chipNsAtMost));
        // Rendering appends to out, so after this call it holds the full five seconds and indices
        // still match machine time.
        r.RenderUntil(5000 * kMs, out);
        ASSERT_EQ(out.size(), SampleAt(5000 * kMs));
        EXPECT_EQ(MaxAbs(out, 2500 * kMs, 5000 * kMs), 0);
        // The output alone cannot show this, because an idle chip that is still emulated would
        // also give zeros.
        EXPECT_EQ(r.chipSamples(), chipAfterTheSound) << "the resting chip was emulated";
    }
}

TEST(AudioRender, SameEventsGiveTheSameBytes) {
    std::vector<AudioEvent> ev = NoteEvents(0, 20 * kMs, 120 * kMs);
    ev.push_back(Tone(50 * kMs, 700));
    ev.push_back(Tone(90 * kMs, 0));
    // The first file is already in memory when the second is rendered. The speaker tone overlaps
    // the note, so the mixing of the two is compared as well.
    const Wav a = RenderToWav(ev, 200 * kMs, "det");
    const Wav b = RenderToWav(ev, 200 * kMs, "det");
    EXPECT_EQ(a.bytes, b.bytes);
}

TEST(AudioRender, EventsTakeEffectAtTheirSample) {
    AudioRenderer r(kRate);
    // Rounded up to 22675737 ns. One nanosecond less would, by SampleAt's rounding down, still
    // belong to sample 999.
    const uint64_t at = (1000ull * 1'000'000'000 + kRate - 1) / kRate;  // start of sample 1000
    r.Push(Tone(at, 441));
    std::vector<int16_t> out;
    r.RenderUntil(50 * kMs, out);
    ASSERT_EQ(out.size(), SampleAt(50 * kMs));
    size_t first = 0;
    while (first < out.size() && out[first] == 0) ++first;
    EXPECT_EQ(first, 1000u);
    // rendering on continues where it stopped
    r.RenderUntil(100 * kMs, out);
    EXPECT_EQ(out.size(), SampleAt(100 * kMs));
    EXPECT_EQ(r.position(), out.size());
    // PositionNs has to be the first nanosecond of the next sample: that time maps to out.size()
    // and the one before it to the previous sample.
    EXPECT_EQ(SampleAt(static_cast<uint64_t>(r.PositionNs())), out.size());
    EXPECT_EQ(SampleAt(static_cast<uint64_t>(r.PositionNs()) - 1), out.size() - 1);
}

TEST(AudioRender, SpeakerToneFrequencies) {
    for (uint32_t hz : {110u, 440u, 880u, 2000u}) {
        // A full second holds 110 periods even of the lowest tone, enough for the 1% tolerance.
        const Wav w = RenderToWav({Tone(0, hz), Tone(1000 * kMs, 0)}, 1200 * kMs, "spk");
        EXPECT_NEAR(FrequencyHz(w.samples, 0, 1000 * kMs), hz, hz * 0.01) << hz;
        EXPECT_EQ(MaxAbs(w.samples, 1001 * kMs, 1200 * kMs), 0) << hz;
    }
    // a tone too high to render is left out rather than aliased
    const Wav w = RenderToWav({Tone(0, 30000)}, 100 * kMs, "spkhigh");
    EXPECT_EQ(MaxAbs(w.samples, 0, 100 * kMs), 0);
}

std::shared_ptr<const std::vector<PcmSegment>> SquarePcm(uint32_t rate, size_t samples) {
    auto segs = std::make_shared<std::vector<PcmSegment>>(1);
    (*segs)[0].rateHz = rate;
    // Eight samples high, then eight low, 64 above and below the 0x80 midpoint. A period is 16
    // samples, so the pitch is rate / 16: 8000 gives 500 Hz.
    for (size_t i = 0; i < samples; ++i) (*segs)[0].samples.push_back((i / 8) % 2 ? 0x40 : 0xC0);
    return segs;
}

TEST(AudioRender, VoicePcmIsHeardForItsLengthOrUntilStopped) {
    // 2000 samples at 8000 Hz: 250 ms of a 500 Hz square
    const Wav whole = RenderToWav({Voice(100 * kMs, SquarePcm(8000, 2000))}, 500 * kMs, "voice");
    EXPECT_EQ(MaxAbs(whole.samples, 0, 100 * kMs), 0);
    EXPECT_GT(Rms(whole.samples, 100 * kMs, 350 * kMs), 3000.0);
    // The span ends 10 ms before the sample does, so the end of the sound cannot disturb the
    // count.
    EXPECT_NEAR(FrequencyHz(whole.samples, 100 * kMs, 340 * kMs), 500.0, 5.0);
    EXPECT_EQ(MaxAbs(whole.samples, 351 * kMs, 500 * kMs), 0);

    // Stopped after 100 of its 250 ms, so the silence that follows comes from the stop event and
    // not from the data running out.
    const Wav stopped = RenderToWav({Voice(100 * kMs, SquarePcm(8000, 2000)), Voice(200 * kMs, nullptr)},
                                    500 * kMs, "voicestop");
    EXPECT_GT(Rms(stopped.samples, 100 * kMs, 200 * kMs), 3000.0);
    EXPECT_EQ(MaxAbs(stopped.samples, 201 * kMs, 500 * kMs), 0);
}

TEST(AudioRender, VoiceSegmentsPlayInTurnAtTheirOwnRates) {
    auto segs = std::make_shared<std::vector<PcmSegment>>();
    // front() is copied into segs; the vector SquarePcm made is released at the end of the
    // statement.
    segs->push_back(SquarePcm(16000, 1600)->front());           // 100 ms, 1000 Hz square
    segs->push_back(PcmSegment{5000, std::vector<uint8_t>(500, 0x80)});  // 100 ms silence
    segs->push_back(SquarePcm(4000, 400)->front());             // 100 ms, 250 Hz square
    const Wav w = RenderToWav({Voice(0, segs)}, 400 * kMs, "segs");
    EXPECT_NEAR(FrequencyHz(w.samples, 0, 98 * kMs), 1000.0, 10.0);
    // Less than 1 means exact zeros, as 0x80 is the midpoint of unsigned 8-bit samples. The
    // measured spans keep clear of the segment borders.
    EXPECT_LT(MaxAbs(w.samples, 101 * kMs, 199 * kMs), 1);
    EXPECT_NEAR(FrequencyHz(w.samples, 201 * kMs, 300 * kMs), 250.0, 5.0);
    EXPECT_EQ(MaxAbs(w.samples, 301 * kMs, 400 * kMs), 0);
}

TEST(AudioRender, WaveformSelectNeedsTheEnableBit) {
    auto render = [](uint8_t reg01, uint8_t wave) {
        AudioRenderer r(kRate);
        r.Push(Opl(0, 0xE3, wave));
        for (const AudioEvent& e : NoteEvents(0, 10 * kMs, 200 * kMs)) {
            // NoteEvents itself writes 0x20, the enable bit, to register 0x01. That write is
            // replaced by the case's value, or the bit would be set in every run.
            r.Push(e.reg == 0x01 ? Opl(e.at, 0x01, reg01) : e);
        }
        std::vector<int16_t> out;
        // Ends before the key-off at 200 ms, so the buffers being compared hold the start of the
        // note and its sustain.
        r.RenderUntil(100 * kMs, out);
        return out;
    };
    const std::vector<int16_t> sine = render(0x00, 0x00);
    EXPECT_EQ(render(0x00, 0x01), sine) << "without the enable bit every operator plays a sine";
    EXPECT_NE(render(0x20, 0x01), sine) << "with it the half sine is heard";
}

TEST(AudioRender, MixSaturatesInsteadOfWrapping) {
    AudioRenderer r(kRate);
    // nine loud additive channels keyed on together, plus the voice at full level
    for (uint16_t ch = 0; ch < 9; ++ch) {
        // Operators come in groups of three channels with 8 between groups, and a carrier sits 3
        // after its modulator. Channel 4 has modulator 8 + 1 = 9 and carrier 12, so its 0x20
        // registers are 0x29 and 0x2C.
        const uint16_t mod = static_cast<uint16_t>((ch / 3) * 8 + ch % 3), car = static_cast<uint16_t>(mod + 3);
        for (auto [reg, value] : std::vector<std::pair<uint16_t, uint8_t>>{
                 {0x20, 0x01}, {0x40, 0x00}, {0x60, 0xF0}, {0x80, 0x00}, {0xE0, 0x00}}) {
            r.Push(Opl(0, static_cast<uint16_t>(reg + mod), value));
            r.Push(Opl(0, static_cast<uint16_t>(reg + car), value));
        }
        // With this bit set both operators are heard directly and added, which makes the sum
        // larger than a carrier alone.
        r.Push(Opl(0, static_cast<uint16_t>(0xC0 + ch), 0x01));
        r.Push(Opl(0, static_cast<uint16_t>(0xA0 + ch), 0x41));
    }
    // A loop of its own, so that all nine channels are fully set up and start at the same moment,
    // their waves adding up in step.
    for (uint16_t ch = 0; ch < 9; ++ch) r.Push(Opl(10 * kMs, static_cast<uint16_t>(0xB0 + ch), kKeyOn));
    auto loud = std::make_shared<std::vector<PcmSegment>>(1);
    (*loud)[0].rateHz = 8000;
    (*loud)[0].samples.assign(8000, 0xFF);
    // The voice lasts 8000 samples at 8000 Hz, a whole second, and so adds its offset throughout
    // the 100 ms rendered.
    r.Push(Voice(0, loud));
    std::vector<int16_t> out;
    r.RenderUntil(100 * kMs, out);
    int maxJump = 0;
    // The subtraction is done in int. A wrapped sample would jump from near 32767 to near -32768,
    // a step of about 65535, far over the limit below.
    for (size_t i = 1; i < out.size(); ++i) maxJump = std::max(maxJump, std::abs(out[i] - out[i - 1]));
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), INT16_MAX);
    EXPECT_LT(maxJump, 30000) << "no wrap-around from full positive to full negative";
}

// The whole path: the program writes the chip and the speaker ports, the machine stamps the
// writes, the WAV sink renders them as machine time advances.
TEST(AudioRender, ProgramSoundThroughPortsReachesTheWav) {
    const std::string path = test::MakeTempDir("ports") + "/ports.wav";
    uint64_t keyOnAt = 0, toneAt = 0, start = 0;
    {
        test::TestMachine t;
        WavSink sink(path, kRate);
        t.m.audio = &sink;
        // The WAV runs on absolute machine time, so every span checked below is counted from this
        // start.
        start = t.m.now;
        // Selects a register, then writes its value. The 6 and 35 status reads are the customary
        // AdLib waits after an address and after a data write.
        auto write = [](uint8_t reg, uint8_t value) {
            PortOut(0x388, reg);
            for (int i = 0; i < 6; ++i) PortIn(0x388);
            PortOut(0x389, value);
            for (int i = 0; i < 35; ++i) PortIn(0x388);
        };
        for (auto [reg, value] : kSineVoice) write(reg, value);
        WaitUntil(start + 100 * kMs);
        // Taken before the write. The key-on lands slightly later, so silence can be demanded
        // right up to this time.
        keyOnAt = t.m.now;
        write(0xB0, kKeyOn);
        WaitUntil(start + 300 * kMs);
        write(0xB0, kKeyOff);
        WaitUntil(start + 400 * kMs);
        toneAt = t.m.now;
        // The timer input of 1193182 Hz divided by 1193 gives 1000.15 Hz.
        const uint16_t divisor = 1193;  // about 1000 Hz
        // Sets timer channel 2 to square wave, expecting the low byte and then the high byte, so
        // the next two writes must keep that order.
        PortOut(0x43, 0xB6);
        PortOut(0x42, divisor & 0xFF);
        PortOut(0x42, divisor >> 8);
        // The two low bits gate the timer and connect it to the speaker. The port is read first so
        // that its other bits keep their state.
        PortOut(0x61, static_cast<uint8_t>(PortIn(0x61) | 0x03));
        WaitUntil(start + 700 * kMs);
        PortOut(0x61, static_cast<uint8_t>(PortIn(0x61) & 0xFC));
        WaitUntil(start + 800 * kMs);
        // Detached before the sink is finished: the sink is declared after the machine and
        // destroyed first, and the machine must not keep a pointer to it.
        t.m.audio = nullptr;
        sink.Finish();
        EXPECT_TRUE(sink.ok());
    }
    const Wav w = ReadWav(path);
    const uint64_t on = keyOnAt, tone = toneAt;
    EXPECT_EQ(MaxAbs(w.samples, 0, on), 0);
    EXPECT_GT(Rms(w.samples, on + 10 * kMs, start + 300 * kMs), 1000.0);
    EXPECT_NEAR(FrequencyHz(w.samples, on + 10 * kMs, start + 300 * kMs), kNoteHz, kNoteHz * 0.01);
    EXPECT_LT(MaxAbs(w.samples, start + 360 * kMs, tone), 50);
    EXPECT_NEAR(FrequencyHz(w.samples, tone + 5 * kMs, start + 695 * kMs), 1000.0, 10.0);
    EXPECT_LT(MaxAbs(w.samples, start + 701 * kMs, start + 800 * kMs), 50);
}

// SDL picks its audio driver from the environment; restore it afterwards.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* name) {
        // The old value is copied into a string because setenv may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old, hadOld_ = true;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~ScopedAudioDriver() {
        if (hadOld_) setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::string old_;
    // Tells a variable that was not set from one set to an empty string, so the destructor knows
    // whether to restore or remove it.
    bool hadOld_ = false;
};

TEST(SdlAudio, WithoutADeviceEverythingIsDropped) {
    // Declared before the sink, so the sink is opened under this driver name and destroyed before
    // the environment is restored. No driver has this name, which makes the opening fail.
    ScopedAudioDriver driver("no_such_driver");
    SdlAudioSink sink;
    EXPECT_FALSE(sink.ok());
    // The calls must return normally although ok() is false, as a program without sound still
    // makes them.
    sink.Push(Tone(0, 440));
    sink.AdvanceTo(100 * kMs);
}

TEST(SdlAudio, DummyDeviceRendersWhileMachineTimeAdvances) {
    ScopedAudioDriver driver("dummy");
    SdlAudioSink sink;
    if (!sink.ok()) GTEST_SKIP() << "no dummy audio driver in this SDL";
    const auto t0 = std::chrono::steady_clock::now();
    // The whole note is queued at once; its events become due as the loop advances the time.
    for (const AudioEvent& e : NoteEvents(0, 10 * kMs, 150 * kMs)) sink.Push(e);
    for (int i = 0; i < 20; ++i) {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now() - t0).count();
        // Real elapsed time stands in for machine time. Nineteen sleeps of at least 10 ms come
        // before the last call, so it reaches 190 ms or more, past the key-off at 150 ms. The test
        // asks only that the calls complete, not what was played.
        sink.AdvanceTo(static_cast<uint64_t>(ns));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace
}  // namespace vpc
