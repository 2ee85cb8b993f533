// The OPL2 voice layer of the music driver: 18 operator slots, 9 melodic voices or 6 melodic
// voices and 5 rhythm instruments, timbres, note volumes scaled by velocity, F-numbers with a
// fine-pitch table for the pitch bend, and the rhythm mode.
#pragma once

#include <array>
#include <cstdint>

constexpr int kOplSlots = 18;
constexpr int kSongVoices = 11;
constexpr int kFNumberRows = 25;  // row k raises the pitch by k/25 semitone
constexpr int kMaxPitch = 95;
constexpr uint8_t kFullVolume = 127;

// 13 operator parameters in timbre-word order, then the wave select.
constexpr int kSlotParams = 14;
constexpr int kSlotWave = 13;
using SlotParams = std::array<uint8_t, kSlotParams>;

using FNumberTable = std::array<std::array<uint16_t, 12>, kFNumberRows>;

struct OplState {
    std::array<SlotParams, kOplSlots> slot{};
    std::array<uint8_t, kOplSlots> slotVolume{};
    std::array<uint8_t, kSongVoices> lastPitch{};
    std::array<bool, kSongVoices> lastKeyOn{};
    std::array<int8_t, kSongVoices> halfToneOffset{};
    std::array<uint8_t, kSongVoices> fnumberRow{};
    bool rhythmMode = false;
    uint8_t rhythmBits = 0;   // register BDh bits 4-0: bass drum, snare, tom-tom, cymbal, hi-hat
    uint8_t bendRange = 1;    // semitones
    FNumberTable fnumbers{};
};

// Rows of F-numbers for the 12 semitones of one block, each row raised by 1/25 semitone.
FNumberTable BuildFNumberTable();

// Whether the present mode has this voice (0-8 melodic; 0-10 in rhythm mode).
bool OplVoiceExists(const OplState& s, int voice);

// Chip test (result unused), default state, melodic mode, all voices silent, wave select on.
void OplReset(OplState& s);
// Sets the mode; every slot gets its default parameters, the rhythm slots then their own.
void OplRhythmMode(OplState& s, bool on);
void OplBendRange(OplState& s, int semitones);
// Loads a 56-byte timbre record onto the voice's slots.
void OplLoadTimbre(OplState& s, int voice, const uint8_t* record);
void OplWriteSlot(const OplState& s, int slot);
// Sets the output level of the voice from a note volume (0-127), through the volume hook.
void OplVoiceVolume(OplState& s, int voice, int volume);
void OplNoteOn(OplState& s, int voice, int note);
void OplNoteOff(OplState& s, int voice);
void OplFrequency(OplState& s, int voice, int pitch, bool keyOn);
void OplBend(OplState& s, int voice, int value);

// 63 - ((63 - level) * volume * 2 + 127) div 254: the level attenuated by volume / 127, rounded.
uint8_t ScaledLevel(uint8_t totalLevel, uint8_t volume);
