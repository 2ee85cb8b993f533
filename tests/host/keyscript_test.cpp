// Key scripts as the headless runner reads them: numbers out of range are refused by line, and
// keys written for one tick arrive one after the other, each whole.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/keyscript.h"
#include "platform/machine.h"

namespace {

TEST(KeyScriptNumbers, LinesWithNumbersOutOfRangeAreRefusedByLine) {
    struct Case {
        const char* script;
        const char* line;
    };
    const Case cases[] = {
        {"99999999999999999999999 Enter\n", "line 1"},
        {"10 Enter\n4294967296 Enter\n", "line 2"},
        {"4294967295 Enter\n+1 Enter\n", "line 2"},
        {"1 Enter\n+99999999999999999999 Enter\n", "line 2"},
        {"5 press:99999999999999999999\n", "line 1"},
        {"5 F99999999999999999999\n", "line 1"},
        {"5 mouse 99999999999999999999 0 0\n", "line 1"},
        {"5 mouse 0 -40000 0\n", "line 1"},
        {"5 mouse 1 2 4\n", "line 1"},
    };
    for (const Case& c : cases) {
        vpc::KeyScript s;
        std::string error;
        EXPECT_FALSE(vpc::ParseKeyScript(c.script, s, error)) << c.script;
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.script << ": " << error;
    }
    vpc::KeyScript s;
    std::string error;
    EXPECT_TRUE(vpc::ParseKeyScript("4294967295 Enter\n5 mouse -32767 32767 3\n", s, error)) << error;
}

TEST(KeyScriptNumbers, KeysOfOneTickGoInWholeInTheOrderWritten) {
    vpc::KeyScript s;
    std::string error;
    ASSERT_TRUE(vpc::ParseKeyScript("60 Left\n60 Space\n60 A\n62 Tab\n", s, error)) << error;
    std::stable_sort(s.scans.begin(), s.scans.end(),
                     [](const vpc::ScriptScan& a, const vpc::ScriptScan& b) { return a.at < b.at; });
    std::vector<uint8_t> codes;
    for (const vpc::ScriptScan& scan : s.scans) codes.push_back(scan.code);
    const std::vector<uint8_t> expected = {0xE0, 0x4B, 0xE0, 0xCB,  // Left, made and broken
                                           0x39, 0xB9,              // Space
                                           0x2A, 0x1E, 0x9E, 0xAA,  // A with its shift
                                           0x0F, 0x8F};             // Tab two ticks later
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(s.scans[10].at, vpc::TicksToNs(62)) << "a key of a later tick keeps its time";
}

}  // namespace
