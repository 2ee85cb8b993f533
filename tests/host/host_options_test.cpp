// The host's options as a newcomer meets them: bad values are refused with a line and exit
// code 2, --help says what the program is and exits 0.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support/test_support.h"

namespace {

// The code stays at -1 unless the command ended with a normal exit, so a run that never started
// matches neither 0 nor 2.
struct Outcome {
    int code = -1;
    std::string out, err;
};

Outcome RunTitle(const std::string& args) {
    const std::string temp = vpc::test::MakeTempDir("host-options");
    // The command goes through a shell, which splits it at spaces, so args can hold several
    // options but no path with a space in it. The two streams go to separate files so that a test
    // can tell help text from an error line.
    const std::string cmd = vpc::test::BinaryDir() + "/TITLE " + args + " >" + temp + "/out 2>" + temp + "/err";
    const int status = std::system(cmd.c_str());
    Outcome o;
    // std::system returns a wait status, not the exit code itself, and WEXITSTATUS means something
    // only once WIFEXITED holds.
    if (status != -1 && WIFEXITED(status)) o.code = WEXITSTATUS(status);
    o.out = vpc::test::ReadHostText(temp + "/out");
    o.err = vpc::test::ReadHostText(temp + "/err");
    return o;
}

TEST(HostOptions, BadValuesAreRefusedWithALineAndExitCodeTwo) {
    // The leading space lets this be appended to the options of a case, so that the package folder
    // is good and the value under test is what gets refused.
    const std::string package = " --dir " + vpc::test::PackageDir();
    struct Case {
        std::string args;
        const char* says;
    };
    // 4294967296 is 2^32, one more than 32 bits hold, and the numbers of twenty or more nines
    // overflow 64 bits as well.
    const Case cases[] = {
        {"--headless --max-ticks 0" + package, "--max-ticks"},
        {"--headless --max-ticks -5" + package, "--max-ticks"},
        {"--headless --seed 4294967296" + package, "--seed"},
        {"--headless --seed 99999999999999999999999" + package, "--seed"},
        {"--headless --scale x" + package, "--scale"},
        {"--headless --screenshot 99999999999999999999:a.png" + package, "--screenshot"},
        {"--headless --dir /no/such/folder", "/no/such/folder"},
        {"--headless --drive D=/no/such/folder" + package, "/no/such/folder"},
        {"--headless --audio /no/such/folder/a.wav" + package, "/no/such/folder/a.wav"},
        {"--headless --no-such-option" + package, "--no-such-option"},
    };
    for (const Case& c : cases) {
        const Outcome o = RunTitle(c.args);
        EXPECT_EQ(o.code, 2) << c.args;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << c.args << ": " << o.err;
    }
}

TEST(HostOptions, KeyScriptsWithHugeNumbersAreRefusedByLine) {
    const std::string temp = vpc::test::MakeTempDir("host-keys");
    vpc::test::WriteHostText(temp + "/keys.txt", "10 Enter\n99999999999999999999 Enter\n");
    const Outcome o = RunTitle("--headless --dir " + vpc::test::PackageDir() + " --keys " + temp + "/keys.txt");
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("line 2"), std::string::npos) << o.err;
}

TEST(HostOptions, HelpSaysWhatTheProgramIsAndExitsZero) {
    const Outcome o = RunTitle("--help");
    EXPECT_EQ(o.code, 0);
    EXPECT_NE(o.out.find("DOS command line"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("--max-ticks"), std::string::npos) << o.out;
}

}  // namespace
