// The song notation of the data generator: what a small song compiles to, byte by byte, and
// the mistakes in a song text that stop the build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/mkdata/gen_songs_score.h"
#include "tools/mkdata/mkdata.h"

namespace {

using mkdata::BuildSongImage;
using mkdata::DataError;
using mkdata::ParseInstruments;
using mkdata::ParseSong;

const char* kInstruments =
    "instrument tone fm\n"
    "mod mult=2 fb=5 ar=12 dr=3 sl=4 rr=6 tl=30 ksl=1 sus vib wave=1\n"
    "car ar=14 dr=2 sl=1 rr=7 tl=0 ksr\n"
    "instrument pipe add\n"
    "mod tl=10\n"
    "car tl=2\n";

std::vector<uint8_t> Compile(const std::string& text) {
    const auto lib = ParseInstruments("instruments.txt", kInstruments);
    return BuildSongImage(ParseSong("test.txt", text, lib));
}

const std::string kHeader = "song TEST.MUS\ntempo 120\nticks 24\nmeter 4/4\nrhythm off\nbend 2\n";

TEST(SongNotation, SmallSongCompilesToTheFormat) {
    const auto b = Compile(kHeader + "voice 0 tone\n  v100 q8 o4 c4 d8 e8 r2 |\nvoice 1 pipe\n  o3 g1 |\n");
    std::vector<uint8_t> want = {0, 0, 112, 0};
    // the timbre: modulator words, carrier words, the two waves; fm is a non-zero connection
    for (int v : {1, 2, 5, 12, 4, 1, 3, 6, 30, 0, 1, 0, 1}) want.insert(want.end(), {static_cast<uint8_t>(v), 0});
    for (int v : {0, 1, 0, 14, 1, 0, 2, 7, 0, 0, 0, 1, 1}) want.insert(want.end(), {static_cast<uint8_t>(v), 0});
    want.insert(want.end(), {1, 0, 0, 0});
    want.resize(want.size() + 56);  // the second timbre, checked below
    want.insert(want.end(), {24, 0, 0, 0, 0, 2, 120, 0});
    want.insert(want.end(), {
        1,                      // first delay
        0xC0, 0, 0,             // voice 0: timbre 0
        0xC1, 1, 0,             // voice 1: timbre 1
        0x90, 60, 100, 0,       // c4
        0x91, 55, 100, 24,      // g1 on voice 1
        0x90, 60, 0, 0,         // c ends as d begins (velocity 0 releases)
        62, 100, 12,            // running status
        62, 0, 0, 64, 100, 12,
        64, 0, 36,              // then the rest
        0x91, 55, 0, 12,        // g sounds 7/8 of its length
        0xFC});
    ASSERT_EQ(b.size(), want.size());
    const size_t second = 4 + 56;
    for (size_t i = 0; i < b.size(); ++i) {
        if (i < second || i >= second + 56) {
            EXPECT_EQ(b[i], want[i]) << "byte " << i;
        }
    }
    // the additive timbre: connection word 0, multiple 1 and attack 15 by default
    EXPECT_EQ(b[second + 2 * 12], 0);
    EXPECT_EQ(b[second + 2 * 1], 1);
    EXPECT_EQ(b[second + 2 * 3], 15);
    EXPECT_EQ(b[second + 2 * 8], 10);
    EXPECT_EQ(b[second + 2 * (13 + 8)], 2);
}

TEST(SongNotation, LongDelaysUseTheF8hRule) {
    // The gap between a note's end and the next note, in ticks.
    struct Gap {
        int ticks;
        std::vector<uint8_t> bytes;
    };
    const Gap gaps[] = {
        {247, {0xF7}}, {248, {0xF8, 0x08}}, {487, {0xF8, 0xF7}}, {488, {0xF8, 0xF8, 0x00}}, {600, {0xF8, 0xF8, 0x70}},
        {1000, {0xF8, 0xF8, 0xF8, 0xF8, 0x10}},
    };
    for (const Gap& g : gaps) {
        // one tick a beat: a 1-tick note, a rest of g.ticks, a 1-tick note; 4 beats a bar
        std::string rests;
        const int restTicks = g.ticks;
        for (int i = 0; i < restTicks; ++i) rests += "r4 ";
        const int total = 1 + restTicks + 1;
        std::string pad;
        for (int i = total; i % 4 != 0; ++i) pad += "r4 ";
        const std::string text = "song TEST.MUS\ntempo 120\nticks 1\nmeter 4/4\nrhythm off\nbend 2\nvoice 0 tone\n  q8 c4 " +
                                 rests + "d4 " + pad + "\n";
        const auto b = Compile(text);
        // 4 + 56 + 8, first delay, C0 00 0, 90 3C 64 01, 3C 00 <delay>, 3E 64 ...
        const size_t at = 4 + 56 + 8 + 1 + 3 + 4 + 2;
        ASSERT_GT(b.size(), at + g.bytes.size());
        EXPECT_EQ(std::vector<uint8_t>(b.begin() + long(at), b.begin() + long(at + g.bytes.size())), g.bytes) << g.ticks;
        EXPECT_EQ(b[at + g.bytes.size()], 62) << g.ticks;
    }
}

TEST(SongNotation, TempoChangesAreRelativeToTheBaseTempo) {
    const auto b = Compile(kHeader + "voice 0 tone\n  c2 t180 c2 | t60 c2 t130 c2 |\n");
    auto find = [&](std::vector<uint8_t> what) {
        for (size_t i = 0; i + what.size() <= b.size(); ++i)
            if (std::equal(what.begin(), what.end(), b.begin() + long(i))) return true;
        return false;
    };
    EXPECT_TRUE(find({0xF0, 0x7F, 0x00, 1, 64, 0xF7}));   // 120 + 60
    EXPECT_TRUE(find({0xF0, 0x7F, 0x00, 0, 64, 0xF7}));   // 60
    EXPECT_TRUE(find({0xF0, 0x7F, 0x00, 1, 11, 0xF7}));   // 120 + 120 * 11 / 128 = 130
}

TEST(SongNotation, AccompanimentAndDrumsFollowTheChartAndPatterns) {
    const auto lib = ParseInstruments("instruments.txt", kInstruments);
    const auto score = ParseSong("t.txt",
                                 "song TEST.MUS\ntempo 120\nticks 24\nmeter 4/4\nrhythm on\nbend 2\n"
                                 "chords | C | F G7 |\n"
                                 "accomp 1 tone o3 l4 v90 q8 pattern 0-.3\n"
                                 "pattern p bd X.......\npattern p hh ..x...o.\n"
                                 "drums p p\n",
                                 lib);
    std::vector<std::pair<uint32_t, int>> ons;  // (tick, note) of voice 1
    std::vector<std::pair<uint32_t, int>> drums;  // (tick, voice*1000 + velocity)
    for (const auto& e : score.events) {
        if (e.kind != mkdata::EventKind::NoteOn) continue;
        if (e.voice == 1) ons.push_back({e.tick, e.a});
        else drums.push_back({e.tick, e.voice * 1000 + e.b});
    }
    std::sort(ons.begin(), ons.end());
    std::sort(drums.begin(), drums.end());
    // C: root held two beats, a rest, the octave; F (two beats): root held; G7: root held
    EXPECT_EQ(ons, (std::vector<std::pair<uint32_t, int>>{{0, 48}, {72, 60}, {96, 53}, {144, 55}}));
    EXPECT_EQ(drums, (std::vector<std::pair<uint32_t, int>>{
                         {0, 6108}, {24, 10092}, {72, 10070}, {96, 6108}, {120, 10092}, {168, 10070}}));
    EXPECT_EQ(score.length, 192u);
}

TEST(SongNotation, MistakesStopTheBuild) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"a bar line inside a bar", kHeader + "voice 0 tone\n  c4 d4 e4 | f4 |\n"},
        {"parts of different lengths", kHeader + "voice 0 tone\n  c1 |\nvoice 1 tone\n  c2 |\n"},
        {"an unknown instrument", kHeader + "voice 0 horn\n  c1 |\n"},
        {"a rhythm voice played as a melody", "song T.MUS\nrhythm on\nvoice 7 tone\n  c1 |\n"},
        {"drums without rhythm mode", kHeader + "pattern p bd X...\ndrums p\n"},
        {"a voice used twice", kHeader + "voice 0 tone\n  c1 |\nvoice 0 tone\n  c1 |\n"},
        {"chords that do not share the bar evenly", kHeader + "chords | C F G Am Dm |\naccomp 0 tone pattern 0\n"},
        {"an unknown chord", kHeader + "chords | Cmaj9 |\n"},
        {"a tie between two pitches", kHeader + "voice 0 tone\n  c2 & d2 |\n"},
        {"a length that is no whole number of ticks", kHeader + "voice 0 tone\n  c64 |\n"},
        {"no song line", "tempo 120\nvoice 0 tone\n  c1 |\n"},
        {"a phrase that is not there", kHeader + "voice 0 tone\n  $nothing |\n"},
    };
    const auto lib = ParseInstruments("instruments.txt", kInstruments);
    for (const Case& c : cases) {
        EXPECT_THROW(BuildSongImage(ParseSong("t.txt", c.text, lib)), DataError) << c.name;
    }
    EXPECT_THROW(ParseInstruments("i.txt", "instrument x fm\nmod tl=64\ncar\n"), DataError);
    EXPECT_THROW(ParseInstruments("i.txt", "instrument x fm\nmod\n"), DataError);
    EXPECT_THROW(ParseInstruments("i.txt", "instrument x pm\nmod\ncar\n"), DataError);
}

}  // namespace
