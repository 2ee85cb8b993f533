// The package's songs, each played headless from its file through the loader's buffer into a
// WAV: it must fit that buffer, end when its events say, and sound all the way; the looped
// ones must go on past their end.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "host/wav.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "sound/music_unit.h"
#include "sound/song_file.h"
#include "sound/song_format.h"
#include "tests/sound/music_test_util.h"
#include "tests/support/test_support.h"

namespace {

// One song under test. The name is used both to read the file on the host and to load it from
// drive C of the test machine. The buffer size is also the length passed to MusicPlay, so the
// driver is given the unused tail as well as the file's bytes.
struct PackageSong {
    const char* name;
    uint32_t buffer;  // what its loader reads it into
    bool looped;
};

// Both suites and the rhythm check draw on this table. GameOver.Mus is the one entry that is not
// looped: it stays out of the loop test and has the lower length floor, 5 seconds instead of 20.
const PackageSong kSongs[] = {
    {"TITLE.ADD", song::kTitleSongBytes, true},      {"GameOver.Mus", song::kBalloonMusicBytes, false},
    {"T11.Mus", song::kBalloonMusicBytes, true},     {"T12.Mus", song::kBalloonMusicBytes, true},
    {"T13.Mus", song::kBalloonMusicBytes, true},     {"T14.Mus", song::kBalloonMusicBytes, true},
    {"T15.Mus", song::kBalloonMusicBytes, true},     {"T16.Mus", song::kBalloonMusicBytes, true},
    {"T21.Mus", song::kNumbersMusicBytes, true},     {"T22.Mus", song::kNumbersMusicBytes, true},
    {"T23.Mus", song::kNumbersMusicBytes, true},     {"T24.Mus", song::kNumbersMusicBytes, true},
    {"T25.Mus", song::kNumbersMusicBytes, true},     {"T26.Mus", song::kNumbersMusicBytes, true},
    {"T31.Mus", song::kDiamondMusicBytes, true},     {"T32.Mus", song::kDiamondMusicBytes, true},
    {"T33.Mus", song::kDiamondMusicBytes, true},     {"T34.Mus", song::kDiamondMusicBytes, true},
    {"T35.Mus", song::kDiamondMusicBytes, true},     {"T36.Mus", song::kDiamondMusicBytes, true},
    {"T50.ADD", song::kFieldSongBytes[0], true},     {"T51.ADD", song::kFieldSongBytes[1], true},
    {"T52.ADD", song::kFieldSongBytes[2], true},     {"T53.ADD", song::kFieldSongBytes[3], true},
};

// The length of a song played once, walked from its bytes as the generator writes them
// (channel events, tempo events, F8h delays): from the start to the tick of its end event.
struct SongLength {
    // Whenever wellFormed is false, this is just the time added up before the walk stopped.
    double seconds = 0;
    // Set only when the walk reaches the end event; data that runs out or an unexpected status
    // leaves it false.
    bool wellFormed = false;
    // Taken from the settings before the events are walked, so it holds even if the walk fails
    // later.
    bool rhythm = false;
};

// Repeats the driver's integer steps so that rounding matches: 120 bpm x 48 gives a rate of 96, a
// divisor of 1193180 / 96 = 12428 and a tick of about 10.42 ms. A rate of 0 means the full count
// of 65536. It is tested before the clamp, which would otherwise turn it into 19.
double TickSeconds(uint32_t tempo, uint32_t ticksPerBeat) {
    uint32_t rate = tempo * ticksPerBeat / 60;
    if (rate == 0) return 65536 / 1193182.0;
    rate = std::clamp<uint32_t>(rate, 19, 2000);
    return (1193180 / rate) / 1193182.0;
}

SongLength WalkSong(const std::vector<uint8_t>& s) {
    SongLength out;
    if (s.size() < 4) return out;
    // The timbre block's length is a little-endian word at offset 2, and the settings follow the
    // block. The walk needs their 8 bytes and the first delay, hence the 9 below.
    const size_t settings = 4 + (s[2] | (s[3] << 8));
    if (settings + 9 > s.size()) return out;
    const uint32_t tpb = s[settings];
    out.rhythm = s[settings + 4] != 0;
    const uint32_t base = s[settings + 6] | (s[settings + 7] << 8);
    double tick = TickSeconds(base, tpb);
    size_t pos = settings + 8;
    // The first delay is a plain count: F8h here is 248 ticks and takes no second byte.
    out.seconds = s[pos++] * tick;
    uint8_t running = 0;
    // Reads past the end give -1, which no byte can equal, so a cut-off song leaves the loop as
    // not well formed.
    auto at = [&](size_t i) -> int { return i < s.size() ? s[i] : -1; };
    for (;;) {
        int b = at(pos);
        if (b < 0) return out;
        if (b == song::kEndOfSong) break;
        // An F8h where an event would stand is left in place for the delay code below to read.
        if (b != song::kFurtherDelay) {
            if (b >= 0x80) {
                ++pos;
                // Statuses from F0h up do not replace the running status, so notes after a tempo
                // event can still omit theirs.
                if (b < 0xF0) running = static_cast<uint8_t>(b);
            } else {
                // pos stays put here, as this byte is already the first data byte of the repeated
                // event.
                b = running;
            }
            const int kind = b & 0xF0;
            if (kind == 0x80 || kind == 0x90 || kind == 0xB0 || kind == 0xE0) pos += 2;
            else if (kind == 0xC0 || kind == 0xD0) pos += 1;
            else if (b == song::kSysEx && at(pos) == 0x7F && at(pos + 1) == 0x00) {
                // The factor is a whole part and 128ths, applied to the base tempo and not to the
                // current one: base 120 with 1 and 64 gives 120 + 60 = 180. The product wraps to
                // 16 bits. The new tick already applies to the delay right after this event.
                const uint32_t tempo = (base * static_cast<uint32_t>(at(pos + 2)) + base * static_cast<uint32_t>(at(pos + 3)) / 128) & 0xFFFF;
                tick = TickSeconds(tempo, tpb);
                pos += 5;
            } else {
                return out;  // nothing else is written by the generator
            }
        }
        const int d = at(pos++);
        if (d < 0) return out;
        uint32_t ticks = static_cast<uint32_t>(d);
        // F8h and another byte make 240 plus that byte. Before a second F8h it counts 248 and
        // leaves that one for the next pass: F8 F8 05 is 248 + 245 = 493 ticks.
        if (d == song::kFurtherDelay) {
            if (at(pos) != song::kFurtherDelay) ticks = 240 + static_cast<uint32_t>(at(pos++));
            else ticks = 248;
        }
        out.seconds += ticks * tick;
    }
    out.wellFormed = true;
    return out;
}

// Skips the 44-byte WAV header and joins little-endian 16-bit samples; an odd last byte is
// dropped.
std::vector<int16_t> WavSamples(const std::string& path) {
    const std::vector<uint8_t> b = vpc::test::ReadHostBytes(path);
    std::vector<int16_t> s;
    for (size_t i = 44; i + 1 < b.size(); i += 2) s.push_back(static_cast<int16_t>(b[i] | (b[i + 1] << 8)));
    return s;
}

class PackageSongs : public ::testing::TestWithParam<PackageSong> {};
class LoopedPackageSongs : public ::testing::TestWithParam<PackageSong> {};

TEST_P(PackageSongs, FitsItsBufferAndSoundsForItsWholeLength) {
    const PackageSong& p = GetParam();
    const std::vector<uint8_t> bytes = vpc::test::PackageFile(p.name);
    ASSERT_FALSE(bytes.empty()) << p.name;
    EXPECT_LE(bytes.size(), p.buffer);
    const SongLength length = WalkSong(bytes);
    ASSERT_TRUE(length.wellFormed);
    EXPECT_GT(length.seconds, p.looped ? 20.0 : 5.0);

    constexpr int kRate = 22050;
    const std::string dir = vpc::test::MakeTempDir("song");
    const std::string wavPath = dir + "/song.wav";
    double playedSeconds = 0;
    {
        vpc::test::TestMachine t;
        vpc::MapDrive(t.m, 'C', vpc::test::PackageDir());
        vpc::WavSink wav(wavPath, kRate);
        t.m.audio = &wav;
        vpc::test::RunAsProgram([&] {
            // An ASSERT in this lambda leaves only the lambda. playedSeconds then stays 0 and the
            // length check after the block fails too.
            ASSERT_TRUE(MusicInit());
            // as the programs do: the file read into the buffer its loader keeps for it
            std::vector<uint8_t> buffer(p.buffer);
            ASSERT_EQ(LoadSongFile(p.name, buffer.data(), p.buffer), bytes.size());
            const uint64_t t0 = vpc::Pc().now;
            MusicPlay(buffer.data(), p.buffer, false);
            // The limit of 200 machine seconds stops a song that never finishes. Polling every 5
            // ms can overshoot the end by about that much, well within the 0.05 s allowed below.
            while (!MusicFinished() && vpc::Pc().now - t0 < 200'000'000'000ull)
                vpc::WaitUntil(vpc::Pc().now + 5'000'000);
            playedSeconds = static_cast<double>(vpc::Pc().now - t0) / 1e9;
            vpc::WaitUntil(vpc::Pc().now + 1'000'000'000);  // the last notes' release
            MusicStop();
        });
        // The sink is destroyed before the machine, so the machine must let go of it first.
        t.m.audio = nullptr;
        wav.Finish();
        ASSERT_TRUE(wav.ok());
    }
    EXPECT_NEAR(playedSeconds, length.seconds, 0.05) << p.name;

    const std::vector<int16_t> s = WavSamples(wavPath);
    std::filesystem::remove_all(dir);
    ASSERT_GT(s.size(), static_cast<size_t>((playedSeconds + 0.9) * kRate));
    // sound in every second of the song, and none of it clipped
    const size_t second = kRate;
    int peak = 0;
    // Only whole seconds are measured: a song of 5.3 seconds gives windows 0 to 4, and the release
    // after the end is left out.
    for (size_t w = 0; (w + 1) * second <= static_cast<size_t>(playedSeconds * kRate); ++w) {
        double sum = 0;
        for (size_t i = w * second; i < (w + 1) * second; ++i) {
            sum += double(s[i]) * s[i];
            peak = std::max(peak, std::abs(int(s[i])));
        }
        const double rms = std::sqrt(sum / double(second));
        EXPECT_GT(rms, 150.0) << p.name << " second " << w;
    }
    EXPECT_LT(peak, 32000) << p.name;
    EXPECT_GT(peak, 2000) << p.name;
}

// Looped, a song goes on from its first event at its end: notes keep being struck after it.
TEST_P(LoopedPackageSongs, GoOnPastTheirEnd) {
    const PackageSong& p = GetParam();
    const std::vector<uint8_t> bytes = vpc::test::PackageFile(p.name);
    const SongLength length = WalkSong(bytes);
    ASSERT_TRUE(length.wellFormed);
    std::vector<uint8_t> buffer(p.buffer, 0);
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    musictest::WriteLog log;
    vpc::test::TestMachine t;
    t.m.audio = &log;
    // Starts as true so that a failed MusicInit also fails the check below.
    bool finished = true;
    uint64_t t0 = 0;
    vpc::test::RunAsProgram([&] {
        ASSERT_TRUE(MusicInit());
        t0 = vpc::Pc().now;
        MusicPlay(buffer.data(), p.buffer, true);
        vpc::WaitUntil(t0 + static_cast<uint64_t>((length.seconds + 5) * 1e9));
        finished = MusicFinished();
        MusicStop();
    });
    t.m.audio = nullptr;
    EXPECT_FALSE(finished);
    int keyOnsAfterEnd = 0;
    // Half a second of margin keeps the song's last notes out of the count, leaving about 4.5
    // seconds of the repeat. A strike is a key-on bit in B0h-B8h or, for rhythm instruments, one
    // of the low five bits of BDh.
    const uint64_t end = t0 + static_cast<uint64_t>((length.seconds + 0.5) * 1e9);
    for (const musictest::ChipWrite& w : log.writes)
        if (w.at > end && ((w.reg >= 0xB0 && w.reg <= 0xB8 && (w.value & 0x20)) || (w.reg == 0xBD && (w.value & 0x1F))))
            ++keyOnsAfterEnd;
    EXPECT_GT(keyOnsAfterEnd, 5) << p.name;
}

TEST(PackageSongsSet, AtLeastOneSongUsesTheRhythmMode) {
    int rhythm = 0;
    for (const PackageSong& p : kSongs) rhythm += WalkSong(vpc::test::PackageFile(p.name)).rhythm ? 1 : 0;
    EXPECT_GE(rhythm, 1);
}

// Test names may not contain a dot, so T11.Mus becomes T11Mus. Names in the table must still
// differ once punctuation is dropped.
std::string SongTestName(const ::testing::TestParamInfo<PackageSong>& info) {
    std::string n;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
    return n;
}

std::vector<PackageSong> Looped() {
    std::vector<PackageSong> v;
    for (const PackageSong& p : kSongs)
        if (p.looped) v.push_back(p);
    return v;
}

INSTANTIATE_TEST_SUITE_P(All, PackageSongs, ::testing::ValuesIn(kSongs), SongTestName);
INSTANTIATE_TEST_SUITE_P(All, LoopedPackageSongs, ::testing::ValuesIn(Looped()), SongTestName);

}  // namespace
