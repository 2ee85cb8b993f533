// A program started in a folder without its data files: the host is told the first file it
// missed, once, and only when none of the files it opened was there; the program runs on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "tests/support/test_support.h"

namespace {

// Keeps each report as one string, "name in folder", so that a test can check the count, the name
// and the folder together.
struct MissingDataHost : vpc::test::FrameHost {
    void OnFrame(vpc::Machine&) override {}
    std::vector<std::string> told;
    void DataFileMissing(const std::string& dosName, const std::string& hostFolder) override {
        told.push_back(dosName + " in " + hostFolder);
    }
};

// Closes the file again when it was found, so that no open is carried over into the next one. A
// miss is an ordinary result here and goes back to the caller as false.
bool Open(const std::string& name) {
    vpc::DosFile f;
    vpc::Assign(f, name);
    const bool found = vpc::Reset(f, 1);
    if (found) vpc::Close(f);
    return found;
}

TEST(MissingDataFiles, TheHostLearnsTheFirstFileMissedWhenNoneIsThere) {
    struct Case {
        const char* name;
        std::vector<std::string> opens;
        bool told;
        const char* first;  // the file named
    };
    const Case cases[] = {
        {"every open misses", {"WordKid.BIN", "T11.Voc", "BLOCK.KID", "PATTERN"}, true, "WordKid.BIN"},
        {"the only open misses (told at the end)", {"TITLE.PIC"}, true, "TITLE.PIC"},
        {"a file found first", {"LEVEL.KID", "WordKid.BIN", "T11.Voc"}, false, ""},
        {"a file found after one miss", {"T11.Voc", "LEVEL.KID", "BLOCK.KID"}, false, ""},
        {"no file opened", {}, false, ""},
    };
    // Machine, host and folder are new for each case, so nothing opened or reported in one case
    // counts in the next.
    for (const Case& c : cases) {
        vpc::test::TestMachine t;
        MissingDataHost host;
        t.m.host = &host;
        const std::string dir = vpc::test::MakeTempDir("missing-data");
        vpc::MapDrive(t.m, 'C', dir);
        // LEVEL.KID is the one file that is there, so the names of a case decide the outcome:
        // T11.Voc then LEVEL.KID is a miss and a hit, and no report is expected.
        vpc::test::WriteHostFile(dir + "/LEVEL.KID", vpc::test::Bytes(216, 0));
        std::vector<bool> found;
        const int code = vpc::test::RunAsProgram([&] {
            for (const std::string& name : c.opens) found.push_back(Open(name));
        });
        // The host is declared after the machine and so destroyed before it. Clearing the pointer
        // here also covers the early return of a failed ASSERT below.
        t.m.host = nullptr;
        EXPECT_EQ(code, 0) << c.name << ": the program runs on";
        if (c.told) {
            ASSERT_EQ(host.told.size(), 1u) << c.name;
            EXPECT_EQ(host.told[0], std::string(c.first) + " in " + dir) << c.name;
        } else {
            EXPECT_TRUE(host.told.empty()) << c.name << ": " << (host.told.empty() ? "" : host.told[0]);
        }
        std::filesystem::remove_all(dir);
    }
}

// The headless host says it on standard error, and the program still ends as it would.
TEST(MissingDataFiles, AGameStartedInAnEmptyFolderSaysWhichFileIsMissing) {
    // The error output goes beside the empty folder, not into it, so that the game really starts
    // without files.
    const std::string temp = vpc::test::MakeTempDir("empty-folder");
    const std::string empty = temp + "/empty";
    std::filesystem::create_directory(empty);
    const int code = vpc::test::RunExecutable("Blokan1V", "--dir " + empty + " --max-ticks 300 2>" + temp + "/err.txt");
    EXPECT_EQ(code, 124) << "the game runs on, waiting for keys, until stopped";
    const std::string err = vpc::test::ReadHostText(temp + "/err.txt");
    EXPECT_NE(err.find("WordKid.BIN not found in " + empty), std::string::npos) << err;
    // The second search starts one past the first hit. With no hit at all, npos + 1 wraps to 0 and
    // the search again finds nothing.
    EXPECT_EQ(err.find("not found", err.find("not found") + 1), std::string::npos) << "said once: " << err;
    std::filesystem::remove_all(temp);
}

}  // namespace
