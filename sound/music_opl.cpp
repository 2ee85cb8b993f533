// Register writes of the voice layer. Every write goes through AdlibWrite, in the order the
// chip state is built: a slot is written whole (mode, note select, level, connection, envelope,
// flags, wave), a note as its F-number low byte and then key-on, block and high bits.
#include "sound/music_opl.h"

#include <algorithm>

#include "platform/machine.h"
#include "sound/music_adlib.h"
#include "sound/song_format.h"

namespace {

using song::OperatorParam;

// Added to a per-slot register base: slot 6 has its level at 40h + 08h = 48h. The offsets jump
// after every six slots because the chip leaves gaps there.
constexpr std::array<uint8_t, kOplSlots> kSlotOffset = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
                                                        0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
                                                        0x10, 0x11, 0x12, 0x13, 0x14, 0x15};
constexpr std::array<uint8_t, kOplSlots> kSlotChannel = {0, 1, 2, 0, 1, 2, 3, 4, 5,
                                                         3, 4, 5, 6, 7, 8, 6, 7, 8};
// Melodic voice v plays on its channel's modulator and carrier slots.
constexpr std::array<uint8_t, song::kMelodicVoices> kModulatorSlot = {0, 1, 2, 6, 7, 8, 12, 13, 14};
// The carrier lies three slots above its modulator: voice 4 uses slots 7 and 10.
constexpr std::array<uint8_t, song::kMelodicVoices> kCarrierSlot = {3, 4, 5, 9, 10, 11, 15, 16, 17};

// Rhythm instruments (voices 6-10): their single (output) slot and their bit in register BDh.
constexpr std::array<uint8_t, 5> kRhythmSlot = {15, 16, 14, 17, 13};
// Both rhythm tables are indexed by voice - 6 and must keep the same order.
constexpr std::array<uint8_t, 5> kRhythmBit = {0x10, 0x08, 0x04, 0x02, 0x01};

constexpr uint8_t kRegTest = 0x01;
constexpr uint8_t kRegNoteSelect = 0x08;
constexpr uint8_t kRegFlags = 0x20;
constexpr uint8_t kRegLevel = 0x40;
constexpr uint8_t kRegEnvelope1 = 0x60;
constexpr uint8_t kRegEnvelope2 = 0x80;
constexpr uint8_t kRegFNumberLow = 0xA0;
constexpr uint8_t kRegKeyBlock = 0xB0;
constexpr uint8_t kRegRhythm = 0xBD;
constexpr uint8_t kRegConnection = 0xC0;
constexpr uint8_t kRegWave = 0xE0;
constexpr uint8_t kWaveSelectEnable = 0x20;
constexpr uint8_t kRhythmEnable = 0x20;
constexpr uint8_t kKeyOn = 0x20;

constexpr uint8_t kVolumeHookInt = 0x65;

constexpr SlotParams kDefaultModulator = {1, 1, 3, 15, 5, 0, 1, 3, 15, 0, 0, 0, 1, 0};
constexpr SlotParams kDefaultCarrier = {0, 1, 1, 15, 7, 0, 2, 4, 0, 0, 0, 1, 0, 0};

struct RhythmSlotDefault {
    uint8_t slot;
    SlotParams params;
};
// The rhythm instruments' own parameters, in slot order.
constexpr std::array<RhythmSlotDefault, 6> kRhythmDefaults = {{
    {12, {0, 0, 0, 10, 4, 0, 8, 12, 11, 0, 0, 0, 1, 0}},   // bass drum, modulator
    {13, {0, 1, 0, 15, 11, 0, 7, 5, 0, 0, 0, 0, 0, 0}},    // hi-hat
    {14, {0, 4, 0, 15, 11, 0, 7, 5, 0, 0, 0, 0, 0, 0}},    // tom-tom
    {15, {0, 0, 0, 13, 4, 0, 6, 15, 0, 0, 0, 0, 1, 0}},    // bass drum, carrier
    {16, {0, 12, 0, 15, 11, 0, 8, 5, 0, 0, 0, 0, 0, 0}},   // snare drum
    {17, {0, 1, 0, 15, 11, 0, 5, 5, 0, 0, 0, 0, 0, 0}},    // cymbal
}};

// Slots run in sixes, three modulators and then three carriers: 8 % 6 = 2 is a modulator, 9 % 6 =
// 3 a carrier. Slots 13 and 14 count as modulators here even when they sound alone as drums.
bool IsModulatorSlot(int slot) { return slot % 6 < 3; }

// The mode decides, not the number alone: voices 6 to 8 are ordinary melodic voices while rhythm
// mode is off.
bool IsRhythmInstrument(const OplState& s, int voice) {
    return s.rhythmMode && voice >= song::kBassDrumVoice && voice < song::kRhythmModeVoices;
}

int RhythmIndex(int voice) { return voice - song::kBassDrumVoice; }

// The mode bit and the five drum bits share one register, so every write has to carry both;
// writing one part alone would switch the mode or release sounding drums.
void WriteRhythmRegister(const OplState& s) {
    AdlibWrite(kRegRhythm, static_cast<uint16_t>((s.rhythmMode ? kRhythmEnable : 0) | s.rhythmBits));
}

// The top two bits hold the key scale level, the low six the attenuation after the slot's volume
// is applied.
uint8_t LevelRegister(const OplState& s, int slot) {
    const SlotParams& p = s.slot[static_cast<size_t>(slot)];
    const uint8_t ksl = static_cast<uint8_t>((p[song::kKeyScaleLevel] << 6) & 0xC0);
    return static_cast<uint8_t>(ksl | ScaledLevel(p[song::kTotalLevel], s.slotVolume[static_cast<size_t>(slot)]));
}

// The slot that sounds a voice: the carrier of a melodic voice, the single slot of a rhythm
// instrument (the bass drum's carrier).
int OutputSlot(const OplState& s, int voice) {
    if (IsRhythmInstrument(s, voice)) return kRhythmSlot[static_cast<size_t>(RhythmIndex(voice))];
    return kCarrierSlot[static_cast<size_t>(voice)];
}

// The record holds 16-bit words of which only the low byte is read. The 13 parameters follow each
// other from firstWord, but the wave has a word of its own elsewhere. The record's length is not
// checked, so the caller must supply a whole one.
void SetSlotParams(OplState& s, int slot, const uint8_t* record, uint32_t firstWord, uint32_t waveWord) {
    SlotParams& p = s.slot[static_cast<size_t>(slot)];
    for (uint32_t i = 0; i < song::kOperatorParams; ++i) p[i] = record[2 * (firstWord + i)];
    p[kSlotWave] = static_cast<uint8_t>(record[2 * waveWord] & 3);
    OplWriteSlot(s, slot);
}

// Zero in the second register also clears key-on, which releases the note.
void SilenceVoice(int voice) {
    AdlibWrite(static_cast<uint16_t>(kRegFNumberLow + voice), 0);
    AdlibWrite(static_cast<uint16_t>(kRegKeyBlock + voice), 0);
}

}  // namespace

uint8_t ScaledLevel(uint8_t totalLevel, uint8_t volume) {
    // The chip's level is an attenuation, 0 being loudest, so it is turned into loudness, scaled
    // and turned back. Level 10 at volume 64: open is 53, (6784 + 127) / 254 = 27, result 36.
    // Volume 127 returns the level unchanged and volume 0 gives 63. A volume above 127 could push
    // the scaled part past 63 and wrap the result.
    const uint32_t open = 63u - (totalLevel & 0x3Fu);
    return static_cast<uint8_t>(63u - (open * volume * 2u + 127u) / 254u);
}

FNumberTable BuildFNumberTable() {
    FNumberTable t{};
    for (int32_t k = 0; k < kFNumberRows; ++k) {
        // From here on w is eight times the F-number, so that rounding waits until an entry is
        // stored. Row 0 goes from 2083 to 2745, which stores 343; row 24 starts at 363, just below
        // the next semitone's 364.
        int32_t w = ((6 * 4 * k + 10000) * 52088) / 250000;
        w = static_cast<int32_t>((static_cast<int64_t>(w) * 16384 * 9) / 111875);
        t[static_cast<size_t>(k)][0] = static_cast<uint16_t>((w + 4) / 8);
        for (size_t i = 1; i < 12; ++i) {
            // A semitone is taken as a factor of 1.06, applied to the finer value and not to the
            // rounded entry: 2745 becomes 2909, stored as 364. The entries stay below 1024, the
            // chip's ten-bit limit.
            w = w * 106 / 100;
            t[static_cast<size_t>(k)][i] = static_cast<uint16_t>((w + 4) / 8);
        }
    }
    return t;
}

bool OplVoiceExists(const OplState& s, int voice) {
    // The public voice functions ask this before they index a table; OplFrequency does not and
    // relies on its callers.
    return voice >= 0 && voice < (s.rhythmMode ? song::kRhythmModeVoices : song::kMelodicVoices);
}

void OplWriteSlot(const OplState& s, int slot) {
    const SlotParams& p = s.slot[static_cast<size_t>(slot)];
    const uint8_t o = kSlotOffset[static_cast<size_t>(slot)];
    WriteRhythmRegister(s);
    AdlibWrite(kRegNoteSelect, 0);
    AdlibWrite(static_cast<uint16_t>(kRegLevel + o), LevelRegister(s, slot));
    // Feedback and connection belong to the channel, so only the modulator writes them; a
    // carrier's write would replace them with its own values.
    if (IsModulatorSlot(slot)) {
        // The parameter has the opposite sense to the chip's bit: 0 sets the bit and both
        // operators are heard side by side. Feedback 5 with connection 0 gives 11, with connection
        // 1 it gives 10.
        const uint32_t additive = p[song::kConnection] == 0 ? 1u : 0u;
        AdlibWrite(static_cast<uint16_t>(kRegConnection + kSlotChannel[static_cast<size_t>(slot)]),
                   static_cast<uint16_t>((p[song::kFeedback] * 2u + additive) & 0xFF));
    }
    // Two four-bit rates share a byte: attack 15 and decay 5 make F5h.
    AdlibWrite(static_cast<uint16_t>(kRegEnvelope1 + o),
               static_cast<uint16_t>(((p[song::kAttack] << 4) | (p[song::kDecay] & 0x0F)) & 0xFF));
    AdlibWrite(static_cast<uint16_t>(kRegEnvelope2 + o),
               static_cast<uint16_t>(((p[song::kSustainLevel] << 4) | (p[song::kRelease] & 0x0F)) & 0xFF));
    uint32_t flags = p[song::kMultiple] & 0x0Fu;
    if (p[song::kAmplitudeMod]) flags |= 0x80;
    if (p[song::kVibrato]) flags |= 0x40;
    if (p[song::kSustaining]) flags |= 0x20;
    if (p[song::kKeyScaleRate]) flags |= 0x10;
    AdlibWrite(static_cast<uint16_t>(kRegFlags + o), static_cast<uint16_t>(flags));
    AdlibWrite(static_cast<uint16_t>(kRegWave + o), static_cast<uint16_t>(p[kSlotWave] & 3));
}

void OplRhythmMode(OplState& s, bool on) {
    if (on) {
        // These channels pass to the drums, so notes still held on them are ended first. The
        // tom-tom and snare then get starting pitches seven semitones apart, the same distance
        // OplNoteOn keeps.
        for (int v = 6; v <= 8; ++v) SilenceVoice(v);
        OplFrequency(s, song::kTomTomVoice, 24, false);
        OplFrequency(s, song::kSnareVoice, 31, false);
    }
    // Has to be set before the slots are written, because OplWriteSlot sends the mode and drum
    // bits each time.
    s.rhythmMode = on;
    s.rhythmBits = 0;
    for (int k = 0; k < kOplSlots; ++k) {
        s.slot[static_cast<size_t>(k)] = IsModulatorSlot(k) ? kDefaultModulator : kDefaultCarrier;
        OplWriteSlot(s, k);
    }
    if (on) {
        // Must follow the loop above, which would otherwise overwrite the drum parameters with the
        // melodic defaults.
        for (const RhythmSlotDefault& d : kRhythmDefaults) {
            s.slot[d.slot] = d.params;
            OplWriteSlot(s, d.slot);
        }
    }
    WriteRhythmRegister(s);
}

void OplBendRange(OplState& s, int semitones) {
    s.bendRange = static_cast<uint8_t>(std::clamp(semitones, 1, 12));
}

void OplReset(OplState& s) {
    AdlibDetect();  // as every reset does; the answer was taken at start-up
    // Volumes come before OplRhythmMode, whose slot writes compute levels from them; the F-number
    // table has to exist before any pitch is set.
    s.slotVolume.fill(kFullVolume);
    s.fnumbers = BuildFNumberTable();
    s.fnumberRow.fill(0);
    s.halfToneOffset.fill(0);
    OplRhythmMode(s, false);
    AdlibWrite(kRegRhythm, 0);
    AdlibWrite(kRegNoteSelect, 0);
    for (int v = 0; v < song::kMelodicVoices; ++v) SilenceVoice(v);
    OplBendRange(s, 1);
    for (int k = 0; k < kOplSlots; ++k) AdlibWrite(static_cast<uint16_t>(kRegWave + kSlotOffset[static_cast<size_t>(k)]), 0);
    // This bit makes the chip honour the wave registers; without it every slot sounds a plain
    // sine.
    AdlibWrite(kRegTest, kWaveSelectEnable);
}

void OplLoadTimbre(OplState& s, int voice, const uint8_t* record) {
    if (!OplVoiceExists(s, voice)) return;
    if (!IsRhythmInstrument(s, voice) || voice == song::kBassDrumVoice) {
        // the bass drum keeps the two slots of melodic voice 6
        SetSlotParams(s, kModulatorSlot[static_cast<size_t>(voice)], record, 0, song::kModulatorWaveWord);
        // In rhythm mode OutputSlot gives slot 15 for voice 6, the same slot the carrier table
        // holds.
        SetSlotParams(s, OutputSlot(s, voice), record, song::kCarrierWordsAt, song::kCarrierWaveWord);
        return;
    }
    // A drum with one slot takes the first operator's half of the record, even where that slot is
    // a carrier by position.
    SetSlotParams(s, OutputSlot(s, voice), record, 0, song::kModulatorWaveWord);
}

void OplVoiceVolume(OplState& s, int voice, int volume) {
    if (!OplVoiceExists(s, voice)) return;
    // Only the slot that is heard follows the volume. Changing a melodic voice's modulator level
    // would alter its tone instead.
    const int slot = OutputSlot(s, voice);
    uint8_t v = static_cast<uint8_t>(std::clamp(volume, 0, static_cast<int>(kFullVolume)));
    // The volume hook may lower it: it gets the byte and writes the result back.
    vpc::Regs r;
    r.ax = v;
    r.ptr = &v;
    r.len = 1;
    vpc::Intr(kVolumeHookInt, r);
    // The hook may write back any byte, so the limit ScaledLevel needs is applied again.
    s.slotVolume[static_cast<size_t>(slot)] = std::min(v, kFullVolume);
    AdlibWrite(static_cast<uint16_t>(kRegLevel + kSlotOffset[static_cast<size_t>(slot)]), LevelRegister(s, slot));
}

void OplFrequency(OplState& s, int voice, int pitch, bool keyOn) {
    const size_t v = static_cast<size_t>(voice);
    // The pitch is kept without the bend, so a later bend starts from the written note and does
    // not add to the previous one.
    s.lastPitch[v] = static_cast<uint8_t>(pitch);
    s.lastKeyOn[v] = keyOn;
    // The limit of 95 keeps the block within three bits: 96 / 12 = 8 would run into the key-on
    // bit.
    const int p = std::clamp(pitch + s.halfToneOffset[v], 0, kMaxPitch);
    const uint16_t f = s.fnumbers[s.fnumberRow[v]][static_cast<size_t>(p % 12)];
    AdlibWrite(static_cast<uint16_t>(kRegFNumberLow + voice), static_cast<uint16_t>(f & 0xFF));
    // Pitch 57 without a bend is block 4, semitone 9, F-number 579 (243h). With key-on, 43h goes
    // to the low register and 20h + 10h + 2 = 32h to this one.
    const uint32_t keyBlock = (keyOn ? kKeyOn : 0u) + 4u * static_cast<uint32_t>(p / 12) + ((f >> 8) & 3u);
    AdlibWrite(static_cast<uint16_t>(kRegKeyBlock + voice), static_cast<uint16_t>(keyBlock));
}

void OplNoteOn(OplState& s, int voice, int note) {
    if (!OplVoiceExists(s, voice)) return;
    // Song notes lie an octave above the chip's pitches: note 60 becomes pitch 48, block 4. Notes
    // below 12 all play as pitch 0.
    const int pitch = std::max(note - 12, 0);
    if (!IsRhythmInstrument(s, voice)) {
        OplFrequency(s, voice, pitch, true);
        return;
    }
    // Drums are started by their bit in the rhythm register, so their pitch is set with key-on
    // clear. The snare's pitch follows the tom-tom's; snare, cymbal and hi-hat notes set no pitch
    // themselves.
    if (voice == song::kBassDrumVoice) {
        OplFrequency(s, voice, pitch, false);
    } else if (voice == song::kTomTomVoice) {
        OplFrequency(s, song::kTomTomVoice, pitch, false);
        OplFrequency(s, song::kSnareVoice, pitch + 7, false);
    }
    s.rhythmBits = static_cast<uint8_t>(s.rhythmBits | kRhythmBit[static_cast<size_t>(RhythmIndex(voice))]);
    WriteRhythmRegister(s);
}

void OplNoteOff(OplState& s, int voice) {
    // Voices 9 and 10 exist only as rhythm instruments: in melodic mode there is nothing to
    // release, and their F-number registers would not exist.
    if (!OplVoiceExists(s, voice)) return;
    if (!IsRhythmInstrument(s, voice)) {
        // Sends the same pitch again with key-on clear, so the note fades out without a jump in
        // pitch.
        OplFrequency(s, voice, s.lastPitch[static_cast<size_t>(voice)], false);
        return;
    }
    s.rhythmBits = static_cast<uint8_t>(s.rhythmBits & ~kRhythmBit[static_cast<size_t>(RhythmIndex(voice))]);
    WriteRhythmRegister(s);
}

void OplBend(OplState& s, int voice, int value) {
    if (!OplVoiceExists(s, voice)) return;
    if (s.rhythmMode && voice > song::kBassDrumVoice) return;  // only pitched voices bend
    const int32_t clamped = std::min(value, static_cast<int>(song::kBendMax));
    // Counts in 1/25 semitone. Multiplying before dividing keeps the fraction: value 0 with a
    // range of 2 gives -50, two whole semitones down.
    const int32_t steps = ((clamped - song::kBendCentre) * 25 * s.bendRange) / song::kBendCentre;
    // floor division: -1 step is one semitone down and 24/25 up again
    int32_t offset = steps / 25;
    int32_t row = steps % 25;
    // C++ division rounds towards zero and leaves a negative remainder, which cannot index a row.
    // For -10 steps, offset 0 and row -10 become offset -1 and row 15.
    if (row < 0) {
        row += 25;
        offset -= 1;
    }
    const size_t v = static_cast<size_t>(voice);
    s.halfToneOffset[v] = static_cast<int8_t>(offset);
    s.fnumberRow[v] = static_cast<uint8_t>(row);
    // Applies the bend at once with the remembered key state, so a held note slides without
    // restarting and a released one stays released.
    OplFrequency(s, voice, s.lastPitch[v], s.lastKeyOn[v]);
}
