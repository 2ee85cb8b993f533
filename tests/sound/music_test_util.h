// Helpers of the music tests: song images built byte by byte, and a sink that keeps the chip
// writes with their machine times.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <initializer_list>
#include <vector>

#include "platform/audio_events.h"
#include "platform/machine.h"
#include "sound/music_unit.h"
#include "tests/support/test_support.h"

namespace musictest {

struct ChipWrite {
    uint64_t at;
    uint16_t reg;
    uint8_t value;
    bool operator==(const ChipWrite& o) const { return reg == o.reg && value == o.value; }
};

inline void PrintTo(const ChipWrite& w, std::ostream* os) {
    char text[32];
    std::snprintf(text, sizeof text, "%02X=%02X@%.3fms", w.reg, w.value, static_cast<double>(w.at) / 1e6);
    *os << text;
}

struct WriteLog : vpc::AudioSink {
    std::vector<ChipWrite> writes;
    void Push(const vpc::AudioEvent& e) override {
        if (e.type == vpc::AudioEvent::Type::OplWrite) writes.push_back({e.at, e.reg, e.value});
    }
    void AdvanceTo(uint64_t) override {}
    std::vector<ChipWrite> From(size_t first) const {
        return std::vector<ChipWrite>(writes.begin() + static_cast<long>(first), writes.end());
    }
};

// 28 words, low byte used: modulator parameters, carrier parameters, the two waves.
struct Timbre {
    uint8_t mod[13];
    uint8_t car[13];
    uint8_t modWave, carWave;
};

// A plain two-operator instrument the tests play their notes with.
inline const Timbre kPlainTimbre = {{0, 1, 0, 15, 4, 1, 2, 5, 20, 0, 0, 0, 1}, {0, 1, 0, 15, 2, 1, 2, 5, 0, 0, 0, 0, 0}, 0, 0};

struct SongHeader {
    uint8_t ticksPerBeat = 24;
    uint8_t rhythm = 0;
    uint8_t bendRange = 2;
    uint16_t tempo = 150;
};

inline std::vector<uint8_t> MakeSong(const std::vector<Timbre>& timbres, SongHeader h,
                                     std::initializer_list<uint8_t> events) {
    std::vector<uint8_t> s = {0, 0};
    const uint16_t t = static_cast<uint16_t>(56 * timbres.size());
    s.push_back(static_cast<uint8_t>(t & 0xFF));
    s.push_back(static_cast<uint8_t>(t >> 8));
    for (const Timbre& tb : timbres) {
        auto word = [&s](uint8_t v) {
            s.push_back(v);
            s.push_back(0);
        };
        for (uint8_t v : tb.mod) word(v);
        for (uint8_t v : tb.car) word(v);
        word(tb.modWave);
        word(tb.carWave);
    }
    s.push_back(h.ticksPerBeat);
    s.insert(s.end(), {0, 0, 0});
    s.push_back(h.rhythm);
    s.push_back(h.bendRange);
    s.push_back(static_cast<uint8_t>(h.tempo & 0xFF));
    s.push_back(static_cast<uint8_t>(h.tempo >> 8));
    s.insert(s.end(), events);
    return s;
}

// Chip writes in runs: each handler call writes back to back, 43 us apart.
constexpr uint64_t kWriteNs = 43'000;
struct Burst {
    uint64_t at;
    std::vector<ChipWrite> writes;
};

inline std::vector<Burst> Bursts(const std::vector<ChipWrite>& writes) {
    std::vector<Burst> out;
    for (const ChipWrite& w : writes) {
        if (out.empty() || w.at - out.back().writes.back().at != kWriteNs) out.push_back({w.at, {}});
        out.back().writes.push_back(w);
    }
    return out;
}

inline std::vector<ChipWrite> W(std::initializer_list<std::pair<uint16_t, uint8_t>> list) {
    std::vector<ChipWrite> v;
    for (auto [reg, value] : list) v.push_back({0, reg, value});
    return v;
}

// A song played on a fresh machine inside a program, from MusicPlay on.
struct Played {
    WriteLog log;
    size_t afterPlay = 0;      // writes before the song's first tick
    uint64_t playedAt = 0;     // machine time when MusicPlay returned
    uint64_t finishedAt = 0;   // when MusicFinished first said true (ms steps), or 0
    bool finished = false;     // MusicFinished at the end of the run
    std::vector<Burst> bursts; // the song's writes after the start
};

inline Played PlaySong(const std::vector<uint8_t>& song, bool loop, double seconds) {
    Played p;
    vpc::test::TestMachine t;
    t.m.audio = &p.log;
    vpc::test::RunAsProgram([&] {
        if (!MusicInit()) return;
        MusicPlay(song.data(), static_cast<uint32_t>(song.size()), loop);
        p.afterPlay = p.log.writes.size();
        p.playedAt = vpc::Pc().now;
        const uint64_t end = p.playedAt + static_cast<uint64_t>(seconds * 1e9);
        while (vpc::Pc().now < end) {
            vpc::WaitUntil(std::min(end, vpc::Pc().now + 1'000'000));
            if (p.finishedAt == 0 && MusicFinished()) p.finishedAt = vpc::Pc().now;
        }
        p.finished = MusicFinished();
        p.bursts = Bursts(p.log.From(p.afterPlay));
        MusicStop();
    });
    t.m.audio = nullptr;
    return p;
}

}  // namespace musictest
