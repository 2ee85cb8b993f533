// A song as the generator holds it between its text and its image: the header, the timbres in
// program order and the events on a tick time line.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace mkdata {

// One instrument: the 13 operator parameters of modulator and carrier in the order of the
// song format's timbre words, and the two waves.
struct Instrument {
    std::string name;
    std::array<uint8_t, 13> modulator{};
    std::array<uint8_t, 13> carrier{};
    uint8_t modulatorWave = 0;
    uint8_t carrierWave = 0;
};

using InstrumentLibrary = std::map<std::string, Instrument>;

// Events at one tick are written note-offs first, then program changes, bends and tempo
// changes, then note-ons; within a kind by voice.
enum class EventKind : uint8_t { NoteOff, Program, Bend, Tempo, NoteOn };

struct TimedEvent {
    uint32_t tick = 0;
    EventKind kind = EventKind::NoteOn;
    uint8_t voice = 0;
    uint8_t a = 0, b = 0;  // note and velocity, program, bend low and high, tempo whole and fraction
};

struct Score {
    std::string fileName;     // the DOS name of the song file
    uint8_t ticksPerBeat = 24;
    bool rhythm = false;
    uint8_t bendRange = 2;
    uint16_t tempo = 120;
    std::vector<Instrument> timbres;  // program p is timbres[p]
    std::vector<TimedEvent> events;
    uint32_t length = 0;      // ticks from the first event to the end
};

// Instruments from their text (data/songs/instruments.txt).
InstrumentLibrary ParseInstruments(const std::string& sourceName, const std::string& text);

// A song from its text; the instruments it names come from the library.
Score ParseSong(const std::string& sourceName, const std::string& text, const InstrumentLibrary& library);

// The song image: header, timbre block, settings and the event stream with running status.
std::vector<uint8_t> BuildSongImage(const Score& score);

}  // namespace mkdata
