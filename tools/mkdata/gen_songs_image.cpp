// From a score to the bytes of the song format. Notes end as note-ons of velocity 0, so one
// voice's notes share one status byte and running status drops most of them.
#include <algorithm>

#include "sound/song_format.h"
#include "tools/mkdata/gen_songs_score.h"
#include "tools/mkdata/mkdata.h"

namespace mkdata {

namespace {

void PutDelay(Bytes& b, uint32_t ticks) {
    if (ticks <= song::kMaxPlainDelay) {
        PutU8(b, ticks);
        return;
    }
    // F8h F8h counts 248 and lets the second F8h start a further delay; F8h b is 240 + b
    while (ticks > song::kLongDelayBase + song::kMaxPlainDelay) {
        PutU8(b, song::kFurtherDelay);
        ticks -= song::kFurtherDelayTicks;
    }
    PutU8(b, song::kFurtherDelay);
    PutU8(b, ticks - song::kLongDelayBase);
}

void PutWord28(Bytes& b, uint8_t v) {
    PutU8(b, v);
    PutU8(b, 0);
}

bool Before(const TimedEvent& x, const TimedEvent& y) {
    if (x.tick != y.tick) return x.tick < y.tick;
    if (x.kind != y.kind) return x.kind < y.kind;
    return x.voice < y.voice;
}

}  // namespace

std::vector<uint8_t> BuildSongImage(const Score& score) {
    Bytes b;
    PutU16(b, 0);
    PutU16(b, static_cast<unsigned>(song::kTimbreRecordBytes * score.timbres.size()));
    for (const Instrument& t : score.timbres) {
        for (uint8_t v : t.modulator) PutWord28(b, v);
        for (uint8_t v : t.carrier) PutWord28(b, v);
        PutWord28(b, t.modulatorWave);
        PutWord28(b, t.carrierWave);
    }
    PutU8(b, score.ticksPerBeat);
    PutU8(b, 0);
    PutU8(b, 0);
    PutU8(b, 0);
    PutU8(b, score.rhythm ? 1 : 0);
    PutU8(b, score.bendRange);
    PutU16(b, score.tempo);

    std::vector<TimedEvent> events = score.events;
    std::stable_sort(events.begin(), events.end(), Before);
    if (events.empty() || events.back().tick > score.length)
        throw DataError(score.fileName + ": no events, or events past the end");

    PutU8(b, 1);  // the first event comes at the first tick
    uint8_t running = 0;
    uint32_t now = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        const TimedEvent& e = events[i];
        if (i > 0) PutDelay(b, e.tick - now);
        now = e.tick;
        auto status = [&](uint8_t s) {
            const uint8_t full = static_cast<uint8_t>(s | e.voice);
            if (full != running) PutU8(b, full);
            running = full;
        };
        switch (e.kind) {
            case EventKind::NoteOff:
                status(song::kNoteOn);
                PutU8(b, e.a);
                PutU8(b, 0);
                break;
            case EventKind::NoteOn:
                status(song::kNoteOn);
                PutU8(b, e.a);
                PutU8(b, e.b);
                break;
            case EventKind::Program:
                status(song::kProgramChange);
                PutU8(b, e.a);
                break;
            case EventKind::Bend:
                status(song::kPitchBend);
                PutU8(b, e.a);
                PutU8(b, e.b);
                break;
            case EventKind::Tempo:
                // the player keeps the last channel status across it
                for (unsigned v : {unsigned{song::kSysEx}, unsigned{song::kTempoTag0}, unsigned{song::kTempoTag1},
                                   unsigned{e.a}, unsigned{e.b}, unsigned{song::kSysExEnd}})
                    PutU8(b, v);
                break;
        }
    }
    PutDelay(b, score.length - now);
    PutU8(b, song::kEndOfSong);
    return b;
}

}  // namespace mkdata
