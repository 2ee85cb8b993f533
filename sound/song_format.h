// The song image that every program loads whole and hands to its music driver, and the buffer
// sizes the loaders give the songs. Header-only, so that the data generator shares it.
//
// Layout (16-bit values little-endian):
//   +0   2  not used by the player
//   +2   2  T: size of the timbre block in bytes
//   +4   T  timbre records of 56 bytes: 28 words, low byte used (13 modulator parameters,
//           13 carrier parameters, modulator wave, carrier wave)
//   +4+T    ticks per beat, 3 unused bytes, rhythm flag, bend range, base tempo (word)
//   +12+T   event stream: first delay, then event, delay, event, ..., FCh
#pragma once

#include <cstdint>

namespace song {

constexpr uint32_t kTimbreBytesOffset = 2;
constexpr uint32_t kTimbreBlockOffset = 4;
constexpr uint32_t kTimbreRecordBytes = 56;
constexpr uint32_t kTimbreWords = 28;
constexpr uint32_t kSettingsBytes = 8;
// Offsets inside the settings block.
constexpr uint32_t kTicksPerBeatAt = 0;
constexpr uint32_t kRhythmFlagAt = 4;
constexpr uint32_t kBendRangeAt = 5;
constexpr uint32_t kBaseTempoAt = 6;

// Words of a timbre record: operator parameters in this order, the carrier's 13 after the
// modulator's, then the two wave selects.
enum OperatorParam : uint8_t {
    kKeyScaleLevel,
    kMultiple,
    kFeedback,
    kAttack,
    kSustainLevel,
    kSustaining,
    kDecay,
    kRelease,
    kTotalLevel,
    kAmplitudeMod,
    kVibrato,
    kKeyScaleRate,
    kConnection,  // 0 = the two operators add (register bit 0 set), otherwise FM
    kOperatorParams
};
constexpr uint32_t kCarrierWordsAt = 13;
constexpr uint32_t kModulatorWaveWord = 26;
constexpr uint32_t kCarrierWaveWord = 27;

// Status bytes; the low nibble of a channel status is the voice.
constexpr uint8_t kNoteOff = 0x80;
constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kProgramChange = 0xC0;
constexpr uint8_t kChannelPressure = 0xD0;
constexpr uint8_t kPitchBend = 0xE0;
constexpr uint8_t kSysEx = 0xF0;
constexpr uint8_t kSysExEnd = 0xF7;
constexpr uint8_t kFurtherDelay = 0xF8;
constexpr uint8_t kEndOfSong = 0xFC;
// A tempo event: F0 7F 00 i f x, tempo = base * i + base * f / 128.
constexpr uint8_t kTempoTag0 = 0x7F;
constexpr uint8_t kTempoTag1 = 0x00;

constexpr uint16_t kBendCentre = 0x2000;
constexpr uint16_t kBendMax = 0x3FFF;

// Delays: 0-F7h plain; F8h b (b not F8h) is 240 + b; F8h F8h is 248 and the second F8h starts
// a further delay.
constexpr uint32_t kLongDelayBase = 240;
constexpr uint32_t kFurtherDelayTicks = 248;
constexpr uint32_t kMaxPlainDelay = 0xF7;

// Voices: 9 melodic, or 6 melodic and 5 rhythm instruments.
constexpr int kMelodicVoices = 9;
constexpr int kRhythmModeVoices = 11;
constexpr int kBassDrumVoice = 6;
constexpr int kSnareVoice = 7;
constexpr int kTomTomVoice = 8;
constexpr int kCymbalVoice = 9;
constexpr int kHiHatVoice = 10;

// The buffers the loaders read songs into.
constexpr uint32_t kTitleSongBytes = 14524;      // the menu's TITLE.ADD
constexpr uint32_t kBalloonMusicBytes = 27199;   // T11-T16.Mus and GameOver.Mus
constexpr uint32_t kNumbersMusicBytes = 30328;   // T21-T26.Mus and GameOver.Mus
constexpr uint32_t kDiamondMusicBytes = 30685;   // T31-T36.Mus and GameOver.Mus
constexpr uint32_t kFieldSongBytes[4] = {5467, 26848, 21911, 14836};  // T50-T53.ADD

}  // namespace song
