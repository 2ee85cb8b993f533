// SongStep and the events of the song format.
//
// The player is given the image's size: an event or delay cut off by the end of the data, and
// the end of the data itself, end the song like its end event. A pass from the first event to
// the end that played no delay ends the song even when it repeats, so an empty or all-zero
// image can neither loop inside one timer tick nor hold the timer.
#include "sound/song_player.h"

#include "sound/music_driver.h"
#include "sound/song_format.h"

namespace {

uint8_t ByteOr0(const SongCursor& c, size_t at) { return at < c.size ? c.image[at] : 0; }

bool Have(const SongCursor& c, size_t count) { return c.pos + count <= c.size; }

// A delay by the rules of the format; a delay byte past the data counts 0.
uint16_t ReadDelay(SongCursor& c) {
    if (!Have(c, 1)) return 0;
    const uint8_t d = c.image[c.pos++];
    if (d != song::kFurtherDelay) return d;
    if (Have(c, 1) && c.image[c.pos] != song::kFurtherDelay) {
        return static_cast<uint16_t>(song::kLongDelayBase + c.image[c.pos++]);
    }
    // F8h F8h: 248 ticks, and the second F8h begins a further delay where the next event stands
    return static_cast<uint16_t>(song::kFurtherDelayTicks);
}

// A status the player does not know: its data bytes are skipped up to the next byte of 80h or
// more; an F8h there is read as the delay, otherwise the byte just before it is.
bool SkipUnknown(SongCursor& c) {
    size_t q = c.pos;
    while (q < c.size && c.image[q] < 0x80) ++q;
    if (q >= c.size) return false;
    c.pos = c.image[q] == song::kFurtherDelay ? q : q - 1;
    return true;
}

bool SkipSysEx(SongCursor& c) {
    while (c.pos < c.size) {
        if (c.image[c.pos++] == song::kSysExEnd) return true;
    }
    return false;
}

void TempoEvent(MusicDriver& d, uint8_t whole, uint8_t fraction) {
    const uint32_t base = d.song.baseTempo;
    const uint16_t tempo = static_cast<uint16_t>((base * whole + base * fraction / 128) & 0xFFFF);
    SongTempo(d, tempo, d.song.ticksPerBeat);
}

void ProgramChange(MusicDriver& d, int voice, uint8_t program) {
    const SongCursor& c = d.song;
    // the record must lie whole inside the timbre block and inside the data
    const size_t end = song::kTimbreBlockOffset + song::kTimbreRecordBytes * (program + size_t{1});
    if (end > song::kTimbreBlockOffset + c.timbreBytes || end > c.size) return;
    OplLoadTimbre(d.opl, voice, c.image + end - song::kTimbreRecordBytes);
}

// Carries out the event at the cursor and leaves the cursor on its delay. False at the end of
// the song (its end event, or data that ends before the event does).
bool CarryOutEvent(MusicDriver& d) {
    SongCursor& c = d.song;
    if (!Have(c, 1)) return false;
    uint8_t status = c.image[c.pos];
    if (status < 0x80) {
        status = c.runningStatus;  // a data byte repeats the last channel status
        if (status == 0) {
            ++c.pos;  // no status yet to repeat: the byte means nothing
            return true;
        }
    } else {
        ++c.pos;
        if (status < song::kSysEx) c.runningStatus = status;
    }
    const int voice = status & 0x0F;
    switch (status & 0xF0) {
        case song::kNoteOff:
            if (!Have(c, 2)) return false;
            c.pos += 2;
            OplNoteOff(d.opl, voice);
            return true;
        case song::kNoteOn: {
            if (!Have(c, 2)) return false;
            const uint8_t note = c.image[c.pos];
            const uint8_t velocity = c.image[c.pos + 1];
            c.pos += 2;
            if (!OplVoiceExists(d.opl, voice)) return true;
            if (velocity == 0) {
                OplNoteOff(d.opl, voice);
            } else {
                OplVoiceVolume(d.opl, voice, velocity);
                OplNoteOn(d.opl, voice, note);
            }
            return true;
        }
        case song::kControlChange:
            if (!Have(c, 2)) return false;
            c.pos += 2;
            return true;
        case song::kProgramChange:
            if (!Have(c, 1)) return false;
            ProgramChange(d, voice, c.image[c.pos++]);
            return true;
        case song::kChannelPressure:
            if (!Have(c, 1)) return false;
            c.pos += 1;
            return true;
        case song::kPitchBend: {
            if (!Have(c, 2)) return false;
            const int value = c.image[c.pos] + 128 * c.image[c.pos + 1];
            c.pos += 2;
            OplBend(d.opl, voice, value);
            return true;
        }
        default:
            break;
    }
    switch (status) {
        case song::kSysEx:
            if (Have(c, 5) && c.image[c.pos] == song::kTempoTag0 && c.image[c.pos + 1] == song::kTempoTag1) {
                TempoEvent(d, c.image[c.pos + 2], c.image[c.pos + 3]);
                c.pos += 5;  // the fifth byte is skipped whatever it is
                return true;
            }
            return SkipSysEx(c);
        case song::kFurtherDelay:
            --c.pos;  // it is the first byte of the delay that follows
            return true;
        case song::kEndOfSong:
            return false;
        default:
            return SkipUnknown(c);
    }
}

void EndSong(MusicDriver& d) {
    d.playing = false;
    for (int v = song::kRhythmModeVoices - 1; v >= 0; --v) OplNoteOff(d.opl, v);
    SongTempo(d, 0, 1);
}

}  // namespace

void SongOpen(SongCursor& c, const uint8_t* image, size_t size) {
    const uint8_t keepStatus = c.runningStatus;  // not reset between songs
    c = SongCursor{};
    c.image = image;
    c.size = image ? size : 0;
    c.runningStatus = keepStatus;
    c.timbreBytes = static_cast<size_t>(ByteOr0(c, song::kTimbreBytesOffset) |
                                        (ByteOr0(c, song::kTimbreBytesOffset + 1) << 8));
    const size_t settings = song::kTimbreBlockOffset + c.timbreBytes;
    c.ticksPerBeat = ByteOr0(c, settings + song::kTicksPerBeatAt);
    c.rhythmFlag = ByteOr0(c, settings + song::kRhythmFlagAt);
    c.bendRange = ByteOr0(c, settings + song::kBendRangeAt);
    c.baseTempo = static_cast<uint16_t>(ByteOr0(c, settings + song::kBaseTempoAt) |
                                        (ByteOr0(c, settings + song::kBaseTempoAt + 1) << 8));
    c.pos = settings + song::kSettingsBytes;
}

uint8_t SongFirstDelay(SongCursor& c) {
    const uint8_t d = ByteOr0(c, c.pos);
    ++c.pos;
    c.firstEvent = c.pos;
    c.timePassed = false;
    return d;
}

uint16_t SongStep(MusicDriver& d) {
    if (!d.playing) return 1;
    SongCursor& c = d.song;
    c.deferred = false;
    for (int events = 0;; ++events) {
        if (events == kMaxEventsPerStep) {
            // a run of events without a delay this long is no music: the rest waits a tick
            c.deferred = true;
            const uint32_t divisor = d.zeroDivisor ? 0x10000u : d.divisor;
            return static_cast<uint16_t>((kDeferredRestCounts + divisor - 1) / divisor);
        }
        if (!CarryOutEvent(d)) {
            if (d.repeat == 0 || !c.timePassed) {
                EndSong(d);
                return 0;
            }
            // again from the first event, at once: the first delay is not repeated
            c.pos = c.firstEvent;
            c.timePassed = false;
            continue;
        }
        const uint16_t delay = ReadDelay(c);
        if (delay != 0) {
            c.timePassed = true;
            return delay;
        }
    }
}
