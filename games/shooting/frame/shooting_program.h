// The program block of the shooting and blast games' keyboard builds: the command line, the
// contest run or the free-play menu, the song switch, the keyboard drain, the top-ten screen
// and the shut-down that ends every run. The game plugs in its start-up, contest game and menu
// items.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "games/shooting/frame/shooting_frame.h"
#include "platform/machine.h"
#include "runtime/game_command_line.h"
#include "runtime/palette.h"

namespace shootingframe {

struct GameHooks {
    void (*startUp)();
    void (*contestGame)();
    std::array<void (*)(), 3> items;  // menu items 1-3; null: the item does nothing
    void (*shutDownStep)();           // the game's own step before the timer goes back, or null
    // Item 2 runs with this handler on interrupt 9 (chaining to ChainKeyboard), or null.
    void (*itemTwoKeyboard)(vpc::Regs& r) = nullptr;
};

constexpr int kSongs = 4;
constexpr uint8_t kMenuSong = 0, kTableSong = 1, kDuelSong = 2, kPlaySong = 3;
constexpr uint16_t kStopSong = 255;

// What the frame keeps for the run besides FrameGlobals.
struct FrameResources {
    GameCommandLine commandLine;
    bool logOpen = false;  // the timer appends to the log only while this holds
    bool MusicOn = true;
    bool SoundEffectsOn = true;
    std::vector<uint8_t> ScreenBuffer;
    std::vector<uint8_t> MenuSaveBuffer;
    std::array<std::vector<uint8_t>, kSongs> songs;
    std::array<uint32_t, kSongs> songBytesRead{};
    vpc::Vector savedTimer{};
    bool timerHooked = false;
    vpc::Vector savedKeyboard{};
    vpc::Vector itemKeyboard{};  // item 2's handler, made once
};
FrameResources& Resources();

[[noreturn]] void ProgramEntry(const FrameForm& form, const GameHooks& hooks);
[[noreturn]] void ShutDownAndHalt();

// n 0-3 starts song n from its beginning (even the one playing) when the card is there and
// music is on; 255 only stops the song.
void PlayMusic(uint16_t n);
// Reads the four songs T50.ADD..T53.ADD, which both games play, into blocks of their fixed sizes,
// zero-filled, and starts song 0 whatever MusicOn says.
void LoadSongs();
void FlushKeyboard();
// A ScreenPicture (4 header bytes skipped) or, with header 0, a raw 64000-byte picture, read
// in two halves through ScreenBuffer into video memory.
void ReadPictureToScreen(const char* name, uint32_t header);
// SETUP.PIC straight into video memory (its header first, overwritten by the pixels); a
// missing file leaves the screen as it was.
void ReadSetupPicture();
void FreePlayMenuScreen();
void TopTenScreen();
// The VGA run's last screen: faded out, cleared, the game palette back.
void VgaShutDownScreen();

// The 320x200 256-colour graphics, with the SVGA256 driver linked in; a failure halts with 1.
void StartGraphicsOrHalt();

// The timer: the game's handler goes on interrupt 8 and chains to the one it found there.
void HookTimer(void (*handler)(vpc::Regs& r));
void ChainTimer(vpc::Regs& r);
// Item 2's keyboard handler passes every interrupt on to the handler it replaced.
void ChainKeyboard(vpc::Regs& r);
// A contest second's mark in the log, only while the log is open.
void PutClockMark();

}  // namespace shootingframe
