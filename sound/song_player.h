// The event interpreter of the music driver: it walks a song image's event stream, carries out
// the events that are due and says how many timer ticks remain until the next one.
#pragma once

#include <cstddef>
#include <cstdint>

struct MusicDriver;

// The most events one step plays before the rest waits for the next tick. Songs play chords of
// a few events between delays; a damaged song (zero padding read as notes) is held to this, so
// that no song takes the machine from the program inside one timer interrupt.
constexpr int kMaxEventsPerStep = 64;
// The held-back events resume after at least this many timer counts (10 ms), so that at the
// fastest song rate too the program keeps most of the machine.
constexpr uint32_t kDeferredRestCounts = 11932;

// Where the playing song lies and how far it has been read. The size travels with the image,
// so the interpreter never reads past it: the end of the data ends the song.
struct SongCursor {
    const uint8_t* image = nullptr;
    size_t size = 0;
    size_t timbreBytes = 0;     // T from the header, as stored
    uint8_t ticksPerBeat = 0;
    uint8_t rhythmFlag = 0;
    uint8_t bendRange = 0;
    uint16_t baseTempo = 0;
    size_t pos = 0;             // the next byte to read
    size_t firstEvent = 0;      // just after the first delay: where a repeat starts again
    uint8_t runningStatus = 0;  // last channel status (80h-EFh); 0 before any
    bool timePassed = false;    // a delay was played since the pass began at the first event
    bool deferred = false;      // the last step stopped at kMaxEventsPerStep events
};

// Reads the song header at the start of an image: timbre block size, settings, event start.
// Bytes the image lacks count as 0.
void SongOpen(SongCursor& c, const uint8_t* image, size_t size);
// The first delay, read as a plain count; moves past it.
uint8_t SongFirstDelay(SongCursor& c);
// Plays the events that are due; returns the ticks until the next, or 0 when a song that does
// not repeat has ended (then the song is stopped and the timer is back at 18.2 Hz).
uint16_t SongStep(MusicDriver& d);
