// The contest result sheet: the read-modify-write of its five records, sheets that are
// missing, short or long, and stores that must go on without a word when files fail.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/machine.h"
#include "runtime/result_sheet.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The first argument is taken by value and extended, so the caller's sheet stays as it was and can
// serve later cases.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ResultSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = vpc::test::MakeTempDir("result-sheet");
        vpc::MapDrive(t.m, 'C', dir.string());
    }
    // The result is optional, and an empty optional never equals a byte vector, so comparing it
    // with expected bytes also proves that the file exists.
    std::optional<Bytes> Host(const std::string& name) const { return vpc::test::ReadHostFile((dir / name).string()); }
    void WriteHost(const std::string& name, const Bytes& bytes) const {
        vpc::test::WriteHostFile((dir / name).string(), bytes);
    }
    static int Run(const std::function<void()>& body) { return vpc::test::RunAsProgram(body); }

    vpc::test::TestMachine t;
    fs::path dir;
};

TEST_F(ResultSheetTest, StoreReplacesOnlyTheGamesRecord) {
    struct Case {
        const char* what;
        std::optional<Bytes> before;  // nullopt: no sheet
        GameId game;
        int32_t score;
        Bytes after;
    };
    // Five different values make a store into the wrong record visible. The rows below fix the
    // order of the records: balloon, numbers, diamond, blast, shooting.
    const Bytes full = vpc::test::Sheet({100, 200, 300, 400, 500});
    // The short sheet holds 10 bytes: two whole records and the bytes 2C 01. Read as a
    // little-endian number with zeros above them they would give 300, but the record is
    // incomplete, so 0 is expected in its place.
    const Case cases[] = {
        {"diamond stores 777", full, GameId::kDiamond, 777, vpc::test::Sheet({100, 200, 777, 400, 500})},
        {"balloon stores 0", full, GameId::kBalloon, 0, vpc::test::Sheet({0, 200, 300, 400, 500})},
        {"shooting stores a negative score", full, GameId::kShooting, -5, vpc::test::Sheet({100, 200, 300, 400, -5})},
        {"the extremes", full, GameId::kBlast, INT32_MIN, vpc::test::Sheet({100, 200, 300, INT32_MIN, 500})},
        {"a longer sheet is cut to 20 bytes", Concat(full, vpc::test::Sheet({600, 700})), GameId::kNumbers, 9,
         vpc::test::Sheet({100, 9, 300, 400, 500})},
        {"a missing sheet: records never read are 0", std::nullopt, GameId::kBlast, 42, vpc::test::Sheet({0, 0, 0, 42, 0})},
        {"an empty sheet", Bytes{}, GameId::kBalloon, 8, vpc::test::Sheet({8, 0, 0, 0, 0})},
        {"a short sheet: the cut record is not taken from bytes never read",
         Concat(vpc::test::Sheet({100, 200}), Bytes{0x2C, 0x01}), GameId::kShooting, 31, vpc::test::Sheet({100, 200, 0, 0, 31})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one file name. Without the removal the missing-sheet case would find the
        // sheet that the case before it stored.
        fs::remove(dir / "T3.REC");
        if (c.before) WriteHost("T3.REC", *c.before);
        // The slot text "3" selects T3.REC, and the exit code 0 shows that the program ran to its
        // end.
        EXPECT_EQ(Run([&] { StoreContestScore("C:", "3", c.game, c.score); }), 0);
        EXPECT_EQ(Host("T3.REC"), c.after);
    }
}

TEST_F(ResultSheetTest, SecondStoreOfAGameLeavesOnlyItsScoreAndOtherSlotsAreUntouched) {
    const Bytes zeros = vpc::test::Sheet({0, 0, 0, 0, 0});
    // Slots 1, 2 and 6 all start from the same zeros, so a store that went to a wrong one of them
    // would show in the final comparisons.
    for (const char* name : {"T1.REC", "T2.REC", "T6.REC"}) WriteHost(name, zeros);
    Run([&] {
        // The drive letter is lower case here and upper case in the read below; both must reach
        // the same file. The second blast score replaces the first, giving 2000 and not the sum
        // 3000.
        StoreContestScore("c:", "2", GameId::kBlast, 1000);
        StoreContestScore("c:", "2", GameId::kBalloon, 70);
        StoreContestScore("c:", "2", GameId::kBlast, 2000);
        // Reading inside the same program shows that a finished store can be seen at once, without
        // waiting for the program to end.
        EXPECT_EQ(ReadResultSheet("C:T2.REC"), (ResultSheet{70, 0, 0, 2000, 0}));
    });
    EXPECT_EQ(Host("T2.REC"), vpc::test::Sheet({70, 0, 0, 2000, 0}));
    EXPECT_EQ(Host("T1.REC"), zeros);
    EXPECT_EQ(Host("T6.REC"), zeros);
}

TEST_F(ResultSheetTest, FailuresAndInvalidArgumentsNeitherStopTheGameNorTouchFiles) {
    const Bytes sheet = vpc::test::Sheet({1, 2, 3, 4, 5});
    WriteHost("T4.REC", sheet);
    const int code = Run([&] {
        vpc::SetIoCheck(true);  // the shut-down goes on even so
        StoreContestScore("Q:", "4", GameId::kBalloon, 99);  // a drive without a folder
        StoreContestScore("C:", "4", static_cast<GameId>(0), 99);  // no such game
        StoreContestScore("C:", "4", static_cast<GameId>(6), 99);
        StoreContestScore("C:", "9", GameId::kBalloon, 99);  // no such slot
        StoreContestScore("C:\\", "4", GameId::kBalloon, 99);
        // The caller's I/O check setting must survive the failed stores, whatever they do with it
        // on the way.
        EXPECT_TRUE(vpc::IoCheck());
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Host("T4.REC"), sheet);
    // The unchanged sheet alone would not reveal a file created under another name, such as one
    // for slot 9, so the whole folder is listed.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"T4.REC"});
}

TEST_F(ResultSheetTest, ReadOnlySheetIsLeftAsItWas) {
    const Bytes sheet = vpc::test::Sheet({1, 2, 3, 4, 5});
    WriteHost("T5.REC", sheet);
    // The call replaces the permissions, leaving no write bit. The sheet can still be read, so
    // this exercises the write half of the read-modify-write.
    fs::permissions(dir / "T5.REC", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(Run([&] {
                  // With the check on, a file error that the store left pending could end the
                  // program, which the expected exit code 0 rules out.
                  vpc::SetIoCheck(true);
                  StoreContestScore("C:", "5", GameId::kNumbers, 99);
              }),
              0);
    EXPECT_EQ(Host("T5.REC"), sheet);
}

}  // namespace
