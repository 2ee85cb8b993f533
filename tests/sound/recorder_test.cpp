// The session log: recording and reading back byte for byte, the 10000-byte bound, the
// reader's end state, whole-group appends against a timer handler that appends its own mark,
// and the contest names that must be valid before any file is created.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "runtime/result_sheet.h"
#include "sound/contest_files.h"
#include "sound/recorder.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Log contents that never contain the reader's end value, so a byte read can be told from it.
Bytes Pattern(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) {
        uint8_t v = static_cast<uint8_t>((i * 131 + i / 256 + 7) & 0xFF);
        if (v == kReaderEndOfData) v = 0x0F;
        b[i] = v;
    }
    return b;
}

class SessionLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = vpc::test::MakeTempDir("recorder");
        vpc::MapDrive(t.m, 'C', dir.string());
    }

    std::optional<Bytes> Host(const std::string& name) const { return vpc::test::ReadHostFile((dir / name).string()); }
    void WriteHost(const std::string& name, const Bytes& bytes) const {
        vpc::test::WriteHostFile((dir / name).string(), bytes);
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir)) names.push_back(e.path().filename().string());
        return names;
    }
    static int Run(const std::function<void()>& body) { return vpc::test::RunAsProgram(body); }

    // Reads the whole log back in a replay program: every byte until the end is reported.
    Bytes ReadBack(const std::string& name) {
        Bytes got;
        Run([&] {
            ReaderOpen(name);
            for (int i = 0; i <= kSessionLogBytes + 1; ++i) {
                const uint8_t b = ReaderNext();
                if (ReaderAtEnd()) {
                    EXPECT_EQ(b, kReaderEndOfData);
                    break;
                }
                got.push_back(b);
            }
            ReaderFree();
        });
        return got;
    }

    vpc::test::TestMachine t;
    fs::path dir;
};

TEST_F(SessionLogTest, LogIsWrittenAndReadBackByteForByte) {
    for (size_t size : {size_t{0}, size_t{1}, size_t{3}, size_t{777}, size_t{9999}, size_t{10000}}) {
        SCOPED_TRACE(size);
        const Bytes log = Pattern(size);
        Run([&] {
            RecorderOpen("C:T13.REC");
            // single codes and groups alike
            size_t i = 0;
            while (i < log.size()) {
                if (i % 7 == 3 && i + 3 <= log.size()) {
                    RecorderPutGroup({log[i], log[i + 1], log[i + 2]});
                    i += 3;
                } else {
                    RecorderPut(log[i++]);
                }
            }
            EXPECT_EQ(RecorderCount(), size);
            RecorderClose();
        });
        EXPECT_EQ(Host("T13.REC"), log);
        EXPECT_EQ(ReadBack("C:T13.REC"), log);
    }
}

TEST_F(SessionLogTest, LogKeepsOnlyItsFirst10000Bytes) {
    const Bytes events = Pattern(10500);
    Run([&] {
        RecorderOpen("C:T21.REC");
        for (uint8_t b : events) RecorderPut(b);
        EXPECT_EQ(RecorderCount(), kSessionLogBytes);
        RecorderClose();
    });
    EXPECT_EQ(Host("T21.REC"), Bytes(events.begin(), events.begin() + kSessionLogBytes));

    // a longer file read back gives its first 10000 bytes
    WriteHost("T22.REC", events);
    EXPECT_EQ(ReadBack("C:T22.REC"), Bytes(events.begin(), events.begin() + kSessionLogBytes));
}

TEST_F(SessionLogTest, GroupThatDoesNotFitEndsTheLogOnAWholeEvent) {
    struct Case {
        uint16_t before;    // bytes recorded before the group
        uint16_t group;     // bytes in the group
        uint16_t expected;  // bytes in the log after the group and one more single code
    };
    const Case cases[] = {
        {9996, 4, 10000},  // fits exactly; the single code then finds the log full
        {9997, 4, 9997},   // would be cut: dropped, and so is everything after it
        {9998, 2, 10000},
        {9990, 4, 9995},   // room for the group and the code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Run([&] {
            RecorderOpen("C:T41.REC");
            for (uint16_t i = 0; i < c.before; ++i) RecorderPut(1);
            const Bytes group(c.group, 250);
            RecorderPutGroup(group.data(), c.group);
            RecorderPut(2);
            EXPECT_EQ(RecorderCount(), c.expected);
            RecorderClose();
        });
        const std::optional<Bytes> file = Host("T41.REC");
        ASSERT_TRUE(file);
        EXPECT_EQ(file->size(), c.expected);
    }
}

TEST_F(SessionLogTest, LogExistsEmptyFromTheOpenAndARunWithoutCloseLeavesItEmpty) {
    WriteHost("T32.REC", Pattern(50));
    Run([&] {
        RecorderOpen("C:T12.REC");
        RecorderPut(7);
        EXPECT_EQ(Host("T12.REC"), Bytes{});  // a new log appears at once, empty

        RecorderOpen("C:T32.REC");  // the old log of that name is replaced
        RecorderPut(7);
        // the program ends without reaching the close
    });
    EXPECT_EQ(Host("T32.REC"), Bytes{});
}

TEST_F(SessionLogTest, LogThatCannotBeCreatedLetsTheGamePlayOn) {
    const int code = Run([&] {
        vpc::SetIoCheck(true);  // even so, the log's errors are not reported
        RecorderOpen("Q:T11.REC");
        RecorderPut(5);
        EXPECT_EQ(RecorderCount(), 1);
        RecorderClose();
        ReaderOpen("Q:T11.REC");
        EXPECT_EQ(ReaderNext(), kReaderEndOfData);
        EXPECT_TRUE(ReaderAtEnd());
        ReaderFree();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Files().empty());
}

TEST_F(SessionLogTest, ReaderEndStateIsFinal) {
    constexpr int E = -1;  // the end of data
    struct Case {
        const char* what;
        std::optional<Bytes> log;  // nullopt: no file
        const char* ops;           // N: ReaderNext, U: ReaderUnread
        std::vector<int> reads;    // what each N gives
    };
    const Case cases[] = {
        {"three bytes, then the end for good", Bytes{1, 2, 3}, "NNNNUNN", {1, 2, 3, E, E, E}},
        {"an unread after the end never gives the last byte again", Bytes{1, 2, 3}, "NNNNUUUN", {1, 2, 3, E, E}},
        {"an unread gives the byte back once", Bytes{1, 2, 3}, "NUNNN", {1, 1, 2, 3}},
        {"each unread steps back over one delivered byte", Bytes{1, 2, 3}, "NNUUNN", {1, 2, 1, 2}},
        {"an unread of the last byte, then the end", Bytes{1, 2, 3}, "NNNUNN", {1, 2, 3, 3, E}},
        {"an unread before any read", Bytes{9}, "UNN", {9, E}},
        {"an empty log ends at once, an unread at the start too", Bytes{}, "NUNN", {E, E, E}},
        {"a missing log ends at once", std::nullopt, "UNN", {E, E}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir / "T51.REC");
        if (c.log) WriteHost("T51.REC", *c.log);
        std::vector<int> reads;
        Run([&] {
            ReaderOpen("C:T51.REC");
            EXPECT_FALSE(ReaderAtEnd());
            for (const char* op = c.ops; *op != '\0'; ++op) {
                if (*op == 'U') {
                    ReaderUnread();
                    continue;
                }
                const uint8_t b = ReaderNext();
                if (ReaderAtEnd()) {
                    EXPECT_EQ(b, kReaderEndOfData);
                    reads.push_back(E);
                } else {
                    reads.push_back(b);
                }
            }
            ReaderFree();
        });
        EXPECT_EQ(reads, c.reads);
    }
}

TEST_F(SessionLogTest, ReaderEndValueIsTheGamesChoiceAndAFreedReaderIsAtItsEnd) {
    WriteHost("T31.REC", Bytes{4, 0xF0});
    Run([&] {
        ReaderOpen("C:T31.REC");
        ReaderSetEndValue(0);
        EXPECT_EQ(ReaderNext(), 4);
        EXPECT_EQ(ReaderNext(), 0xF0);  // a real byte equal to the default end value
        EXPECT_FALSE(ReaderAtEnd());
        EXPECT_EQ(ReaderNext(), 0);
        EXPECT_TRUE(ReaderAtEnd());

        ReaderOpen("C:T31.REC");  // opening again starts afresh
        EXPECT_EQ(ReaderNext(), 4);
        ReaderFree();
        EXPECT_EQ(ReaderNext(), 0);
        EXPECT_TRUE(ReaderAtEnd());
    });
}

// The blast and shooting games append a clock mark from their timer handler while the main
// loop appends its own events, some of them groups of several bytes.
TEST_F(SessionLogTest, TimerMarkNeverLandsInsideAGroupAndNoneIsLost) {
    constexpr uint8_t kMark = 152;
    constexpr uint8_t kGroupStart = 250;
    constexpr uint8_t kSingle = 77;
    int marks = 0;
    Run([&] {
        RecorderOpen("C:T42.REC");
        const vpc::Vector bios = vpc::GetIntVec(8);
        vpc::SetIntVec(8, vpc::MakeVector([&](vpc::Regs& r) {
            RecorderPut(kMark);
            ++marks;
            vpc::CallVector(bios, r);
        }));
        for (int k = 0; k < 1500; ++k) {
            // the main flow has worked on for a while: a timer interrupt may be due right now
            t.m.now += static_cast<uint64_t>((k * 7919) % 23) * 1'000'000;
            const uint8_t shape = static_cast<uint8_t>(k % 7), colour = static_cast<uint8_t>(1 + k % 5);
            RecorderPutGroup({kGroupStart, shape, colour, static_cast<uint8_t>(k % 3)});
            vpc::Yield(1000);
            RecorderPut(kSingle);
            vpc::Yield(static_cast<uint64_t>(k % 4) * 1'000'000);
        }
        vpc::SetIntVec(8, bios);
        RecorderClose();
    });
    ASSERT_GT(marks, 100);
    const std::optional<Bytes> log = Host("T42.REC");
    ASSERT_TRUE(log);
    int seenMarks = 0, groups = 0, singles = 0;
    for (size_t i = 0; i < log->size();) {
        const uint8_t b = (*log)[i];
        if (b == kMark) {
            ++seenMarks;
            ++i;
        } else if (b == kSingle) {
            ++singles;
            ++i;
        } else {
            ASSERT_EQ(b, kGroupStart) << "at " << i;
            ASSERT_LE(i + 4, log->size());
            for (size_t j = 1; j < 4; ++j) ASSERT_LT((*log)[i + j], 7) << "a mark inside the group at " << i;
            ++groups;
            i += 4;
        }
    }
    EXPECT_EQ(seenMarks, marks);
    EXPECT_EQ(groups, 1500);
    EXPECT_EQ(singles, 1500);
}

TEST(ContestFiles, NamesAreBuiltOnlyFromAValidPrefixAndSlot) {
    struct Case {
        const char* prefix;
        int game;
        const char* slot;
        const char* name;
    };
    const Case cases[] = {
        {"C:", 1, "3", "C:T13.REC"},
        {"b:", 5, "6", "b:T56.REC"},
        {"C:", kResultSheetFile, "3", "C:T3.REC"},
        {"Z:", kResultSheetFile, "1", "Z:T1.REC"},
        {"C:", 6, "1", ""},
        {"C:", -1, "1", ""},
        {"C:", 1, "0", ""},
        {"C:", 1, "7", ""},
        {"C:", 1, "12", ""},
        {"C:", 1, "", ""},
        {"C:", 1, "/../x", ""},
        {"C", 1, "1", ""},
        {"CC:", 1, "1", ""},
        {"1:", 1, "1", ""},
        {":C", 1, "1", ""},
        {"", 1, "1", ""},
        {"C:\\", 1, "1", ""},
        {"../", 1, "1", ""},
        {"/tmp/", kResultSheetFile, "1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " " + std::to_string(c.game) + " " + c.slot);
        EXPECT_EQ(ContestFileName(c.prefix, c.game, c.slot), c.name);
    }
}

TEST_F(SessionLogTest, BadSlotOrPrefixCreatesNothing) {
    const std::pair<const char*, const char*> bad[] = {
        {"C:", "0"}, {"C:", "7"}, {"C:", "1/../../x"}, {"C:", ""}, {"..", "1"}, {"C:\\SUB\\", "1"}, {"C", "1"},
    };
    for (const auto& [prefix, slot] : bad) {
        SCOPED_TRACE(std::string(prefix) + " " + slot);
        const int code = Run([&] {
            vpc::SetIoCheck(true);
            RecorderOpen(ContestFileName(prefix, 2, slot));
            RecorderPut(13);
            RecorderClose();
            StoreContestScore(prefix, slot, GameId::kNumbers, 1234);
        });
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(Files().empty());
    }
}

}  // namespace
