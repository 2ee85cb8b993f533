// The int 33h mouse driver: reset, event conditions and the handler call, the mickey ratio,
// clamping, and the handler's lifecycle.
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine.h"
#include "platform/mouse.h"
#include "tests/support/test_support.h"

namespace vpc {
namespace {

// Drives the mouse from both sides: Mouse() issues int 33h calls, while Move and Buttons hand host
// events straight to MouseDeliver. SetUp resets the driver and builds a vector that logs the
// registers and interrupt flag of each handler call. A test installs that vector with
// MouseSetHandler, delivers events and compares the log in calls with what it expects. Resetting
// the driver does not empty the log, so loops that check it per case clear it themselves. The last
// test queues its input instead and lets Yield deliver it.
struct Call {
    uint16_t ax, bx, cx, dx;
    bool interruptsEnabled;
};

class MouseTest : public ::testing::Test {
public:
    void SetUp() override {
        ResetDriver();
        handler = MakeVector([this](Regs& r) {
            calls.push_back({r.ax, r.bx, r.cx, r.dx, Pc().interruptsEnabled});
        });
    }

    Regs Mouse(uint16_t ax, uint16_t cx = 0, uint16_t dx = 0) {
        Regs r;
        r.ax = ax;
        r.cx = cx;
        r.dx = dx;
        Intr(0x33, r);
        return r;
    }
    Regs ResetDriver() { return Mouse(0x00); }
    // Ratios are mickeys per 8 pixels, across in cx and down in dx, so 32 means 4 mickeys a pixel.
    void SetRatio(uint16_t h, uint16_t v) { Mouse(0x0F, h, v); }
    int X() { return Mouse(0x03).cx; }
    int Y() { return Mouse(0x03).dx; }
    void Move(int dx, int dy = 0) { MouseDeliver(m, MouseEvent{m.now, dx, dy, buttons}); }
    // The new state is stored before Move sends it, so one event carries both button change and
    // motion. Later Move calls keep reporting the button as held.
    void Buttons(uint8_t b, int dx = 0) {
        buttons = b;
        Move(dx);
    }

    test::TestMachine pc;
    // Refers into pc, so pc has to be declared, and thus constructed, first.
    Machine& m = pc.m;
    Vector handler;
    std::vector<Call> calls;
    uint8_t buttons = 0;
};

TEST_F(MouseTest, ResetAnswersAndCentresTheMouse) {
    // Moves ratio and position off their defaults first, so that the checks below can only pass if
    // the reset restores both.
    SetRatio(32, 32);
    Move(400, 400);
    const Regs r = ResetDriver();
    EXPECT_EQ(r.ax, 0xFFFF);
    EXPECT_EQ(r.bx, 2);
    EXPECT_EQ(X(), 320);
    EXPECT_EQ(Y(), 100);
    Move(8, 16);  // default ratio: 8 mickeys per 8 pixels across, 16 down
    EXPECT_EQ(X(), 328);
    EXPECT_EQ(Y(), 108);

    m.mouse.present = false;
    EXPECT_EQ(ResetDriver().ax, 0);
}

TEST_F(MouseTest, ButtonsGiveTheirConditionBits) {
    struct Step {
        uint8_t buttons;
        int dx;
    };
    struct Case {
        const char* what;
        uint16_t mask;
        std::vector<Step> steps;
        // The mask decides only whether a call is made; ax then reports everything that happened,
        // even conditions outside the mask.
        std::vector<uint16_t> ax;  // the conditions of each call
    };
    const Case cases[] = {
        {"left click, mask 21", 21, {{1, 0}, {0, 0}}, {kMouseLeftReleased}},
        {"right click, mask 21", 21, {{2, 0}, {0, 0}}, {kMouseRightReleased}},
        {"both buttons, every bit",
         0x1F,
         {{1, 0}, {0, 0}, {2, 0}, {0, 0}, {3, 0}, {0, 0}},
         {kMouseLeftPressed, kMouseLeftReleased, kMouseRightPressed, kMouseRightReleased,
          kMouseLeftPressed | kMouseRightPressed, kMouseLeftReleased | kMouseRightReleased}},
        {"press while moving reports both", kMouseLeftPressed, {{1, 8}},
         {kMouseMoved | kMouseLeftPressed}},
        {"release while moving, mask 21", 21, {{1, 0}, {0, 8}},
         {kMouseMoved | kMouseLeftReleased}},
        {"mask 0 calls nothing", 0, {{1, 8}, {0, 8}, {2, 0}, {0, 0}}, {}},
        {"a held button is no event", 0x1F, {{1, 0}, {1, 0}}, {kMouseLeftPressed}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ResetDriver();
        buttons = 0;
        // Tells the driver that the buttons are up while no handler is installed. One row ends
        // with the left button down and the next begins by pressing it, which must count as a
        // change.
        Move(0);
        calls.clear();
        MouseSetHandler(k.mask, handler);
        for (const Step& s : k.steps) Buttons(s.buttons, s.dx);
        std::vector<uint16_t> ax;
        for (const Call& call : calls) ax.push_back(call.ax);
        EXPECT_EQ(ax, k.ax);
        if (!calls.empty()) {
            EXPECT_EQ(calls.back().bx, k.steps.back().buttons);
            EXPECT_EQ(calls.back().cx, X());
            EXPECT_EQ(calls.back().dx, 100);
        }
    }
}

TEST_F(MouseTest, MotionReportsEachNewPosition) {
    SetRatio(32, 32);  // 4 mickeys a pixel
    MouseSetHandler(kMouseMoved, handler);
    struct Step {
        int dx, dy;
        // Where no call is expected, x and y are not read and stay 0.
        bool call;
        uint16_t x, y;
    };
    // The 3 mickeys of the second step are kept, and the 1 of the third completes a pixel: 321
    // becomes 322.
    const Step steps[] = {
        {4, 0, true, 321, 100}, {3, 0, false, 0, 0}, {1, 0, true, 322, 100},
        {-8, 0, true, 320, 100}, {0, 4, true, 320, 101}, {-1, -1, false, 0, 0},
    };
    for (const Step& s : steps) {
        calls.clear();
        Move(s.dx, s.dy);
        ASSERT_EQ(calls.size(), s.call ? 1u : 0u) << s.dx << "," << s.dy;
        if (s.call) {
            EXPECT_EQ(calls[0].ax, kMouseMoved);
            EXPECT_EQ(calls[0].cx, s.x);
            EXPECT_EQ(calls[0].dx, s.y);
        }
    }
}

TEST_F(MouseTest, RatioSetsThePixelStep) {
    struct Case {
        uint16_t ratio;
        int mickeys;
        int pixels;
    };
    // Pixels are mickeys * 8 / ratio with the fraction dropped towards zero: 10 * 8 / 32 gives 2,
    // and -10 gives -2.
    const Case cases[] = {
        {8, 10, 10},       {16, 10, 5},  {32, 10, 2}, {32, -10, -2},
        {0, 1, 8},         {1, 10, 80},  // 0 counts as 1
        {0x8008, 10, 10},  // only 15 bits count
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ratio);
        ResetDriver();
        SetRatio(k.ratio, k.ratio);
        Move(k.mickeys, k.mickeys);
        EXPECT_EQ(X(), 320 + k.pixels);
        EXPECT_EQ(Y(), 100 + k.pixels);
    }
    // Motion smaller than a pixel adds up.
    ResetDriver();
    SetRatio(32, 32);
    for (int i = 0; i < 10; ++i) Move(1);
    EXPECT_EQ(X(), 322);
}

TEST_F(MouseTest, PositionStaysOnTheVirtualScreen) {
    Move(-100000, -100000);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(Y(), 0);
    Move(1, 2);  // the motion spent at the edge is not owed back
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(Y(), 1);
    Move(100000, 100000);
    EXPECT_EQ(X(), 639);
    EXPECT_EQ(Y(), 199);
    MouseSetHandler(kMouseMoved, handler);
    Move(5, 5);  // pushing against the edge moves nothing
    EXPECT_TRUE(calls.empty());
}

TEST_F(MouseTest, HandlerRunsWithInterruptsHeldBackUntilRemoved) {
    MouseSetHandler(kMouseMoved, handler);
    EXPECT_FALSE(m.mouse.handlerArg);
    Move(8);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].interruptsEnabled);
    EXPECT_TRUE(m.interruptsEnabled);

    struct Removal {
        const char* what;
        // A plain function pointer cannot capture the fixture, so it is passed in.
        void (*remove)(MouseTest&);
    };
    const Removal removals[] = {
        {"mask 0", [](MouseTest& t) { MouseSetHandler(0, t.handler); }},
        {"driver reset", [](MouseTest& t) { t.ResetDriver(); }},
        {"backstop", [](MouseTest& t) { MouseResetDriver(t.m); }},
    };
    for (const Removal& r : removals) {
        SCOPED_TRACE(r.what);
        // The previous removal took the handler away, so each round installs it again.
        MouseSetHandler(kMouseMoved, handler);
        r.remove(*this);
        calls.clear();
        Move(8);
        Buttons(1);
        Buttons(0);
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(MouseTest, QueuedHostInputReachesTheHandlerAtAYieldPoint) {
    MouseSetHandler(kMouseMoved | kMouseLeftReleased, handler);
    // Queueing only stores the event. Both events arrive in the single Yield below, in order and
    // as separate calls.
    QueueMouse(8, 0, 1, m.now);
    QueueMouse(0, 0, 0, m.now);
    EXPECT_TRUE(calls.empty());
    Yield(kPollCostNs, YieldKind::Poll);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].ax, kMouseMoved | kMouseLeftPressed);  // told all that happened
    EXPECT_EQ(calls[0].cx, 328);
    EXPECT_EQ(calls[1].ax, kMouseLeftReleased);
}

}  // namespace
}  // namespace vpc
