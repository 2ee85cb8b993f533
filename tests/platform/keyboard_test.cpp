// Keys from scan codes through interrupt 9 into the BIOS ring, and the run-time key read.
#include <gtest/gtest.h>

#include "host/keyscript.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "tests/support/test_support.h"

using namespace vpc;

namespace {

// Queue a key of the script language at machine time t and let it arrive.
void TypeKey(const std::string& name) {
    // Codes are spaced 1000 ns apart: a key with one make and one break code gets them at now +
    // 2000 and now + 3000, and the wait ends at now + 4000, when both have arrived. Must run
    // inside a program, since it lets machine time pass.
    std::vector<uint8_t> makes, breaks;
    ASSERT_TRUE(KeyNameToScans(name, makes, breaks)) << name;
    uint64_t t = Pc().now + 1000;
    for (uint8_t c : makes) QueueScanCode(c, t += 1000);
    for (uint8_t c : breaks) QueueScanCode(c, t += 1000);
    WaitUntil(t + 1000);
}

// What ReadKey gives for a key: the character, then the scan code after a 0.
std::vector<int> ReadAll() {
    // An extended key fills two entries, as Up gives 0 and 72. The loop also fetches a scan code
    // still pending after its 0, because KeyPressed stays true for it. The cast keeps codes above
    // 127 positive.
    std::vector<int> out;
    while (KeyPressed()) out.push_back(static_cast<uint8_t>(ReadKey()));
    return out;
}

}  // namespace

TEST(Keyboard, KeysGiveTheBiosCodesTheProgramsCompare) {
    struct Case {
        const char* key;
        std::vector<int> bytes;
    };
    const Case cases[] = {
        {"Enter", {13}},      {"Esc", {27}},         {"Tab", {9}},          {"Space", {32}},
        {"Backspace", {8}},   {"Up", {0, 72}},       {"Down", {0, 80}},     {"Left", {0, 75}},
        {"Right", {0, 77}},   {"PgUp", {0, 73}},     {"PgDn", {0, 81}},     {"a", {'a'}},
        {"H", {'H'}},         {"?", {'?'}},          {"Alt+1", {0, 120}},   {"Alt+7", {0, 126}},
        {"Alt+F1", {0, 104}}, {"Alt+F4", {0, 107}},  {"Alt+d", {0, 32}},    {"F1", {0, 59}},
        {"F10", {0, 68}},     {"Del", {0, 83}},      {"press:75", {0, 75}}, {"9", {'9'}},
    };
    for (const Case& c : cases) {
        test::TestMachine tm;
        std::vector<int> got;
        test::RunAsProgram([&] {
            TypeKey(c.key);
            got = ReadAll();
        });
        EXPECT_EQ(got, c.bytes) << c.key;
    }
}

TEST(Keyboard, PendingScanCodeKeepsKeyPressedTrueAndSurvivesARingFlush) {
    test::TestMachine tm;
    test::RunAsProgram([&] {
        TypeKey("Left");
        TypeKey("x");
        // This read takes Left out of the ring and leaves its 75 pending, so x is the one key
        // still in the ring when it is emptied.
        ASSERT_EQ(ReadKey(), 0);
        // emptying the ring through its words leaves the pending scan code alone
        SetBdaWord(kBdaKbdTail, BdaWord(kBdaKbdHead));
        EXPECT_TRUE(KeyPressed());
        EXPECT_EQ(ReadKey(), 75);
        EXPECT_FALSE(KeyPressed());
    });
}

TEST(Keyboard, RingHoldsFifteenKeysAndDropsTheRest) {
    test::TestMachine tm;
    int count = 0;
    test::RunAsProgram([&] {
        // Nothing is read until all 20 keys are in. Head equal to tail means empty, so a ring of
        // 16 slots can hold 15 keys.
        for (int i = 0; i < 20; ++i) TypeKey("z");
        count = static_cast<int>(ReadAll().size());
    });
    EXPECT_EQ(count, 15);
}

TEST(Keyboard, ProgramsCanAppendThroughTheTailWord) {
    test::TestMachine tm;
    std::vector<int> got;
    test::RunAsProgram([&] {
        Machine& m = Pc();
        uint16_t tail = BdaWord(kBdaKbdTail);
        // A slot is two bytes, the character and then its scan code, here 13 and 28 for Enter. The
        // tail moves by 2 afterwards, which makes the key visible to the reader; no wrap to the
        // ring's start is done here.
        m.bda[tail] = 13;
        m.bda[tail + 1] = 28;
        SetBdaWord(kBdaKbdTail, static_cast<uint16_t>(tail + 2));
        got = ReadAll();
    });
    EXPECT_EQ(got, std::vector<int>{13});
}

TEST(Keyboard, BlockingReadWaitsForAScriptedKey) {
    test::TestMachine tm;
    // 1Ch is the make code of Enter and 9Ch, the same with bit 7 set, its release. The read must
    // return between the two, so it is the make code that ends the wait.
    QueueScanCode(0x1C, TicksToNs(50));
    QueueScanCode(0x9C, TicksToNs(51));
    uint64_t at = 0;
    test::RunAsProgram([&] {
        EXPECT_EQ(ReadKey(), 13);
        at = Pc().now;
    });
    EXPECT_GE(at, TicksToNs(50));
    EXPECT_LT(at, TicksToNs(51));
}

TEST(KeyScript, ParsesAbsoluteAndRelativeTicksAndMouse) {
    KeyScript s;
    std::string error;
    ASSERT_TRUE(ParseKeyScript("# comment\n10 Enter\n+5 A\n\n20 mouse 3 -2 1\n", s, error)) << error;
    ASSERT_EQ(s.scans.size(), 6u);  // Enter make/break, shift + A make, A + shift break
    EXPECT_EQ(s.scans[0].at, TicksToNs(10));
    EXPECT_EQ(s.scans[0].code, 0x1C);
    // The +5 counts from the line before it, so A falls on tick 10 + 5 = 15. Enter takes entries 0
    // and 1, which puts the shift make code 2Ah at entry 2.
    EXPECT_EQ(s.scans[2].at, TicksToNs(15));
    EXPECT_EQ(s.scans[2].code, 0x2A);
    ASSERT_EQ(s.mouse.size(), 1u);
    EXPECT_EQ(s.mouse[0].dy, -2);
    // The same script object and error string are used again; the message must name the line,
    // counted from 1.
    EXPECT_FALSE(ParseKeyScript("5 NoSuchKey\n", s, error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
}
