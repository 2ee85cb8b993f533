// The command lines of the keyboard and replay builds: which lines are a contest of a slot on
// a drive, which are free play or refused, and the session log a line names.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/game_command_line.h"
#include "runtime/game_id.h"
#include "tests/support/test_support.h"

namespace {

struct LineCase {
    const char* tail;
    bool valid;  // a contest line (keyboard builds) or a replay line
    const char* slot;
    const char* drive;
};

GameCommandLine ContestLineOf(const std::string& tail) {
    vpc::test::TestMachine tm;
    GameCommandLine line;
    vpc::test::RunAsProgram([&] { line = ParseContestLine(); }, tail);
    return line;
}

std::optional<GameCommandLine> ReplayLineOf(const std::string& tail) {
    vpc::test::TestMachine tm;
    std::optional<GameCommandLine> line;
    vpc::test::RunAsProgram([&] { line = ParseReplayLine(); }, tail);
    return line;
}

// The lines that are wrong in the same way for both builds, after the builds' own words.
const LineCase kBadSlotsAndDrives[] = {
    {"0 C:", false, "", ""},    {"7 C:", false, "", ""},   {"12 C:", false, "", ""},  {"a C:", false, "", ""},
    {"3 C", false, "", ""},     {"3 CC:", false, "", ""},  {"3 1:", false, "", ""},   {"3 :C", false, "", ""},
    {"3 C:\\", false, "", ""},  {"3 ../", false, "", ""},  {"3 C:/", false, "", ""},
};

TEST(GameCommandLine, OnlyRaceASlotAndADriveMakeAContest) {
    const LineCase cases[] = {
        {"RACE 3 C:", true, "3", "C:"},
        {"RACE 1 b:", true, "1", "b:"},
        {"RACE 6 Z:", true, "6", "Z:"},
        {"  RACE   4   a:  ", true, "4", "a:"},
        {"", false, "", ""},
        {"RACE", false, "", ""},
        {"RACE 3", false, "", ""},
        {"RACE 3 C: X", false, "", ""},
        {"race 3 C:", false, "", ""},
        {"Race 3 C:", false, "", ""},
        {"3 C:", false, "", ""},
        {"RACE C: 3", false, "", ""},
    };
    auto check = [](const LineCase& c, const std::string& tail) {
        SCOPED_TRACE("\"" + tail + "\"");
        const GameCommandLine line = ContestLineOf(tail);
        EXPECT_EQ(line.contest, c.valid);
        EXPECT_EQ(line.slot, c.slot);
        EXPECT_EQ(line.drive, c.drive);
    };
    for (const LineCase& c : cases) check(c, c.tail);
    for (const LineCase& c : kBadSlotsAndDrives) check(c, std::string("RACE ") + c.tail);
}

TEST(GameCommandLine, AReplayNeedsExactlyASlotAndADrive) {
    const LineCase cases[] = {
        {"3 C:", true, "3", "C:"},
        {"6 z:", true, "6", "z:"},
        {" 1  A: ", true, "1", "A:"},
        {"", false, "", ""},
        {"3", false, "", ""},
        {"3 C: X", false, "", ""},
        {"RACE 3 C:", false, "", ""},
        {"C: 3", false, "", ""},
    };
    auto check = [](const LineCase& c, const std::string& tail) {
        SCOPED_TRACE("\"" + tail + "\"");
        const std::optional<GameCommandLine> line = ReplayLineOf(tail);
        ASSERT_EQ(line.has_value(), c.valid);
        if (!line) return;
        EXPECT_TRUE(line->contest);
        EXPECT_EQ(line->slot, c.slot);
        EXPECT_EQ(line->drive, c.drive);
    };
    for (const LineCase& c : cases) check(c, c.tail);
    for (const LineCase& c : kBadSlotsAndDrives) check(c, c.tail);
}

TEST(GameCommandLine, SessionLogOfTheGameAndSlotOnTheDrive) {
    struct Case {
        GameCommandLine line;
        GameId game;
        const char* name;
    };
    const Case cases[] = {
        {{true, "3", "C:"}, GameId::kBalloon, "C:T13.REC"},
        {{true, "1", "b:"}, GameId::kNumbers, "b:T21.REC"},
        {{true, "2", "C:"}, GameId::kDiamond, "C:T32.REC"},
        {{true, "5", "A:"}, GameId::kBlast, "A:T45.REC"},
        {{true, "6", "Z:"}, GameId::kShooting, "Z:T56.REC"},
        {{false, "", ""}, GameId::kBalloon, ""},
        {{false, "3", "C:"}, GameId::kBalloon, ""},  // free play names no file whatever it holds
        {{true, "7", "C:"}, GameId::kBalloon, ""},   // nor does a line not made by the parsers
        {{true, "3", "C:\\"}, GameId::kBalloon, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SessionLogName(c.line, c.game), c.name);
    }
    // the parsers' lines name the files the games write
    EXPECT_EQ(SessionLogName(ContestLineOf("RACE 4 D:"), GameId::kShooting), "D:T54.REC");
    EXPECT_EQ(SessionLogName(ContestLineOf("RACE 9 D:"), GameId::kShooting), "");
    EXPECT_EQ(SessionLogName(ReplayLineOf("2 c:").value(), GameId::kNumbers), "c:T22.REC");
}

}  // namespace
