/*
 * Carries a run from the command line to the halt: ProgramEntry stores the form and the hooks,
 * then either plays one contest or stays in the free-play menu, and both ways end in
 * ShutDownAndHalt. The parts work together through Frame(), Resources() and Hooks(), which the
 * interrupt handlers' helpers read too. ScreenBuffer and MenuSaveBuffer must hold a whole screen's
 * bytes before the menu runs, so they have to be ready when startUp returns.
 */
#include "games/shooting/frame/shooting_program.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/bgi.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "platform/read_file.h"
#include "platform/rtl.h"
#include "platform/screen.h"
#include "runtime/blit.h"
#include "runtime/game_traits.h"
#include "runtime/glyph.h"
#include "runtime/key_codes.h"
#include "runtime/menu_highlight.h"
#include "runtime/quit_dialog.h"
#include "runtime/top_ten.h"
#include "sound/music_unit.h"
#include "sound/recorder.h"
#include "sound/voice.h"

namespace shootingframe {

namespace {

constexpr uint8_t kTimerVector = 0x08;
constexpr uint8_t kKeyboardVector = 0x09;
constexpr std::array<uint32_t, kSongs> kSongBytes = {5467, 26848, 21911, 14836};

struct ProgramHooks {
    GameHooks hooks{};
};
ProgramHooks& Hooks() { return vpc::ProgramState<ProgramHooks>(); }

uint8_t* Video() { return vpc::Pc().vga.data(); }
const FrameScreen& Screen() { return *Frame().form->screen; }

// The menu keys. The capital letters H, K, M and P are the arrows' scan codes, so typed
// they move the same way.
int MoveItem(int item, uint8_t code) {
    switch (code) {
        case kKeyDown: case kKeyTab: case kKeyRight:
            // Items run from 1 to 5 and wrap: 3 % 5 + 1 gives 4, and 5 % 5 + 1 gives 1.
            return item % 5 + 1;
        case kKeyUp: case kKeyLeft:
            return item == 1 ? 5 : item - 1;
        default:
            return item;
    }
}

// A game item, with item 2's own keyboard handler on interrupt 9 while it runs.
void RunGameItem(int item) {
    FrameResources& r = Resources();
    const GameHooks& hooks = Hooks().hooks;
    void (*run)() = hooks.items[static_cast<size_t>(item - 1)];
    if (!run) return;
    if (item != 2 || !hooks.itemTwoKeyboard) {
        run();
        return;
    }
    // The vector is made only once, so the exit procedure is added once too and can recognise the
    // handler by comparing vectors.
    if (!r.itemKeyboard) {
        r.itemKeyboard = vpc::MakeVector(hooks.itemTwoKeyboard);
        // Should the program end inside the item, the vector still goes back.
        vpc::AddExitProc([] {
            FrameResources& res = Resources();
            if (vpc::GetIntVec(kKeyboardVector) == res.itemKeyboard) vpc::SetIntVec(kKeyboardVector, res.savedKeyboard);
        });
    }
    {
        // The old vector must be saved before the new handler can run, because ChainKeyboard calls
        // whatever savedKeyboard holds; with interrupts off no key comes in between.
        vpc::InterruptsOff off;
        r.savedKeyboard = vpc::GetIntVec(kKeyboardVector);
        vpc::SetIntVec(kKeyboardVector, r.itemKeyboard);
    }
    run();
    vpc::SetIntVec(kKeyboardVector, r.savedKeyboard);
}

void RunItem(int item) {
    FrameResources& r = Resources();
    const FrameScreen& screen = Screen();
    // The item may draw over the whole screen, since the menu's picture is copied back from this
    // buffer afterwards without being read or drawn again.
    std::memcpy(r.MenuSaveBuffer.data(), screen.videoMemory(), screen.screenBytes);
    if (item <= 3) {
        static constexpr std::array<uint8_t, 3> kItemSongs = {kPlaySong, kDuelSong, kTableSong};
        // Items 1, 2 and 3 get songs 3, 2 and 1. The song changes even where the item's hook is
        // null and RunGameItem returns at once.
        PlayMusic(kItemSongs[static_cast<size_t>(item - 1)]);
        RunGameItem(item);
        PlayMusic(kMenuSong);
    } else if (item == 4) {
        PlayMusic(kTableSong);
        screen.topTenItem();
        PlayMusic(kMenuSong);
    } else {
        screen.quitItem();
        // ShutDownAndHalt does not return, so the menu's picture is put back only when the run
        // goes on.
        if (QuitRequested()) ShutDownAndHalt();
    }
    std::memcpy(screen.videoMemory(), r.MenuSaveBuffer.data(), screen.screenBytes);
}

[[noreturn]] void FreePlayMenu() {
    QuitRequested() = 0;
    const FrameScreen& screen = Screen();
    screen.menuScreen();
    int item = 1, oldItem = 1;
    screen.menuHighlight(1, 1, Frame().form->game);
    for (;;) {
        const uint8_t code = ReadKeyCode();
        // Enter is no movement key, so the item stays as it was and the one highlighted is the one
        // that runs.
        item = MoveItem(item, code);
        screen.menuHighlight(static_cast<int16_t>(item), static_cast<int16_t>(oldItem), Frame().form->game);
        oldItem = item;
        if (code == kKeyEnter) RunItem(item);
    }
}

}  // namespace

FrameResources& Resources() { return vpc::ProgramState<FrameResources>(); }

void ProgramEntry(const FrameForm& form, const GameHooks& hooks) {
    FrameGlobals& f = Frame();
    FrameResources& r = Resources();
    // The form and the hooks are stored before startUp is called, because the panel, screen and
    // shut-down code reads them from the program state and not from these parameters.
    f.form = &form;
    Hooks().hooks = hooks;
    // A contest line is exactly RACE, a slot 1-6 and a drive prefix; anything else is free
    // play, so no file is named from an unchecked command line.
    r.commandLine = ParseContestLine();
    if (r.commandLine.contest) {
        RecorderOpen(SessionLogName(r.commandLine, form.game));
        // Set only after RecorderOpen, so that PutClockMark, which tests this flag, never writes
        // before the log has been opened.
        r.logOpen = true;
        f.ContestMode = 1;
        hooks.startUp();
        PlayMusic(kPlaySong);
        hooks.contestGame();
        PlayMusic(kMenuSong);
        ShutDownAndHalt();
    }
    f.ContestMode = 0;
    hooks.startUp();
    FreePlayMenu();
}

// Takes the run down in order: log, sound, the game's own step, timer vector, screen, halt.
// Contests, replays and the menu's quit item all end here, so each step first tests whether its
// part is in use.
void ShutDownAndHalt() {
    FrameGlobals& f = Frame();
    FrameResources& r = Resources();
    if (f.ContestMode == 1) {
        {
            vpc::InterruptsOff off;
            // The flag falls before the log is closed; otherwise a timer tick during RecorderClose
            // could still put a clock mark into it.
            r.logOpen = false;
        }
        RecorderClose();
    }
    if (f.replay) ReaderFree();
    if (MusicPresent()) MusicStop();
    if (VoicePresent()) VoiceDone();
    if (Hooks().hooks.shutDownStep) Hooks().hooks.shutDownStep();
    if (r.timerHooked) {
        // Once the old vector is back, the exit procedure added by HookTimer finds a vector other
        // than its own and leaves it alone.
        vpc::SetIntVec(kTimerVector, r.savedTimer);
        r.timerHooked = false;
    }
    Screen().shutDownScreen();
    vpc::Halt(f.ExitCode);
}

void PlayMusic(uint16_t n) {
    const FrameResources& r = Resources();
    // Tested before the range check below, which would return on 255 without stopping anything.
    // Stopping also works while MusicOn is false.
    if (n == kStopSong) {
        if (MusicPresent() && !MusicFinished()) MusicStop();
        return;
    }
    // Numbers from 4 up, other than 255, change nothing, and the song that is playing goes on.
    if (n >= kSongs || !MusicPresent() || !r.MusicOn) return;
    if (!MusicFinished()) MusicStop();
    const size_t i = n;
    // The driver reads no further than the bytes the file gave.
    if (r.songBytesRead[i] > 0) MusicPlay(r.songs[i].data(), r.songBytesRead[i], true);
}

void LoadSongs() {
    FrameResources& r = Resources();
    if (!MusicPresent()) return;
    const std::string prefix = "T5";
    for (size_t n = 0; n < kSongs; ++n) {
        // The block keeps its fixed size even when the file is short or absent; songBytesRead
        // holds the real length, and 0 there keeps the song from being started.
        r.songs[n].assign(kSongBytes[n], 0);
        r.songBytesRead[n] = vpc::ReadFileInto(prefix + std::to_string(n) + ".ADD", r.songs[n].data(), kSongBytes[n]);
    }
    if (r.songBytesRead[0] > 0) MusicPlay(r.songs[0].data(), r.songBytesRead[0], true);
}

void FlushKeyboard() {
    while (vpc::KeyPressed()) {
        // An extended key comes as two bytes. The second is taken along with the first, so that
        // its scan code is not left behind to be read as a key of its own.
        if (vpc::ReadKeyByte() == kKeyExtended) vpc::ReadKeyByte();
    }
}

void ReadPictureToScreen(const char* name, uint32_t header) {
    uint8_t* buffer = Resources().ScreenBuffer.data();
    constexpr uint32_t kHalf = vpc::kScreenBytes / 2;
    for (uint32_t half = 0; half < 2; ++half) {
        // A short file leaves the rest of the screen as the buffer held it.
        vpc::ReadFileInto(name, buffer, kHalf, header + half * kHalf);
        std::memcpy(Video() + half * kHalf, buffer, kHalf);
    }
}

void ReadSetupPicture() {
    uint8_t* vga = Video();
    constexpr uint32_t kHalf = vpc::kScreenBytes / 2;
    vpc::ReadFileInto("SETUP.PIC", vga, 4);
    vpc::ReadFileInto("SETUP.PIC", vga, kHalf, 4);
    vpc::ReadFileInto("SETUP.PIC", vga + kHalf, kHalf, 4 + kHalf);
}

void VgaShutDownScreen() {
    // The fade comes first so that the clearing is not seen, and the palette returns only once the
    // picture is gone, or the old picture would light up again.
    FadeOut();
    std::memset(Video(), 0, vpc::kScreenBytes);
    SetPalette(PaletteState().GamePalette);
}

void FreePlayMenuScreen() {
    ReadPictureToScreen(Frame().form->menuPicture, 4);
    DrawGameMenuCaptions(Frame().form->game);
    FadeInPalette();
}

void TopTenScreen() {
    const FrameForm& form = *Frame().form;
    // Keys typed ahead are dropped here, or the wait below would end at once. The drain after the
    // wait removes the closing key, so the menu does not act on it.
    FlushKeyboard();
    vpc::ClearViewPort();
    ReadPictureToScreen("HISCORE.PIC", 4);
    DrawGlyphShadow(134, 24, 7, 48);
    DrawGlyphShadow(151, 24, 8, 48);
    DrawGlyphShadow(168, 24, 9, 48);
    for (size_t i = 0; i < form.columnGlyphs.size(); ++i) DrawGlyphShadow(form.columnGlyphX[i], 50, form.columnGlyphs[i], 136);
    vpc::SetColor(15);
    const auto& table = LoadedTopTen<TopTenEntry>();
    for (int i = 1; i <= 10; ++i) {
        const TopTenEntry& e = table[static_cast<size_t>(i - 1)];
        // Ten rows 11 pixels apart, from y 71 for the first to y 170 for the last.
        const int16_t y = static_cast<int16_t>(60 + 11 * i);
        vpc::OutTextXY(20, y, e.name.text());
        vpc::OutTextXY(162, y, vpc::IntToStr(e.level));
        vpc::OutTextXY(232, y, vpc::IntToStr(e.score));
    }
    FadeInPalette();
    while (!vpc::KeyPressed()) {
    }
    FlushKeyboard();
}

void StartGraphicsOrHalt() {
    vpc::InstallUserDriver("SVGA256", DetectGraphMode);
    vpc::RegisterBGIdriver(vpc::Svga256DriverImage());
    // Driver 0 asks the library to detect the driver, which brings in the DetectGraphMode routine
    // installed above; both registrations must therefore come before InitGraph.
    int16_t driver = 0, mode = 0;
    vpc::InitGraph(driver, mode, "");
    if (vpc::GraphResult() != vpc::grOk) vpc::Halt(1);
}

void HookTimer(void (*handler)(vpc::Regs& r)) {
    FrameResources& r = Resources();
    vpc::InterruptsOff off;
    // Saved before the new vector is set, because the handler may run as soon as interrupts are
    // back on and ChainTimer then calls savedTimer.
    r.savedTimer = vpc::GetIntVec(kTimerVector);
    const vpc::Vector ours = vpc::MakeVector(handler);
    vpc::SetIntVec(kTimerVector, ours);
    r.timerHooked = true;
    // Should the program end another way, the vector still goes back.
    const vpc::Vector saved = r.savedTimer;
    vpc::AddExitProc([saved, ours] {
        // The comparison keeps a vector that has since been changed from being overwritten.
        if (vpc::GetIntVec(kTimerVector) == ours) vpc::SetIntVec(kTimerVector, saved);
    });
}

void ChainTimer(vpc::Regs& r) { vpc::CallVector(Resources().savedTimer, r); }

void ChainKeyboard(vpc::Regs& r) { vpc::CallVector(Resources().savedKeyboard, r); }

void PutClockMark() {
    if (Resources().logOpen) RecorderPut(Frame().form->clockMark);
}

}  // namespace shootingframe
