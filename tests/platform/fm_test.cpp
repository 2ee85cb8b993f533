/*
 * Checks the emulated FM chip from two sides: through the machine's ports, as a music driver
 * reaches it, and through the chip's own port functions with the clock set by hand. In both, an
 * index goes to 388h before its value goes to 389h, and reading 388h gives the status byte. The
 * port tests look at that status, at the stored registers and at the events that arrive in a
 * recording sink. The timer test replays scripted writes and reads at exact microseconds, since a
 * flag has to appear on the very step where its count overflows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/fm.h"
#include "platform/machine.h"
#include "tests/support/test_support.h"

namespace vpc {
namespace {

// Keeps the events in order of arrival and ignores time advances, so an empty list means that no
// register write was forwarded.
struct RecordingSink : AudioSink {
    std::vector<AudioEvent> events;
    void Push(const AudioEvent& e) override { events.push_back(e); }
    void AdvanceTo(uint64_t) override {}
};

// The music unit's register write: index, 6 status reads, value, 35 status reads.
void AdlibWrite(uint8_t reg, uint8_t value) {
    PortOut(0x388, reg);
    // The values read are thrown away; on the real card such reads are the pause the chip needs
    // between an index and its value.
    for (int i = 0; i < 6; ++i) PortIn(0x388);
    PortOut(0x389, value);
    for (int i = 0; i < 35; ++i) PortIn(0x388);
}

// The music unit's chip test through the timer-1 flag.
bool AdlibDetect() {
    // 60h masks both timers and 80h clears their flags, so a present chip first reads 0 in the top
    // three bits. FFh then leaves timer 1 one step from overflow, 21h starts it with timer 2
    // masked, and the 200 reads let it run out, giving C0h. An absent chip reads FFh, whose top
    // bits are E0h, and fails the first comparison.
    AdlibWrite(4, 0x60);
    AdlibWrite(4, 0x80);
    const uint8_t first = PortIn(0x388);
    AdlibWrite(2, 0xFF);
    AdlibWrite(4, 0x21);
    for (int i = 0; i < 200; ++i) PortIn(0x388);
    const uint8_t second = PortIn(0x388);
    AdlibWrite(4, 0x60);
    AdlibWrite(4, 0x80);
    return (first & 0xE0) == 0x00 && (second & 0xE0) == 0xC0;
}

TEST(FmChip, DetectionThroughPortsFindsExactlyAPresentChip) {
    for (bool present : {true, false}) {
        test::TestMachine t;
        t.m.fm.present = present;
        EXPECT_EQ(AdlibDetect(), present) << "present=" << present;
        // a second test (every chip reset repeats it) gives the same answer
        EXPECT_EQ(AdlibDetect(), present) << "present=" << present;
    }
}

TEST(FmChip, AbsentChipReadsOpenBusAndDropsWrites) {
    test::TestMachine t;
    RecordingSink sink;
    t.m.audio = &sink;
    t.m.fm.present = false;
    AdlibWrite(0xB0, 0x20);
    EXPECT_EQ(PortIn(0x388), 0xFF);
    EXPECT_EQ(PortIn(0x389), 0xFF);
    EXPECT_TRUE(sink.events.empty());
    // The sink is destroyed before the machine, as it was declared later, so the pointer is
    // cleared first.
    t.m.audio = nullptr;
}

// A script of timer register writes and status reads at given machine times.
struct TimerStep {
    uint64_t atUs;
    int reg;       // -1: read the status
    uint8_t value; // the value written, or the status expected
};

struct TimerCase {
    const char* name;
    std::vector<TimerStep> steps;
};

TEST(FmChip, TimersFlagsAndMasks) {
    // An overflow comes after 256 minus the preset steps, 80 us each for timer 1 and 320 us for
    // timer 2. Preset F0h gives 16 steps, so flags fall due at 1280 and 2560 us; a reset at 1300
    // leaves the second one due. The expected low bits are 06h throughout.
    const std::vector<TimerCase> cases = {
        {"timer 1 overflows after one 80 us step from FFh",
         {{0, 2, 0xFF}, {0, 4, 0x21}, {79, -1, 0x06}, {80, -1, 0xC6}, {500, -1, 0xC6}}},
        {"timer 2 counts 320 us steps from its own preset",
         {{0, 3, 0xFE}, {0, 4, 0x42}, {639, -1, 0x06}, {640, -1, 0xA6}}},
        {"preset 00h counts 256 steps",
         {{0, 2, 0x00}, {0, 4, 0x01}, {20479, -1, 0x06}, {20480, -1, 0xC6}}},
        {"a masked timer sets no flag",
         {{0, 2, 0xFF}, {0, 4, 0x41}, {1000, -1, 0x06}}},
        {"masking clears a set flag",
         {{0, 2, 0xFF}, {0, 4, 0x01}, {100, -1, 0xC6}, {100, 4, 0x41}, {101, -1, 0x06}}},
        {"a reset flag comes back at the next overflow of the running count",
         {{0, 2, 0xF0}, {0, 4, 0x01}, {1300, -1, 0xC6}, {1300, 4, 0x80}, {1301, -1, 0x06},
          {2559, -1, 0x06}, {2560, -1, 0xC6}}},
        {"the reset write ignores its other bits",
         {{0, 2, 0xFF}, {0, 4, 0x81}, {1000, -1, 0x06}}},
        {"a stopped timer sets no flag",
         {{0, 2, 0xFF}, {0, 4, 0x01}, {50, 4, 0x00}, {1000, -1, 0x06}}},
        {"starting a running timer again keeps its count",
         {{0, 2, 0xFC}, {0, 4, 0x01}, {200, 4, 0x01}, {319, -1, 0x06}, {320, -1, 0xC6}}},
        {"both timers flag",
         {{0, 2, 0xFF}, {0, 3, 0xFF}, {0, 4, 0x03}, {100, -1, 0xC6}, {320, -1, 0xE6}}},
    };
    for (const TimerCase& c : cases) {
        // A new machine for each case keeps timers and flags from leaking into the next; steps
        // must be listed in time order, as they set the clock directly.
        Machine m;
        uint64_t base = 5'000'000;
        for (const TimerStep& s : c.steps) {
            m.now = base + s.atUs * 1000;
            if (s.reg < 0) {
                EXPECT_EQ(FmPortIn(m, 0x388), s.value) << c.name << " at " << s.atUs << " us";
            } else {
                FmPortOut(m, 0x388, static_cast<uint8_t>(s.reg));
                FmPortOut(m, 0x389, s.value);
            }
        }
    }
}

TEST(FmChip, OnlyRegistersOfAnOpl2AreForwarded) {
    const std::vector<uint8_t> existing = {0x01, 0x02, 0x04, 0x08, 0x20, 0x25, 0x28, 0x35, 0x40,
                                           0x55, 0x60, 0x75, 0x80, 0x95, 0xA0, 0xA8, 0xB0, 0xB8,
                                           0xBD, 0xC0, 0xC8, 0xE0, 0xED, 0xF5};
    const std::vector<uint8_t> missing = {0x00, 0x05, 0x07, 0x09, 0x1F, 0x26, 0x27, 0x36,
                                          0x3F, 0x46, 0x5E, 0x7E, 0x9F, 0xA9, 0xAA, 0xAF,
                                          0xB9, 0xBA, 0xBE, 0xC9, 0xDF, 0xE6, 0xF6, 0xFF};
    test::TestMachine t;
    RecordingSink sink;
    t.m.audio = &sink;
    // These go first, while the sink is still empty, so a single forwarded write to a missing
    // register is enough to fail the check.
    for (uint8_t reg : missing) AdlibWrite(reg, 0x5A);
    EXPECT_TRUE(sink.events.empty());
    for (uint8_t reg : existing) {
        PortOut(0x388, reg);
        // Taken between the two port writes, because the event must carry the time at which the
        // value is written, not the time of the index.
        const uint64_t writtenAt = t.m.now;
        // The inverted index differs from the index in every bit, so mixing up the two in the
        // event or in the register store cannot pass.
        PortOut(0x389, static_cast<uint8_t>(reg ^ 0xFF));
        ASSERT_FALSE(sink.events.empty());
        const AudioEvent& e = sink.events.back();
        EXPECT_EQ(e.type, AudioEvent::Type::OplWrite);
        EXPECT_EQ(e.reg, reg);
        EXPECT_EQ(e.value, reg ^ 0xFF);
        EXPECT_EQ(e.at, writtenAt);
        EXPECT_EQ(t.m.fm.regs[reg], reg ^ 0xFF);
    }
    EXPECT_EQ(sink.events.size(), existing.size());
    t.m.audio = nullptr;

    // 5 control registers, BDh, 5 x 18 operator registers, 3 x 9 channel registers
    int count = 0;
    // The scan goes on past FFh to 1FFh, so a register accepted in that upper half would push the
    // count above the expected 123.
    for (unsigned r = 0; r < 0x200; ++r) count += OplRegisterExists(static_cast<uint16_t>(r));
    EXPECT_EQ(count, 6 + 5 * 18 + 3 * 9);
}

}  // namespace
}  // namespace vpc
