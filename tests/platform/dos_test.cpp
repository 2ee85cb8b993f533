// DOS drives and files: name lookup and confinement, short reads, gaps, the replace-on-close
// of Rewrite, program files, the I/O check and independent failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "platform/read_file.h"
#include "tests/support/test_support.h"

namespace vpc {
namespace {

namespace fs = std::filesystem;

// Every entry below root with its size (or "dir"), so that any file created, removed or
// changed anywhere shows.
std::vector<std::string> Tree(const fs::path& root) {
    // An entry is the path relative to root and, for a file, its whole text, so a change that
    // keeps the length shows as well.
    std::vector<std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string rel = fs::relative(e.path(), root).string();
        entries.push_back(rel + (e.is_directory() ? " dir" : " " + test::ReadHostText(e.path())));
    }
    // Directory iteration has no fixed order, so two snapshots can be compared only once they are
    // sorted.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Lists one folder without its subfolders, sorted by byte value. Capitals come before small
// letters, so DUP.DAT precedes Dup.Dat, and dup.dat comes after TopTen.Kid.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// An empty entry point for the registered programs, which these tests handle as files and do not
// start.
void NoProgram() {}

// Gives each test its own root with the folders c and b. Only c is mapped, as drive C; b stays out
// of reach until a test maps it, and root itself lies outside both, so files placed there show
// whether a name can leave its drive.
class DosTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = test::MakeTempDir("dos");
        c = root / "c";
        b = root / "b";
        fs::create_directories(c);
        fs::create_directories(b);
        MapDrive(m, 'C', c.string());
        // These two names can be opened as files without a host file behind them; a name that is
        // not registered, such as BLOKAN9V.EXE, cannot.
        SetProgramRegistry({{"BLOKAN1V.EXE", &NoProgram}, {"TITLE.EXE", &NoProgram}});
    }
    // The overload with an error code does not throw on a file system error, so a clean-up that
    // fails does not fail the test.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Returns the file whether or not the open succeeded. The caller tells the two apart with
    // IsOpen or IOResult.
    static DosFile Opened(const std::string& name, uint16_t recSize = 1) {
        DosFile f;
        Assign(f, name);
        Reset(f, recSize);
        return f;
    }

    // Record size 1 makes FileSize a count of bytes. A failed open gives "<not open>", which
    // differs from the "" of an empty file, and returns before any read or close, so IOResult
    // still holds the error of the open for the caller to check.
    static std::string ReadWhole(const std::string& name) {
        DosFile f = Opened(name);
        if (!IsOpen(f)) return "<not open>";
        std::string bytes(static_cast<size_t>(FileSize(f)), '\0');
        BlockRead(f, bytes.data(), static_cast<uint32_t>(bytes.size()));
        Close(f);
        return bytes;
    }

    // Must stay above m, which is a reference into it: members are initialized in the order of
    // their declaration.
    test::TestMachine pc;
    Machine& m = pc.m;
    fs::path root, c, b;
};

TEST_F(DosTest, NamesAreFoundWithoutRegardToCase) {
    test::WriteHostText(c / "TopTen.Kid", "kid");
    for (const char* name : {"TopTen.Kid", "TOPTEN.KID", "topten.kid", "C:TopTen.KID",
                             "c:\\TOPTEN.kid", "\\topten.KID"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadWhole(name), "kid");
        EXPECT_EQ(IOResult(), 0);
    }
    // Several host files of one DOS name: the same case, else the first in byte order.
    test::WriteHostText(c / "DUP.DAT", "upper");
    test::WriteHostText(c / "Dup.Dat", "mixed");
    test::WriteHostText(c / "dup.dat", "lower");
    // The first two names match a host file exactly. dUP.dAT matches none, so the first in byte
    // order is taken: DUP.DAT, since 'U' sorts before 'u'.
    EXPECT_EQ(ReadWhole("dup.dat"), "lower");
    EXPECT_EQ(ReadWhole("Dup.Dat"), "mixed");
    EXPECT_EQ(ReadWhole("dUP.dAT"), "upper");
    // A rewrite under another case replaces the file that is there, and creates no second one.
    DosFile f;
    Assign(f, "TopTen.KID");
    ASSERT_TRUE(Rewrite(f, 1));
    BlockWrite(f, "new", 3);
    Close(f);
    EXPECT_EQ(test::ReadHostText(c / "TopTen.Kid"), "new");
    EXPECT_EQ(Names(c), (std::vector<std::string>{"DUP.DAT", "Dup.Dat", "TopTen.Kid", "dup.dat"}));
    // A folder of the name is no file.
    fs::create_directories(c / "SubDir");
    // The name does find SubDir, so the error is access denied and not file not found.
    DosFile d = Opened("SUBDIR");
    EXPECT_FALSE(IsOpen(d));
    EXPECT_EQ(IOResult(), kDosAccessDenied);
}

TEST_F(DosTest, DriveRelativeNamesUseTheDrivesFolder) {
    test::WriteHostText(c / "T13.REC", "c13");
    test::WriteHostText(b / "T1.REC", "b1");
    // T1.REC exists in b, so the failures below come from the missing mapping and not from a
    // missing file. The snapshot then shows that the rewrite created nothing, on drive C either.
    const auto before = Tree(root);
    DosFile f = Opened("B:T1.REC");
    EXPECT_FALSE(IsOpen(f));
    EXPECT_EQ(IOResult(), kDosInvalidDrive);
    Assign(f, "B:T2.REC");
    EXPECT_FALSE(Rewrite(f, 4));
    EXPECT_EQ(IOResult(), kDosInvalidDrive);
    EXPECT_EQ(Tree(root), before);

    // The letter is given in lower case and must still serve names that begin with "B:". T1.REC is
    // only in b and T13.REC only in c, so each read shows which folder was searched; B:T13.REC
    // must not fall back to drive C.
    MapDrive(m, 'b', b.string());
    EXPECT_EQ(ReadWhole("B:T1.REC"), "b1");
    EXPECT_EQ(ReadWhole("b:t1.rec"), "b1");
    EXPECT_EQ(ReadWhole("C:T13.REC"), "c13");
    EXPECT_EQ(ReadWhole("T13.REC"), "c13");
    EXPECT_EQ(ReadWhole("B:T13.REC"), "<not open>");
    EXPECT_EQ(IOResult(), kDosFileNotFound);
    // The result carries the host file's own spelling, T1.REC, and not that of the name asked for.
    EXPECT_EQ(ResolveDosName(m, "B:t1.rec", true), (b / "T1.REC").string());
    Assign(f, "B:T2.REC");
    ASSERT_TRUE(Rewrite(f, 4));
    Close(f);
    EXPECT_TRUE(fs::exists(b / "T2.REC"));
    EXPECT_FALSE(fs::exists(c / "T2.REC"));

    // An empty folder removes the mapping. The error is then invalid drive again, although T1.REC
    // is still in b.
    MapDrive(m, 'B', "");
    EXPECT_EQ(ReadWhole("B:T1.REC"), "<not open>");
    EXPECT_EQ(IOResult(), kDosInvalidDrive);
}

TEST_F(DosTest, NamesThatLeaveTheDriveOpenAndCreateNothing) {
    // OUT.REC lies one level above drive C and INNER.REC one level below it. Both exist, so a name
    // that got through would open a real file, or change it on Rewrite.
    test::WriteHostText(root / "OUT.REC", "outside");
    test::WriteHostText(c / "IN.REC", "inside");
    fs::create_directories(c / "SUB");
    test::WriteHostText(c / "SUB" / "INNER.REC", "inner");
    const auto before = Tree(root);
    // Besides paths, the list holds a base name of nine characters, an extension of four, a second
    // dot, empty parts, a space, a digit as drive, wildcards and bytes outside ASCII. Names with a
    // null byte need an explicit length, or the literal would end at the null: "IN.REC\0.X" has 9
    // characters, and cutting it at the null would give the existing IN.REC.
    const std::vector<std::string> names = {
        "..", "..\\OUT.REC", "../OUT.REC", "C:..\\OUT.REC", "\\..\\OUT.REC", "C:\\..\\OUT.REC",
        "SUB\\INNER.REC", "SUB/INNER.REC", "\\SUB\\INNER.REC", "C:SUB\\INNER.REC", "a/b",
        "\\x\\y", "C:\\\\IN.REC", (root / "OUT.REC").string(), "C:" + (root / "OUT.REC").string(),
        std::string("IN.REC\0.X", 9), std::string("IN\0.REC", 7), std::string("\0", 1),
        "LONGNAME9.REC", "IN.RECS", "IN.R.C", "", "C:", "\\", ".", ".REC", "IN REC", "1:IN.REC",
        "IN*.REC", "IN?.REC", "IN.\xC3\xA9"};
    for (const std::string& name : names) {
        // PrintToString escapes null bytes and other unprintable ones, so the trace shows which
        // name failed.
        SCOPED_TRACE(testing::PrintToString(name));
        DosFile f = Opened(name);
        EXPECT_FALSE(IsOpen(f));
        EXPECT_EQ(IOResult(), kDosPathNotFound);
        Assign(f, name);
        EXPECT_FALSE(Rewrite(f, 1));
        EXPECT_EQ(IOResult(), kDosPathNotFound);
        EXPECT_EQ(ResolveDosName(m, name, false), std::nullopt);
    }
    // One comparison after the loop covers all the names, because the snapshot includes the
    // contents of the files.
    EXPECT_EQ(Tree(root), before);
    // The forms around them that DOS accepts.
    for (const char* name : {"IN.REC", "\\IN.REC", "C:\\in.rec", "C:IN.REC"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadWhole(name), "inside");
    }
    DosFile f;
    // EIGHTCHR.EXT uses the full eight and three characters, where LONGNAME9.REC above is one too
    // long.
    for (const char* name : {"EIGHTCHR.EXT", "A$_-~!.#&", "NOEXT.", "'@`(){}^"}) {
        SCOPED_TRACE(name);
        Assign(f, name);
        EXPECT_TRUE(Rewrite(f, 1));
        Close(f);
    }
    // "NOEXT." is created as NOEXT: an empty extension loses its dot on the host. The other names
    // stay as written.
    for (const char* host : {"EIGHTCHR.EXT", "A$_-~!.#&", "NOEXT", "'@`(){}^"}) {
        EXPECT_TRUE(fs::is_regular_file(c / host)) << host;
    }
}

TEST_F(DosTest, ShortReadFillsOnlyTheBytesThatWereThere) {
    struct Case {
        uint16_t recSize;
        uint32_t count;
        std::string file;
        // Counts whole records only. With record size 4 and the file "12345", two records asked
        // for give 1 record, yet 5 bytes are copied.
        uint32_t records;
        size_t bytes;  // copied into the buffer
        int result;
    };
    // Asking for no records is not a short read, so the last case succeeds; asking for one record
    // of an empty file is an error.
    const Case cases[] = {
        {4, 2, "12345", 1, 5, kRtlDiskReadError},  // a partial last record is copied too
        {1, 10, "12345", 5, 5, kRtlDiskReadError},
        {1, 5, "12345", 5, 5, 0},
        {4, 1, "12345", 1, 4, 0},
        {20, 1, "", 0, 0, kRtlDiskReadError},
        {3, 0, "123", 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file + " rec " + std::to_string(k.recSize));
        test::WriteHostText(c / "DATA.BIN", k.file);
        DosFile f = Opened("DATA.BIN", k.recSize);
        ASSERT_TRUE(IsOpen(f));
        // The filler shows where the read stopped. Comparing all 64 bytes finds a byte written
        // beyond the file's data as well as one that is missing.
        std::string buf(64, '\xAA');
        EXPECT_EQ(BlockRead(f, buf.data(), k.count), k.records);
        EXPECT_EQ(IOResult(), k.result);
        EXPECT_EQ(buf, k.file.substr(0, k.bytes) + std::string(64 - k.bytes, '\xAA'));
        // The position counts whole records too: after 5 bytes of record size 4 it is 5 / 4 = 1.
        EXPECT_EQ(FilePos(f), static_cast<int32_t>(k.bytes / k.recSize));
        // The failure leaves nothing behind: the next read from the start works.
        EXPECT_TRUE(Seek(f, 0));
        EXPECT_EQ(BlockRead(f, buf.data(), k.records), k.records);
        EXPECT_EQ(IOResult(), 0);
        Close(f);
    }
}

TEST_F(DosTest, ReadFileIntoReadsWhatTheFileHoldsFromItsStartOrALaterByte) {
    struct Case {
        const char* what;
        bool exists;
        std::string file;
        // At most "bytes" bytes are read, starting at byte "from". For "12345" with 4 and 3 only
        // "45" is left, so 2 bytes are got; starting at 9 gives 0.
        uint32_t bytes, from;
        uint32_t got;
        std::string read;  // the bytes at the start of the buffer; the rest stays as it was
    };
    const Case cases[] = {
        {"a missing file reads nothing", false, "", 4, 0, 0, ""},
        {"an empty file", true, "", 4, 0, 0, ""},
        {"a part from the start", true, "12345", 3, 0, 3, "123"},
        {"a short file", true, "12345", 10, 0, 5, "12345"},
        {"from a later byte", true, "12345", 2, 3, 2, "45"},
        {"from a later byte, short", true, "12345", 4, 3, 2, "45"},
        {"from past the end", true, "12345", 4, 9, 0, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Without this a file from the case before could remain. Removing a file that is not there
        // is no error.
        fs::remove(c / "DATA.BIN");
        if (k.exists) vpc::test::WriteHostText((c / "DATA.BIN").string(), k.file);
        std::string buf(16, '\xAA');
        EXPECT_EQ(ReadFileInto("data.bin", reinterpret_cast<uint8_t*>(buf.data()), k.bytes, k.from), k.got);
        EXPECT_EQ(buf, k.read + std::string(16 - k.read.size(), '\xAA'));
        EXPECT_EQ(ReadWhole("DATA.BIN"), k.exists ? k.file : "<not open>") << "the file is as it was";
    }
}

TEST_F(DosTest, SeekPastTheEndAndWriteLeavesAZeroGap) {
    test::WriteHostText(c / "LEVEL.KID", "ABCD");
    // With record size 2 the file holds two records. Seeking to record 5 means byte 10 and does
    // not make the file longer; the write at bytes 10 and 11 does, giving 12 / 2 = 6 records with
    // zeros in bytes 4 to 9.
    DosFile f = Opened("level.kid", 2);
    ASSERT_TRUE(IsOpen(f));
    EXPECT_TRUE(Seek(f, 5));
    EXPECT_EQ(IOResult(), 0);
    EXPECT_EQ(FileSize(f), 2);
    EXPECT_EQ(BlockWrite(f, "XY", 1), 1u);
    EXPECT_EQ(FileSize(f), 6);
    EXPECT_EQ(FilePos(f), 6);
    // Record 1 starts at byte 2, so five records are the 10 bytes "CD", six zeros and "XY".
    EXPECT_TRUE(Seek(f, 1));
    std::string buf(10, '?');
    EXPECT_EQ(BlockRead(f, buf.data(), 5), 5u);
    EXPECT_EQ(buf, std::string("CD\0\0\0\0\0\0XY", 10));
    Close(f);
    EXPECT_EQ(test::ReadHostText(c / "LEVEL.KID"), std::string("ABCD\0\0\0\0\0\0XY", 12));
}

TEST_F(DosTest, RewriteReplacesTheOldFileOnlyAtClose) {
    test::WriteHostText(c / "TOPTEN.DAT", "old table");
    // Until Close the new bytes are seen only through w: its FileSize is 3, while opening the name
    // again or reading the host file still gives the old table.
    DosFile w;
    Assign(w, "TopTen.Dat");
    ASSERT_TRUE(Rewrite(w, 1));
    EXPECT_EQ(BlockWrite(w, "new", 3), 3u);
    EXPECT_EQ(FileSize(w), 3);
    EXPECT_EQ(ReadWhole("TOPTEN.DAT"), "old table");
    EXPECT_EQ(test::ReadHostText(c / "TOPTEN.DAT"), "old table");
    // What was written reads back through the same file.
    std::string back(3, '?');
    EXPECT_TRUE(Seek(w, 0));
    EXPECT_EQ(BlockRead(w, back.data(), 3), 3u);
    EXPECT_EQ(back, "new");
    Close(w);
    EXPECT_EQ(IOResult(), 0);
    EXPECT_EQ(test::ReadHostText(c / "TOPTEN.DAT"), "new");
    EXPECT_EQ(Names(c), std::vector<std::string>{"TOPTEN.DAT"});  // no new file left over

    // A new name appears at once, empty, under the name as written.
    Assign(w, "NewFile.Dat");
    ASSERT_TRUE(Rewrite(w, 1));
    ASSERT_TRUE(fs::is_regular_file(c / "NewFile.Dat"));
    EXPECT_EQ(fs::file_size(c / "NewFile.Dat"), 0u);
    // The file w is still open and nothing is written yet. The empty string means that the name
    // could be opened; a missing file would give "<not open>".
    EXPECT_EQ(ReadWhole("NEWFILE.DAT"), "");
    BlockWrite(w, "abc", 3);
    Close(w);
    EXPECT_EQ(test::ReadHostText(c / "NewFile.Dat"), "abc");

    // A file without write permission is read-only: no rewrite, no writes.
    test::WriteHostText(c / "LOCKED.DAT", "locked");
    // Replaces all permission bits, so nobody keeps the right to write.
    fs::permissions(c / "LOCKED.DAT", fs::perms::owner_read | fs::perms::group_read);
    Assign(w, "LOCKED.DAT");
    EXPECT_FALSE(Rewrite(w, 1));
    EXPECT_EQ(IOResult(), kDosAccessDenied);
    // Reset still works on a read-only file, for reading. The refusal comes with BlockWrite, which
    // returns 0 records.
    DosFile r = Opened("LOCKED.DAT");
    ASSERT_TRUE(IsOpen(r));
    EXPECT_EQ(BlockWrite(r, "x", 1), 0u);
    EXPECT_EQ(IOResult(), kDosAccessDenied);
    Close(r);
    EXPECT_EQ(test::ReadHostText(c / "LOCKED.DAT"), "locked");
}

TEST_F(DosTest, FilesLeftOpenAreClosedWhenTheProgramEnds) {
    test::WriteHostText(c / "KEPT.DAT", "old");
    const int code = test::RunAsProgram([] {
        // Being static, it is not destroyed when the lambda ends, so no destructor can have closed
        // it by the time the host file is checked. The end of the program has to close it.
        static DosFile outlives;  // a file that outlives the program's own state
        Assign(outlives, "KEPT.DAT");
        Rewrite(outlives, 1);
        BlockWrite(outlives, "new", 3);
        // The second file belongs to the program's state, so both lifetimes are tested.
        DosFile& inState = ProgramState<DosFile>();
        Assign(inState, "STATE.DAT");
        Rewrite(inState, 1);
        BlockWrite(inState, "state", 5);
        // Leaves the program with neither file closed. Both must still get their contents, and 3
        // must come back as the exit code.
        Halt(3);
    });
    EXPECT_EQ(code, 3);
    EXPECT_EQ(test::ReadHostText(c / "KEPT.DAT"), "new");
    EXPECT_EQ(test::ReadHostText(c / "STATE.DAT"), "state");
    EXPECT_EQ(Names(c), (std::vector<std::string>{"KEPT.DAT", "STATE.DAT"}));
}

TEST_F(DosTest, IoCheckEndsTheProgramWithTheErrorNumber) {
    // Twelve bytes are three records of 4, so asking for 5 is a short read and asking for 3 is a
    // full one.
    test::WriteHostText(c / "SHEET.REC", std::string(12, '\0'));
    // Does not look at any result. With the I/O check on, a failed Reset ends the program before
    // the read; with it off, BlockRead runs on the unopened file and fails in turn. The buffer has
    // room for 16 records, more than the 5 asked for at most.
    auto readRecords = [](const char* name, uint32_t count) {
        DosFile f;
        Assign(f, name);
        Reset(f, 4);
        char buf[64];
        BlockRead(f, buf, count);
    };
    struct Case {
        const char* what;
        std::function<void()> op;
        // The number of the error that ended the program, or 77 when the operation came through.
        int exitCode;
    };
    const Case cases[] = {
        {"missing file", [&] { readRecords("T1.REC", 5); }, kDosFileNotFound},
        {"bad name", [&] { readRecords("..\\T1.REC", 5); }, kDosPathNotFound},
        {"no such drive", [&] { readRecords("Q:T1.REC", 5); }, kDosInvalidDrive},
        {"short read", [&] { readRecords("SHEET.REC", 5); }, kRtlDiskReadError},
        {"full read", [&] { readRecords("SHEET.REC", 3); }, 77},
        {"file not open",
         [] {
             DosFile f;
             char buf[4];
             BlockRead(f, buf, 1);
         },
         kRtlFileNotOpen},
        {"program rewritten",
         [] {
             DosFile f;
             // TITLE.EXE is registered in SetUp, so the name belongs to a program and cannot be
             // replaced.
             Assign(f, "TITLE.EXE");
             Rewrite(f, 1);
         },
         kDosAccessDenied},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const int code = test::RunAsProgram([&] {
            // Has to be set inside the program, since each program starts with the check off.
            SetIoCheck(true);
            k.op();
            Halt(77);  // reached only when nothing failed
        });
        EXPECT_EQ(code, k.exitCode);
    }
    // Off at the start of every program: the failure is only reported.
    const int unchecked = test::RunAsProgram([&] {
        // Runs after programs that switched the check on, and so shows that the setting does not
        // carry over.
        EXPECT_FALSE(IoCheck());
        readRecords("T1.REC", 5);
        Halt(IOResult());
    });
    EXPECT_EQ(unchecked, kRtlFileNotOpen);  // the read after the failed open
}

TEST_F(DosTest, ProgramsAppearAsReadOnlyFilesOfTheCurrentDrive) {
    // The registered program hides this host file: the opens below find 32 bytes beginning with
    // "MZ", not these 9 characters.
    test::WriteHostText(c / "Blokan1V.EXE", "host file");
    const auto before = Tree(root);
    for (const char* name : {"BLOKAN1V.EXE", "Blokan1V.EXE", "C:blokan1v.exe", "\\TITLE.EXE"}) {
        SCOPED_TRACE(name);
        DosFile f = Opened(name);
        ASSERT_TRUE(IsOpen(f));
        EXPECT_EQ(FileSize(f), 32);
        char head[2] = {};
        EXPECT_EQ(BlockRead(f, head, 2), 2u);
        EXPECT_EQ(std::string(head, 2), "MZ");
        EXPECT_EQ(BlockWrite(f, "xx", 2), 0u);
        EXPECT_EQ(IOResult(), kDosAccessDenied);
        Close(f);
        EXPECT_EQ(IOResult(), 0);
        Assign(f, name);
        EXPECT_FALSE(Rewrite(f, 1));
        EXPECT_EQ(IOResult(), kDosAccessDenied);
        // A program has no host path, even with a host file of the same name in the folder.
        EXPECT_EQ(ResolveDosName(m, name, true), std::nullopt);
    }
    EXPECT_EQ(Tree(root), before);
    EXPECT_EQ(ReadWhole("BLOKAN9V.EXE"), "<not open>");
    EXPECT_EQ(IOResult(), kDosFileNotFound);
    MapDrive(m, 'B', b.string());
    EXPECT_EQ(ReadWhole("B:BLOKAN1V.EXE"), "<not open>");  // only on the current drive
    EXPECT_EQ(IOResult(), kDosFileNotFound);
}

TEST_F(DosTest, FailuresAreIndependent) {
    test::WriteHostText(c / "IN.REC", "inside");
    // Assigned but never opened: each call returns 0 or false where it has a result, and reports
    // the same error anew after IOResult was read.
    DosFile never;
    Assign(never, "IN.REC");
    std::string buf(4, '#');
    EXPECT_EQ(BlockRead(never, buf.data(), 1), 0u);
    EXPECT_EQ(IOResult(), kRtlFileNotOpen);
    // A read that fails because the file is not open leaves the buffer untouched.
    EXPECT_EQ(buf, "####");
    EXPECT_EQ(BlockWrite(never, "ab", 1), 0u);
    EXPECT_EQ(IOResult(), kRtlFileNotOpen);
    EXPECT_FALSE(Seek(never, 1));
    EXPECT_EQ(IOResult(), kRtlFileNotOpen);
    EXPECT_EQ(FileSize(never), 0);
    EXPECT_EQ(IOResult(), kRtlFileNotOpen);
    EXPECT_EQ(FilePos(never), 0);
    EXPECT_EQ(IOResult(), kRtlFileNotOpen);
    Close(never);
    EXPECT_EQ(IOResult(), kRtlFileNotOpen);

    DosFile missing = Opened("MISSING.DAT");
    EXPECT_EQ(IOResult(), kDosFileNotFound);
    // The miss just before must not affect this open, which goes through another file variable.
    DosFile in = Opened("IN.REC");
    EXPECT_EQ(IOResult(), 0);
    EXPECT_EQ(BlockRead(in, buf.data(), 4), 4u);
    EXPECT_EQ(buf, "insi");
    Close(in);
    EXPECT_EQ(IOResult(), 0);
    // The second Close finds the file already closed and reports it as not open.
    Close(in);
    EXPECT_EQ(IOResult(), kRtlFileNotOpen);
    EXPECT_FALSE(IsOpen(in));

    // A failed reopen leaves the file closed, not open on its old name.
    DosFile again = Opened("IN.REC");
    ASSERT_TRUE(IsOpen(again));
    // The file is still open on IN.REC here, with no Close in between. After the failed Reset,
    // IN.REC must be free to open and read again.
    Assign(again, "MISSING.DAT");
    EXPECT_FALSE(Reset(again, 1));
    EXPECT_FALSE(IsOpen(again));
    EXPECT_EQ(ReadWhole("IN.REC"), "inside");
}

// The answer is in DOS form and does not show the host folder mapped as drive C.
TEST_F(DosTest, CurrentDirectoryIsTheRootOfDriveC) { EXPECT_EQ(GetCurrentDir(), "C:\\"); }

}  // namespace
}  // namespace vpc
