// The music unit on the machine: the chip test, what MusicInit changes and MusicDone gives back
// at every end of a program, a machine without the chip, and a child program's driver over the
// parent's.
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


std::vector<uint8_t> LoopedSong() {
    return MakeSong({kPlainTimbre}, SongHeader{48, 0, 2, 120},
                    {1, 0xC0, 0, 0, 0x90, 60, 100, 24, 0x80, 60, 0, 24, 0xFC});
}

struct Vectors {
    vpc::Vector v08, v61, v62, v65;
    bool operator==(const Vectors& o) const {
        return v08 == o.v08 && v61 == o.v61 && v62 == o.v62 && v65 == o.v65;
    }
};

Vectors Take() {
    const auto& v = vpc::Pc().vectors;
    return Vectors{v[0x08], v[0x61], v[0x62], v[0x65]};
}

TEST(MusicUnit, DetectionFindsTheEmulatedChipAndInstallsTheDriver) {
    vpc::test::TestMachine t;
    vpc::test::RunAsProgram([] {
        const Vectors before = Take();
        EXPECT_TRUE(AdlibDetect());
        EXPECT_FALSE(MusicPresent());
        EXPECT_TRUE(MusicInit());
        EXPECT_TRUE(MusicPresent());
        const Vectors after = Take();
        EXPECT_EQ(after.v08, before.v08);  // the timer only while a song is loaded
        EXPECT_FALSE(after.v61 == before.v61);
        EXPECT_FALSE(after.v62 == before.v62);
        EXPECT_FALSE(after.v65 == before.v65);
        EXPECT_EQ(MusicAttenuation(), 0);
        EXPECT_TRUE(MusicFinished());
    });
}

TEST(MusicUnit, WithoutTheChipEverythingStaysSilentAndUntouched) {
    vpc::test::TestMachine t;
    t.m.fm.present = false;
    WriteLog log;
    t.m.audio = &log;
    const auto song = LoopedSong();
    const auto vectorsBefore = t.m.vectors;
    vpc::test::RunAsProgram([&] {
        EXPECT_FALSE(AdlibDetect());
        EXPECT_FALSE(MusicInit());
        EXPECT_FALSE(MusicPresent());
        EXPECT_TRUE(vpc::Pc().vectors == vectorsBefore);
        // callers ask MusicPresent first; if one does not, nothing plays and nothing hangs
        MusicPlay(song.data(), static_cast<uint32_t>(song.size()), true);
        vpc::WaitUntil(vpc::Pc().now + 500'000'000);
        EXPECT_TRUE(MusicFinished());
        MusicStop();
        MusicDone();
        EXPECT_TRUE(vpc::Pc().vectors == vectorsBefore);
        EXPECT_EQ(vpc::Pc().pit.divisor0, 65536u);
    });
    EXPECT_TRUE(log.writes.empty());
    t.m.audio = nullptr;
}

// MusicDone runs at every end of the program, before what the machine gives back itself: an
// exit procedure added before MusicInit runs after it and sees the vectors already restored.
TEST(MusicUnit, MusicDoneGivesBackTheVectorsAtEveryEnd) {
    enum class End { Return, Halt, RunError };
    for (End end : {End::Return, End::Halt, End::RunError}) {
        vpc::test::TestMachine t;
        const auto song = LoopedSong();
        Vectors before, atExit;
        uint32_t divisorAtExit = 0;
        const int code = vpc::test::RunAsProgram([&] {
            before = Take();
            vpc::AddExitProc([&] {
                atExit = Take();
                divisorAtExit = vpc::Pc().pit.divisor0;
            });
            ASSERT_TRUE(MusicInit());
            MusicPlay(song.data(), static_cast<uint32_t>(song.size()), true);
            vpc::WaitUntil(vpc::Pc().now + 200'000'000);
            EXPECT_FALSE(Take().v08 == before.v08);
            if (end == End::Halt) vpc::Halt(3);
            if (end == End::RunError) vpc::RunError(204);
        });
        EXPECT_EQ(code, end == End::Return ? 0 : end == End::Halt ? 3 : 204);
        EXPECT_TRUE(atExit == before) << static_cast<int>(end);
        EXPECT_EQ(divisorAtExit, 65536u);
    }
}

TEST(MusicUnit, MusicDoneCalledByTheProgramStopsTheSongOnce) {
    vpc::test::TestMachine t;
    WriteLog log;
    t.m.audio = &log;
    const auto song = LoopedSong();
    vpc::test::RunAsProgram([&] {
        const Vectors before = Take();
        ASSERT_TRUE(MusicInit());
        MusicPlay(song.data(), static_cast<uint32_t>(song.size()), true);
        vpc::WaitUntil(vpc::Pc().now + 300'000'000);
        MusicDone();
        EXPECT_TRUE(Take() == before);
        EXPECT_EQ(vpc::Pc().pit.divisor0, 65536u);
        const size_t writes = log.writes.size();
        vpc::WaitUntil(vpc::Pc().now + 300'000'000);
        MusicDone();  // again: nothing
        EXPECT_EQ(log.writes.size(), writes);
        EXPECT_TRUE(Take() == before);
    });
    t.m.audio = nullptr;
}

// A child program installs its own driver over the parent's and leaves with its song playing;
// afterwards the parent's calls reach the parent's driver again.
TEST(MusicUnit, ParentDriverAnswersAgainAfterAChildEnds) {
    vpc::test::TestMachine t;
    WriteLog log;
    t.m.audio = &log;
    static std::vector<uint8_t> childSong;
    childSong = MakeSong({kPlainTimbre}, SongHeader{48, 0, 2, 120}, {1, 0xC0, 0, 0, 0x90, 72, 100, 24, 0xFC});
    const auto parentSong = LoopedSong();
    vpc::test::RunAsProgram([&] {
        ASSERT_TRUE(MusicInit());
        MusicPlay(parentSong.data(), static_cast<uint32_t>(parentSong.size()), true);
        vpc::WaitUntil(vpc::Pc().now + 200'000'000);
        MusicStop();  // as the menu does before it runs a game
        const Vectors parent = Take();
        const uint32_t ticks0 = vpc::BiosTickCount();
        const vpc::ProgramInfo child{"CHILD.EXE", [] {
                                         ASSERT_TRUE(MusicInit());
                                         MusicPlay(childSong.data(), static_cast<uint32_t>(childSong.size()), true);
                                         vpc::WaitUntil(vpc::Pc().now + 500'000'000);
                                     }};
        vpc::RunProgramEntry(child, "");
        EXPECT_TRUE(Take() == parent);
        EXPECT_NEAR(double(vpc::BiosTickCount() - ticks0), 0.5 * 18.2, 1.5);
        EXPECT_TRUE(MusicFinished());
        const size_t from = log.writes.size();
        MusicPlay(parentSong.data(), static_cast<uint32_t>(parentSong.size()), true);
        EXPECT_FALSE(MusicFinished());
        vpc::WaitUntil(vpc::Pc().now + 100'000'000);
        // the parent's song: its note 60 is keyed (block 4, F-number 343)
        bool keyed = false;
        const auto w = log.From(from);
        for (size_t i = 1; i < w.size(); ++i)
            if (w[i - 1].reg == 0xA0 && w[i - 1].value == 0x57 && w[i].reg == 0xB0 && w[i].value == 0x31) keyed = true;
        EXPECT_TRUE(keyed);
        MusicStop();
    });
    t.m.audio = nullptr;
}

}  // namespace
