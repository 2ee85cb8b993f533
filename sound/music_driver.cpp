// The driver's installation entry, its services and its timer handler.
//
// The services run inside the software interrupt with interrupts off, so they never meet the
// timer handler half-way. The timer handler plays the song's events with interrupts on, so the
// next timer tick may come while it is busy: that tick only counts down and chains, and the
// catch-up loop plays what became due meanwhile.
#include "sound/music_driver.h"

#include <algorithm>

#include "sound/song_format.h"

namespace {

constexpr uint16_t kPitControl = 0x43;
constexpr uint16_t kPitChannel0 = 0x40;
constexpr uint8_t kChannel0Square = 0x36;  // channel 0, low then high byte, mode 3, binary
constexpr uint16_t kInterruptController = 0x20;
constexpr uint8_t kEndOfInterrupt = 0x20;

// Stores the divisor and programs timer channel 0 with it (0 is the full count, 18.2 Hz).
void ProgramTimer(MusicDriver& d, uint16_t divisor) {
    vpc::InterruptsOff off;
    d.divisor = divisor;
    d.zeroDivisor = divisor == 0;
    vpc::PortOut(kPitControl, kChannel0Square);
    vpc::PortOut(kPitChannel0, static_cast<uint8_t>(divisor & 0xFF));
    vpc::PortOut(kPitChannel0, static_cast<uint8_t>(divisor >> 8));
}

void AllNotesOff(MusicDriver& d) {
    for (int v = song::kRhythmModeVoices - 1; v >= 0; --v) OplNoteOff(d.opl, v);
}

void StartSong(MusicDriver& d, const vpc::Regs& r) {
    SongOpen(d.song, r.ptr, r.ptr ? r.len : 0);
    ProgramTimer(d, 0);
    d.accumulator = 0;
    d.busy = false;
    if (!d.timerInstalled) {
        // installed once: a second time it would chain to itself
        d.savedTimer = vpc::GetIntVec(kTimerInt);
        vpc::SetIntVec(kTimerInt, d.timerEntry);
        d.timerInstalled = true;
    }
    OplRhythmMode(d.opl, d.song.rhythmFlag != 0);
    OplBendRange(d.opl, d.song.bendRange);
    SongTempo(d, d.song.baseTempo, d.song.ticksPerBeat);
    d.countdown = 0;
    const uint8_t first = SongFirstDelay(d.song);
    d.playing = true;
    d.countdown = static_cast<int16_t>(first == 0 ? 1 : first);
}

void StopSong(MusicDriver& d) {
    d.repeat = 0;
    d.playing = false;
    AllNotesOff(d);
    SongTempo(d, 0, 1);
    ProgramTimer(d, 0);
    if (d.timerInstalled) {
        vpc::SetIntVec(kTimerInt, d.savedTimer);
        d.savedTimer = vpc::Vector{};
        d.timerInstalled = false;
    }
}

}  // namespace

std::shared_ptr<MusicDriver> NewMusicDriver() {
    auto d = std::make_shared<MusicDriver>();
    std::weak_ptr<MusicDriver> weak = d;
    d->installEntry = vpc::MakeVector([weak](vpc::Regs&) {
        if (auto driver = weak.lock()) MusicDriverInstall(*driver);
    });
    d->serviceEntry = vpc::MakeVector([weak](vpc::Regs& r) {
        if (auto driver = weak.lock()) MusicService(*driver, r);
    });
    d->timerEntry = vpc::MakeVector([weak](vpc::Regs& r) {
        if (auto driver = weak.lock()) MusicTimerTick(*driver, r);
    });
    return d;
}

void MusicDriverInstall(MusicDriver& d) {
    vpc::InterruptsOff off;
    vpc::SetIntVec(kMusicServiceInt, d.serviceEntry);
    OplReset(d.opl);
}

void MusicService(MusicDriver& d, vpc::Regs& r) {
    vpc::InterruptsOff off;
    switch (r.ax) {
        case kMusicReset:
            OplReset(d.opl);
            d.repeat = 0;
            break;
        case kMusicStatus:
            r.ax = d.playing ? 1 : 0;
            break;
        case kMusicStart:
            StartSong(d, r);
            break;
        case kMusicStopSong:
            StopSong(d);
            break;
        case kMusicRepeatOn:
            d.repeat = static_cast<uint8_t>(d.repeat + 1);
            break;
        case kMusicRepeatOff:
            d.repeat = 0;
            break;
        default:
            break;
    }
}

uint16_t SongTimerDivisor(uint32_t tempo, uint32_t ticksPerBeat) {
    uint32_t rate = tempo * ticksPerBeat / 60;
    if (rate == 0) return 0;
    rate = std::clamp(rate, kMinSongRate, kMaxSongRate);
    return static_cast<uint16_t>(kDriverPitHz / rate);
}

void SongTempo(MusicDriver& d, uint16_t tempo, uint16_t ticksPerBeat) {
    ProgramTimer(d, SongTimerDivisor(tempo, ticksPerBeat));
}

void MusicTimerTick(MusicDriver& d, vpc::Regs& r) {
    // The previous handler runs once per 65536 timer counts: about 18.2 times a second at any
    // divisor. It acknowledges the interrupt itself; otherwise it is done here.
    const uint32_t sum = static_cast<uint32_t>(d.accumulator) + d.divisor;
    d.accumulator = static_cast<uint16_t>(sum & 0xFFFF);
    if (d.zeroDivisor || sum > 0xFFFF) {
        vpc::CallVector(d.savedTimer, r);
    } else {
        vpc::PortOut(kInterruptController, kEndOfInterrupt);
    }
    d.countdown = static_cast<int16_t>(d.countdown - 1);
    if (d.countdown != 0 || d.busy) return;

    struct Busy {
        MusicDriver& d;
        ~Busy() { d.busy = false; }
    };
    for (;;) {
        uint16_t next;
        {
            Busy busy{d};
            d.busy = true;
            // The interrupt was acknowledged above: the next tick may come while the song plays on.
            vpc::Sti();
            next = SongStep(d);
            vpc::Cli();
        }
        const int32_t elapsed = -static_cast<int32_t>(d.countdown);  // ticks that came meanwhile
        if (d.song.deferred) {
            // the held-back events wait their rest from now, however late this tick is
            d.countdown = static_cast<int16_t>(next);
            return;
        }
        if (elapsed >= next) {
            d.countdown = 0;  // the next events are due already
            continue;
        }
        d.countdown = static_cast<int16_t>(next - elapsed);
        return;
    }
}
