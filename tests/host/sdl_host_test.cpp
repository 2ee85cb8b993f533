// The window host without a display: SDL's dummy video driver, events pushed into SDL's queue
// as the window system would deliver them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "host/sdl_host.h"
#include "host/sdl_keys.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/rtl.h"
#include "tests/support/test_support.h"

using namespace vpc;

namespace {

// Each int is cut to its low eight bits. An empty list gives an empty vector, which the Print
// Screen case below uses for a key that sends nothing.
std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
    std::vector<uint8_t> out;
    for (int b : v) out.push_back(static_cast<uint8_t>(b));
    return out;
}

// Sets environment variables for SDL and restores them afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv runs, because setenv may invalidate the pointer
        // getenv returned. The comma puts both assignments under the if.
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // hadOld_ tells a variable that was set but empty from one that was not set at all; the
        // first is put back empty, the second is removed.
        if (hadOld_) setenv(name_.c_str(), old_.c_str(), 1);
        else unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool hadOld_ = false;
};

// A window host on the dummy driver at scale 2 (640 x 480), attached to a fresh machine.
class SdlHostTest : public ::testing::Test {
protected:
    // The members are built before this runs, so SDL already finds the dummy drivers named in the
    // environment when the host is made. If no host comes back, the assertion ends the set-up and
    // the test body is skipped.
    void SetUp() override {
        host_ = MakeSdlHost(SdlHostOptions{2, false, true, "TEST"});
        ASSERT_NE(host_, nullptr);
        // A borrowed pointer for asking about full screen and presents; host_ keeps the ownership.
        // The cast is unchecked and relies on MakeSdlHost having built an SdlHost.
        sdl_ = static_cast<SdlHost*>(host_.get());
        // SDL's event queue belongs to the whole process. Events left by opening the window or by
        // an earlier test would otherwise mix with the ones pushed here.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        tm_.m.host = host_.get();
    }
    // host_ is declared after tm_ and so destroyed before it; without this the machine would keep
    // a pointer to a dead host.
    void TearDown() override { tm_.m.host = nullptr; }

    // SDL copies the event into its queue, so a local one may be passed. A result of 1 means it
    // was queued; a filtered event gives 0 and an error a negative number.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    // A pushed event does not pass through SDL's own keyboard state, so a held modifier has to be
    // written into mod by hand. Pushing Alt down earlier does not set it for a later Enter.
    static void Key(bool down, SDL_Scancode sc, bool repeat = false, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = sc;
        e.key.keysym.mod = mod;
        Push(e);
    }
    // Copies the codes without taking them off the machine's queue.
    std::vector<uint8_t> QueuedCodes() const {
        return std::vector<uint8_t>(tm_.m.kbc.codes.begin(), tm_.m.kbc.codes.end());
    }

    // The two variables stand first among the members, so they are set before anything touches SDL
    // and restored only after the host is gone.
    ScopedEnv video_{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
    test::TestMachine tm_;
    std::unique_ptr<Host> host_;
    SdlHost* sdl_ = nullptr;
};

}  // namespace

TEST(SdlKeys, PhysicalKeysGiveSetOneMakeAndBreakCodes) {
    struct Case {
        SDL_Scancode sc;
        std::vector<uint8_t> make, brk;
    };
    // A break code is the make code with 0x80 added, and extended keys put 0xE0 before both: A
    // gives 1E and 9E, Up gives E0 48 and E0 C8. Only that prefix tells Up from keypad 8, which is
    // plain 48.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, Bytes({0x01}), Bytes({0x81})},
        {SDL_SCANCODE_1, Bytes({0x02}), Bytes({0x82})},
        {SDL_SCANCODE_9, Bytes({0x0A}), Bytes({0x8A})},
        {SDL_SCANCODE_0, Bytes({0x0B}), Bytes({0x8B})},
        {SDL_SCANCODE_BACKSPACE, Bytes({0x0E}), Bytes({0x8E})},
        {SDL_SCANCODE_TAB, Bytes({0x0F}), Bytes({0x8F})},
        {SDL_SCANCODE_A, Bytes({0x1E}), Bytes({0x9E})},
        {SDL_SCANCODE_S, Bytes({0x1F}), Bytes({0x9F})},
        {SDL_SCANCODE_H, Bytes({0x23}), Bytes({0xA3})},
        {SDL_SCANCODE_M, Bytes({0x32}), Bytes({0xB2})},
        {SDL_SCANCODE_Z, Bytes({0x2C}), Bytes({0xAC})},
        {SDL_SCANCODE_RETURN, Bytes({0x1C}), Bytes({0x9C})},
        {SDL_SCANCODE_SPACE, Bytes({0x39}), Bytes({0xB9})},
        {SDL_SCANCODE_LSHIFT, Bytes({0x2A}), Bytes({0xAA})},
        {SDL_SCANCODE_RSHIFT, Bytes({0x36}), Bytes({0xB6})},
        {SDL_SCANCODE_LCTRL, Bytes({0x1D}), Bytes({0x9D})},
        {SDL_SCANCODE_LALT, Bytes({0x38}), Bytes({0xB8})},
        {SDL_SCANCODE_F1, Bytes({0x3B}), Bytes({0xBB})},
        {SDL_SCANCODE_F10, Bytes({0x44}), Bytes({0xC4})},
        {SDL_SCANCODE_F11, Bytes({0x57}), Bytes({0xD7})},
        {SDL_SCANCODE_KP_8, Bytes({0x48}), Bytes({0xC8})},
        {SDL_SCANCODE_KP_5, Bytes({0x4C}), Bytes({0xCC})},
        {SDL_SCANCODE_KP_0, Bytes({0x52}), Bytes({0xD2})},
        {SDL_SCANCODE_UP, Bytes({0xE0, 0x48}), Bytes({0xE0, 0xC8})},
        {SDL_SCANCODE_LEFT, Bytes({0xE0, 0x4B}), Bytes({0xE0, 0xCB})},
        {SDL_SCANCODE_RIGHT, Bytes({0xE0, 0x4D}), Bytes({0xE0, 0xCD})},
        {SDL_SCANCODE_DOWN, Bytes({0xE0, 0x50}), Bytes({0xE0, 0xD0})},
        {SDL_SCANCODE_INSERT, Bytes({0xE0, 0x52}), Bytes({0xE0, 0xD2})},
        {SDL_SCANCODE_DELETE, Bytes({0xE0, 0x53}), Bytes({0xE0, 0xD3})},
        {SDL_SCANCODE_HOME, Bytes({0xE0, 0x47}), Bytes({0xE0, 0xC7})},
        {SDL_SCANCODE_END, Bytes({0xE0, 0x4F}), Bytes({0xE0, 0xCF})},
        {SDL_SCANCODE_PAGEUP, Bytes({0xE0, 0x49}), Bytes({0xE0, 0xC9})},
        {SDL_SCANCODE_PAGEDOWN, Bytes({0xE0, 0x51}), Bytes({0xE0, 0xD1})},
        {SDL_SCANCODE_KP_ENTER, Bytes({0xE0, 0x1C}), Bytes({0xE0, 0x9C})},
        {SDL_SCANCODE_RCTRL, Bytes({0xE0, 0x1D}), Bytes({0xE0, 0x9D})},
        {SDL_SCANCODE_RALT, Bytes({0xE0, 0x38}), Bytes({0xE0, 0xB8})},
        {SDL_SCANCODE_KP_DIVIDE, Bytes({0xE0, 0x35}), Bytes({0xE0, 0xB5})},
        {SDL_SCANCODE_PRINTSCREEN, Bytes({}), Bytes({})},
    };
    for (const Case& c : cases) {
        // A fresh keyboard for each case keeps the held and repeating keys of one case out of the
        // next. The key must go down first, since a release of a key that is not held sends
        // nothing.
        HostKeyboard kb;
        std::vector<uint8_t> make, brk;
        HostKeyDown(kb, c.sc, false, make);
        HostKeyUp(kb, c.sc, brk);
        EXPECT_EQ(make, c.make) << SDL_GetScancodeName(c.sc);
        EXPECT_EQ(brk, c.brk) << SDL_GetScancodeName(c.sc);
    }
}

TEST(SdlKeys, OnlyTheLastPressedKeyRepeatsAndOnlyWithItsMakeCode) {
    HostKeyboard kb;
    std::vector<uint8_t> out;
    HostKeyDown(kb, SDL_SCANCODE_A, false, out);
    HostKeyDown(kb, SDL_SCANCODE_A, true, out);
    HostKeyDown(kb, SDL_SCANCODE_A, false, out);  // a second press of a held key is a repeat
    HostKeyDown(kb, SDL_SCANCODE_UP, false, out);
    HostKeyDown(kb, SDL_SCANCODE_A, true, out);   // no longer the key that repeats
    HostKeyDown(kb, SDL_SCANCODE_UP, true, out);
    HostKeyUp(kb, SDL_SCANCODE_UP, out);
    HostKeyDown(kb, SDL_SCANCODE_A, true, out);   // nothing repeats after the last key is up
    HostKeyUp(kb, SDL_SCANCODE_A, out);
    HostKeyUp(kb, SDL_SCANCODE_A, out);           // not down any more: nothing
    HostKeyUp(kb, SDL_SCANCODE_B, out);           // never seen going down: nothing
    HostKeyDown(kb, SDL_SCANCODE_B, true, out);   // a repeat of a key never pressed: nothing
    // The three 1E are A's press, its repeat and its second press. Up then adds its make code
    // twice and its break code once, and 9E is the release of A. The other five calls add nothing.
    EXPECT_EQ(out, Bytes({0x1E, 0x1E, 0x1E, 0xE0, 0x48, 0xE0, 0x48, 0xE0, 0xC8, 0x9E}));

    // Both A and Up have been released by now, so the same keyboard can go on and only Left Shift
    // and Right are held when everything is released.
    out.clear();
    HostKeyDown(kb, SDL_SCANCODE_LSHIFT, false, out);
    HostKeyDown(kb, SDL_SCANCODE_RIGHT, false, out);
    HostReleaseAll(kb, out);
    // Releasing everything also ends the repeat: this late repeat of Right must not add a make
    // code after its break code.
    HostKeyDown(kb, SDL_SCANCODE_RIGHT, true, out);
    EXPECT_EQ(out, Bytes({0x2A, 0xE0, 0x4D, 0xE0, 0xCD, 0xAA}));  // shift states go up last
}

TEST(SdlHostLayout, PictureIsFourThreeLetterboxedOrAWholeMultiple) {
    struct Case {
        int w, h;
        bool integer;
        PictureRect want;
    };
    // At 1000 x 600 the height is the limit: 600 * 4 / 3 = 800 wide, with 100 left on each side.
    // With whole multiples of 320 x 240 the factor is 2, giving 640 x 480 at 180, 60. Odd margins
    // round down, as 375 / 2 = 187 for 700 x 900. The 300 x 200 window is too small for even one
    // multiple, so it gets the plain fit, 266 x 200, despite the integer flag.
    const Case cases[] = {
        {640, 480, true, {0, 0, 640, 480}},       {640, 480, false, {0, 0, 640, 480}},
        {1280, 1024, true, {0, 32, 1280, 960}},   {1280, 1024, false, {0, 32, 1280, 960}},
        {1000, 600, false, {100, 0, 800, 600}},   {1000, 600, true, {180, 60, 640, 480}},
        {1920, 1080, false, {240, 0, 1440, 1080}}, {1920, 1080, true, {320, 60, 1280, 960}},
        {700, 900, false, {0, 187, 700, 525}},    {700, 900, true, {30, 210, 640, 480}},
        {300, 200, true, {17, 0, 266, 200}},
    };
    for (const Case& c : cases) {
        const PictureRect r = FitPicture(c.w, c.h, c.integer);
        // Compared as vectors, a mismatch prints all four numbers at once.
        EXPECT_EQ(std::vector<int>({r.x, r.y, r.w, r.h}), std::vector<int>({c.want.x, c.want.y, c.want.w, c.want.h}))
            << c.w << "x" << c.h << (c.integer ? " integer" : "");
    }
}

TEST_F(SdlHostTest, KeysQueueScanCodesAndAltEnterStaysWithTheWindow) {
    Key(true, SDL_SCANCODE_LALT);
    Key(true, SDL_SCANCODE_RETURN, false, KMOD_LALT);
    // The repeat must be swallowed without switching again: a second switch would leave the window
    // out of full screen and fail the check below.
    Key(true, SDL_SCANCODE_RETURN, true, KMOD_LALT);
    Key(false, SDL_SCANCODE_RETURN, false, KMOD_LALT);
    // Only Enter is held back while Alt is down. Alt+1 must still reach the program, as 02 and 82
    // between Alt's own 38 and B8.
    Key(true, SDL_SCANCODE_1, false, KMOD_LALT);
    Key(false, SDL_SCANCODE_1, false, KMOD_LALT);
    Key(false, SDL_SCANCODE_LALT);
    // Without Alt, keypad Enter is an ordinary key: E0 1C for the press, the same for the repeat,
    // then E0 9C.
    Key(true, SDL_SCANCODE_KP_ENTER);
    Key(true, SDL_SCANCODE_KP_ENTER, true);
    Key(false, SDL_SCANCODE_KP_ENTER);
    host_->Pump(tm_.m);
    EXPECT_EQ(QueuedCodes(), Bytes({0x38, 0x02, 0x82, 0xB8, 0xE0, 0x1C, 0xE0, 0x1C, 0xE0, 0x9C}));
    // Codes are stamped with the machine's current time, so the program can read them without
    // further delay.
    for (uint64_t at : tm_.m.kbc.times) EXPECT_EQ(at, tm_.m.now);
    EXPECT_TRUE(sdl_->Fullscreen());

    // The right Alt and the keypad's Enter work the switch too, and a second use goes back to the
    // window.
    Key(true, SDL_SCANCODE_RALT);
    Key(true, SDL_SCANCODE_KP_ENTER, false, KMOD_RALT);
    Key(false, SDL_SCANCODE_KP_ENTER, false, KMOD_RALT);
    host_->Pump(tm_.m);
    EXPECT_FALSE(sdl_->Fullscreen());
}

// A change drawn after a key is presented as soon as the machine waits again; a change without
// input waits for the next refresh, and a refresh that would show nothing new is no reason to
// wake.
TEST_F(SdlHostTest, AnAnswerToAKeyIsShownWhenTheProgramWaitsAgain) {
    Machine& m = tm_.m;
    m.mode = VideoMode::Vga256;
    // The palette holds three bytes a colour, so colour 15 starts at byte 45. At 63, full
    // brightness, it differs from the background, and a pixel set to 15 really changes the
    // picture.
    m.dac[3 * 15] = m.dac[3 * 15 + 1] = m.dac[3 * 15 + 2] = 63;
    // a refresh within half a refresh of the last present is skipped
    const auto aRefreshLater = [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); };
    aRefreshLater();
    // This first refresh brings the window level with video memory, and the presents counted from
    // here on belong to the changes made below.
    host_->OnFrame(m);
    EXPECT_FALSE(host_->RefreshWouldShowChange(m));
    const uint64_t shown = sdl_->Presents();

    m.vga[0] = 15;  // drawn by the program on its own
    EXPECT_TRUE(host_->RefreshWouldShowChange(m));
    // The deadline is the present moment, so these calls try out presenting and not the length of
    // a sleep.
    host_->SleepUntil(m, m.now);
    EXPECT_EQ(sdl_->Presents(), shown) << "shown before the refresh without any input";
    aRefreshLater();
    host_->OnFrame(m);
    EXPECT_EQ(sdl_->Presents(), shown + 1);

    Key(true, SDL_SCANCODE_DOWN);
    host_->Pump(m);
    // The key alone is no reason to present, but a wait without a change must not use up the key's
    // claim either: the next wait, after the pixel is drawn, still presents at once.
    host_->SleepUntil(m, m.now);
    EXPECT_EQ(sdl_->Presents(), shown + 1) << "nothing drawn yet: nothing to show";
    m.vga[1] = 15;  // the program's answer to the key
    host_->SleepUntil(m, m.now);
    EXPECT_EQ(sdl_->Presents(), shown + 2);
    EXPECT_FALSE(host_->RefreshWouldShowChange(m));
    m.vga[2] = 15;  // later drawing goes with the refreshes again
    // The answer has been shown and the key's claim is spent, so this pixel stays pending and the
    // count does not move.
    host_->SleepUntil(m, m.now);
    EXPECT_EQ(sdl_->Presents(), shown + 2);
}

TEST_F(SdlHostTest, LosingTheFocusReleasesHeldKeys) {
    Key(true, SDL_SCANCODE_LSHIFT);
    Key(true, SDL_SCANCODE_UP);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(e);
    Key(false, SDL_SCANCODE_UP);  // already released: nothing more
    // The releases come from the focus event itself, Up before Shift, because a window without
    // focus would not see the keys go up and the program would take them as still held.
    host_->Pump(tm_.m);
    EXPECT_EQ(QueuedCodes(), Bytes({0x2A, 0xE0, 0x48, 0xE0, 0xC8, 0xAA}));
}

TEST_F(SdlHostTest, MouseMotionFollowsThePictureAndButtonsAreReported) {
    auto motion = [](int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        Push(e);
    };
    auto button = [](bool down, Uint8 which) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = which;
        Push(e);
    };
    // 640 x 480 window: 640 mickeys across, 400 down over the whole picture
    motion(10, 6);
    motion(0, 1);   // 400/480 of a mickey: kept
    motion(-3, 5);  // with the rest: 5 mickeys
    button(true, SDL_BUTTON_LEFT);
    button(true, SDL_BUTTON_RIGHT);
    // The middle button has no bit in the mouse state, so neither an event nor a change of buttons
    // comes from it.
    button(true, SDL_BUTTON_MIDDLE);
    button(false, SDL_BUTTON_LEFT);
    motion(1, 0);
    host_->Pump(tm_.m);
    struct Want {
        int dx, dy, buttons;
    };
    // Down, 6 pixels give 6 * 400 / 480 = 5 mickeys. The next single pixel gives 0.83, which makes
    // no event but is kept, and with the 4.17 of the following 5 pixels it comes to 5; dropping
    // the rest each time would give 4. In buttons, left is 1 and right is 2.
    const std::vector<Want> want = {{10, 5, 0}, {-3, 5, 0}, {0, 0, 1}, {0, 0, 3}, {0, 0, 2}, {1, 0, 2}};
    // The loop indexes the queue by the length of want, so a different size has to end the test
    // here.
    ASSERT_EQ(tm_.m.mouse.queue.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const MouseEvent& e = tm_.m.mouse.queue[i];
        EXPECT_EQ(e.dx, want[i].dx) << i;
        EXPECT_EQ(e.dy, want[i].dy) << i;
        EXPECT_EQ(e.buttons, want[i].buttons) << i;
    }
}

TEST_F(SdlHostTest, ClosingTheWindowEndsTheRunningProgram) {
    // The test never calls Pump itself, so the wait inside ReadKey has to fetch the quit event
    // from SDL.
    tm_.m.realtime = true;
    int code = test::RunAsProgram([&] {
        SDL_Event e{};
        e.type = SDL_QUIT;
        Push(e);
        ReadKey();  // waits for a key that never comes: only the stop ends it
        ADD_FAILURE() << "the program went on after the window closed";
    });
    EXPECT_TRUE(host_->QuitRequested());
    EXPECT_EQ(code, 0);
}

TEST_F(SdlHostTest, MachineTimeFollowsTheHostClockAndKeysWakeAWait) {
    using Clock = std::chrono::steady_clock;
    tm_.m.realtime = true;
    std::vector<int> got;
    uint64_t elapsedNs = 0, hostNs = 0;
    test::RunAsProgram([&] {
        const uint64_t start = Pc().now;
        const auto t0 = Clock::now();
        // The same delay is measured on both clocks, to show that machine time neither races ahead
        // of real time nor stands still.
        Delay(100);
        hostNs = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count());
        elapsedNs = Pc().now - start;
        // a key read waits for input; an arrow pushed now must wake it at once
        Key(true, SDL_SCANCODE_DOWN);
        Key(false, SDL_SCANCODE_DOWN);
        const auto t1 = Clock::now();
        got.push_back(static_cast<uint8_t>(ReadKey()));
        got.push_back(static_cast<uint8_t>(ReadKey()));
        EXPECT_LT(Clock::now() - t1, std::chrono::milliseconds(50));
    });
    // The host clock gets 5 ms of slack below the 100 ms, while machine time must cover the delay
    // in full. The upper bounds are wide to allow for a busy computer.
    EXPECT_GE(hostNs, 95'000'000u);
    EXPECT_LT(hostNs, 200'000'000u);
    EXPECT_GE(elapsedNs, 100'000'000u);
    EXPECT_LT(elapsedNs, 200'000'000u);
    // An extended key is read in two steps, first 0 and then its scan code: Down is 0x50, which is
    // 80.
    EXPECT_EQ(got, std::vector<int>({0, 80}));
}
