// Host writes that fail (a full disk, a read-only folder) and a machine the host stops: no file
// is left half written or empty, the old file stays whole, and the host is told once per file.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/dos.h"
#include "tests/support/test_support.h"

namespace {

using vpc::test::Bytes;

// Each report becomes one string in told, so its size is the number of reports and a second report
// for the same file shows up as a second entry.
struct TellingHost : vpc::test::FrameHost {
    void OnFrame(vpc::Machine&) override {}
    std::vector<std::string> told;
    void HostFileFailed(const std::string& dosName, const std::string& reason) override {
        told.push_back(dosName + ": " + reason);
    }
};

// Writes `bytes` to NAME through Rewrite, in two blocks, and closes it; returns IOResult of Close.
int RewriteFile(const std::string& name, const Bytes& bytes) {
    vpc::DosFile f;
    vpc::Assign(f, name);
    // A Rewrite that fails returns its own IOResult here and skips both writes and the Close.
    if (!vpc::Rewrite(f, 1)) return vpc::IOResult();
    // Halving rounds down and the second block takes the remainder, so an odd size loses no byte.
    // The 200 bytes used below go as 100 and 100; with room for 50, the disk fills inside the
    // first block.
    const auto half = static_cast<uint32_t>(bytes.size() / 2);
    vpc::BlockWrite(f, bytes.data(), half);
    vpc::BlockWrite(f, bytes.data() + half, static_cast<uint32_t>(bytes.size()) - half);
    vpc::Close(f);
    return vpc::IOResult();
}

TEST(HostWriteFault, FailedWritesLeaveNoNewFileAndKeepTheOldOne) {
    struct Case {
        const char* name;
        int error;
        uint64_t bytesLeft;
        bool existed;
        const char* reason;
    };
    const Case cases[] = {
        {"a new file on a full disk", ENOSPC, 0, false, "No space left on device"},
        {"a new file that fills the disk half way", ENOSPC, 50, false, "No space left on device"},
        {"a rewrite that fills the disk half way", ENOSPC, 50, true, "No space left on device"},
        {"a new file in a read-only folder", EROFS, 0, false, "Read-only file system"},
        {"a rewrite in a read-only folder", EROFS, 0, true, "Read-only file system"},
    };
    for (const Case& c : cases) {
        vpc::test::TestMachine t;
        TellingHost host;
        t.m.host = &host;
        const std::string dir = vpc::test::MakeTempDir("write-fault");
        vpc::MapDrive(t.m, 'C', dir);
        const Bytes old(30, 7);
        if (c.existed) vpc::test::WriteHostFile(dir + "/TOPTEN.KID", old);
        // Set after the old file is in place, so its 30 bytes are there to compare with, and
        // before the program runs, so its writes meet the fault.
        t.m.dos.writeFault = vpc::HostWriteFault{c.error, c.bytesLeft};
        int result = 0;
        vpc::test::RunAsProgram([&] { result = RewriteFile("TopTen.Kid", Bytes(200, 1)); });
        // host is declared after t and is therefore destroyed first, so the machine has to let go
        // of it before the scope ends.
        t.m.host = nullptr;
        EXPECT_NE(result, 0) << c.name;
        if (c.existed) {
            EXPECT_EQ(vpc::test::ReadHostFile(dir + "/TOPTEN.KID"), old) << c.name;
        } else {
            EXPECT_FALSE(std::filesystem::exists(dir + "/TopTen.Kid")) << c.name;
        }
        // Counting the folder's entries also catches a left-over under another name or another
        // letter case, such as a second TopTen.Kid beside the old TOPTEN.KID.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
                  c.existed ? 1 : 0)
            << c.name << ": no stray file";
        // This has to be an ASSERT: with an empty told, the [0] below would read past its end.
        ASSERT_EQ(host.told.size(), 1u) << c.name;
        EXPECT_EQ(host.told[0], std::string("TopTen.Kid: ") + c.reason) << c.name;
    }
}

TEST(HostWriteFault, AStoppedMachineDropsARewriteThatWasNotClosed) {
    for (bool existed : {true, false}) {
        vpc::test::TestMachine t;
        const std::string dir = vpc::test::MakeTempDir("stopped-rewrite");
        vpc::MapDrive(t.m, 'C', dir);
        const Bytes old(30, 7);
        if (existed) vpc::test::WriteHostFile(dir + "/T13.REC", old);
        // Machine time ends at tick 5 while the program waits for tick 50, so the stop comes
        // inside WaitUntil, after the three bytes and before any Close.
        t.m.maxNs = vpc::TicksToNs(5);
        vpc::test::RunAsProgram([&] {
            // Being static, it outlives the lambda, so leaving the program runs no destructor that
            // could close the file.
            static vpc::DosFile log;  // left open, as a contest's log is until the game ends
            vpc::Assign(log, "T13.REC");
            vpc::Rewrite(log, 1);
            vpc::BlockWrite(log, "abc", 3);
            vpc::WaitUntil(vpc::TicksToNs(50));
        });
        EXPECT_TRUE(t.m.stopping);
        if (existed) {
            EXPECT_EQ(vpc::test::ReadHostFile(dir + "/T13.REC"), old);
        } else {
            EXPECT_FALSE(std::filesystem::exists(dir + "/T13.REC"));
        }
    }
}

}  // namespace
