// The resident music driver of a program: installed through interrupt 61h, it offers its
// services on interrupt 62h and, while a song is loaded, owns the timer interrupt: it runs the
// timer at the song's rate, plays the song's events and still calls the timer handler that was
// there before it about 18.2 times a second.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/machine.h"
#include "sound/music_opl.h"
#include "sound/song_player.h"

// Service numbers of interrupt 62h (in AX).
enum MusicServiceNumber : uint16_t {
    kMusicReset = 0,
    kMusicStatus = 1,     // AL = 1 while a song plays
    kMusicStart = 2,      // ES:DI (Regs::ptr, Regs::len) = the song image and its size
    kMusicStopSong = 3,
    kMusicRepeatOn = 4,
    kMusicRepeatOff = 5,
};

constexpr uint8_t kMusicInstallInt = 0x61;
constexpr uint8_t kMusicServiceInt = 0x62;
constexpr uint8_t kTimerInt = 0x08;

// The driver clamps the song's tick rate to this, so the timer divisor stays at 596 or more
// and the machine keeps time for the program between the ticks.
constexpr uint32_t kMaxSongRate = 2000;
constexpr uint32_t kMinSongRate = 19;
constexpr uint32_t kDriverPitHz = 1193180;  // the clock the driver divides

struct MusicDriver {
    OplState opl;
    SongCursor song;
    bool playing = false;
    uint8_t repeat = 0;            // repeat requests; non-zero: the song starts again at its end
    uint16_t divisor = 0;          // timer divisor in use (0 stands for 65536)
    bool zeroDivisor = true;
    uint16_t accumulator = 0;      // sum of the divisors of all ticks, modulo 65536
    bool timerInstalled = false;
    vpc::Vector savedTimer;        // the interrupt 8 handler found when the song started
    int16_t countdown = 0;         // ticks until the next event
    bool busy = false;             // SongStep runs inside the timer handler

    // The driver's entry points as vectors (they hold the driver only weakly).
    vpc::Vector installEntry;
    vpc::Vector serviceEntry;
    vpc::Vector timerEntry;
};

// A driver of the program with its three entry points.
std::shared_ptr<MusicDriver> NewMusicDriver();

// Interrupt 61h: hooks interrupt 62h and resets the chip.
void MusicDriverInstall(MusicDriver& d);
// Interrupt 62h.
void MusicService(MusicDriver& d, vpc::Regs& r);
// Interrupt 8 while a song is loaded.
void MusicTimerTick(MusicDriver& d, vpc::Regs& r);
// Timer rate = tempo * ticks per beat / 60 per second; 0 leaves the timer at 18.2 Hz.
void SongTempo(MusicDriver& d, uint16_t tempo, uint16_t ticksPerBeat);
// The divisor SongTempo programs for a tempo.
uint16_t SongTimerDivisor(uint32_t tempo, uint32_t ticksPerBeat);
