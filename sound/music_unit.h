// The program's FM music unit: it tests for the chip, installs the program's own music driver
// and plays songs through the driver's services. When no chip answers the program loads, plays
// and stops no song, and nothing of the machine is touched.
#pragma once

#include <cstdint>

#include "sound/music_adlib.h"

constexpr uint8_t kMusicVolumeHookInt = 0x65;
constexpr uint8_t kMaxAttenuation = 127;

// Tests the chip; when it answers, installs the driver (interrupts 61h and 62h), sets the
// attenuation to 0, resets the chip, hooks the volume hook on 65h and registers MusicDone as
// an exit procedure. Returns MusicPresent.
bool MusicInit();
// Whether MusicInit found the chip; the program plays no music otherwise.
bool MusicPresent();
// Starts the song at its beginning, looped or once. The image stays in the caller's memory
// while it plays; size is how many bytes of it the driver may read.
void MusicPlay(const uint8_t* song, uint32_t size, bool loop);
// Stops the song, gives the timer back and resets the chip.
void MusicStop();
// True when no song is playing (a looped song never finishes).
bool MusicFinished();
// What the volume hook takes off every note volume, at most 127.
void MusicSetAttenuation(uint8_t value);
uint8_t MusicAttenuation();
// Stops a song still loaded and gives back interrupts 62h, 65h and 61h. Runs by itself at
// every end of the program; later calls do nothing.
void MusicDone();
