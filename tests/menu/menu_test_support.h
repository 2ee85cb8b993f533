// A rig for running the menu program headless in tests: a package folder with the menu's files
// and a small title song of distinct notes, a registry with fake programs in place of the
// games, keys at ticks, probes at ticks that look at the machine, and the sound events.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/keyscript.h"
#include "menu/menu_program.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/rtl.h"
#include "programs/entries.h"
#include "tests/support/test_support.h"

namespace menutest {

using vpc::Machine;

// The sound the machine made, in order.
struct RecordingSink : vpc::AudioSink {
    std::vector<vpc::AudioEvent> events;
    void Push(const vpc::AudioEvent& e) override { events.push_back(e); }
    void AdvanceTo(uint64_t) override {}
};

// Calls each probe once, at the first displayed frame at or after its time.
class ProbeHost : public vpc::test::FrameHost {
public:
    struct Probe {
        uint64_t at;
        std::function<void(Machine&)> look;
        bool done = false;
    };
    std::vector<Probe> probes;
    void OnFrame(Machine& m) override {
        for (Probe& p : probes) {
            if (!p.done && m.now >= p.at) {
                p.done = true;
                p.look(m);
            }
        }
    }
};

// One note-on of the FM chip's first voice: the F-number's low byte and the block/key byte.
struct KeyOn {
    uint64_t at;
    uint8_t fLow, blockKey;
    bool operator==(const KeyOn& o) const { return fLow == o.fLow && blockKey == o.blockKey; }
};

inline std::vector<KeyOn> VoiceZeroKeyOns(const RecordingSink& sink) {
    std::vector<KeyOn> ons;
    uint8_t fLow = 0;
    for (const vpc::AudioEvent& e : sink.events) {
        if (e.type != vpc::AudioEvent::Type::OplWrite) continue;
        if (e.reg == 0xA0) fLow = e.value;
        if (e.reg == 0xB0 && (e.value & 0x20)) ons.push_back({e.at, fLow, e.value});
    }
    return ons;
}

// Speaker tones begun in [from, to): the console bell's beeps.
inline size_t CountBeeps(const RecordingSink& sink, uint64_t from = 0, uint64_t to = ~0ull) {
    size_t n = 0;
    for (const vpc::AudioEvent& e : sink.events)
        if (e.type == vpc::AudioEvent::Type::SpeakerTone && e.hz != 0 && e.at >= from && e.at < to) ++n;
    return n;
}

// A song of 16 distinct rising notes, a quarter of a second each (48 ticks a second), looped
// by the menu: a note heard tells how far the song has come.
inline std::vector<uint8_t> DistinctNotesSong() {
    std::vector<uint8_t> s = {0, 0, 56, 0};
    const uint16_t timbre[28] = {0, 1, 0, 15, 2, 1, 2, 5, 20, 0, 0, 0, 0,
                                 0, 1, 0, 15, 2, 1, 2, 5, 0,  0, 0, 0, 0, 0, 0};
    for (uint16_t w : timbre) {
        s.push_back(static_cast<uint8_t>(w & 0xFF));
        s.push_back(static_cast<uint8_t>(w >> 8));
    }
    const uint8_t settings[8] = {24, 0, 0, 0, 0, 2, 120, 0};  // 24 ticks a beat, melodic, bend 2, 120 bpm
    s.insert(s.end(), settings, settings + 8);
    s.insert(s.end(), {1, 0xC0, 0, 0});  // first delay, timbre 0 on voice 0
    for (uint8_t note = 60; note < 76; ++note) s.insert(s.end(), {0x90, note, 0x7F, 12, 0x80, note, 0, 0});
    s.back() = 1;
    s.push_back(0xFC);
    return s;
}

// What the fake programs saw, kept across their runs.
struct FakeRun {
    std::string name, tail;
    uint64_t startedAt, endedAt;
    bool menuSongStopped;             // the timer vector was the BIOS's own when the run began
    bool dacBlack;                    // the menu had faded out
    std::vector<uint8_t> screenAtStart;
};
struct FakeWorld {
    std::vector<FakeRun> runs;
    std::vector<int> exitCodes = std::vector<int>(11, 0);  // per fake: index 1-5 games, 6-10 replays
    vpc::Vector biosTimer;
    bool typeKeyBeforeEnd = false;    // leave a Down key in the keyboard ring
    bool scribble = false;            // draw over the screen and change the scan lines
};
inline FakeWorld& World() {
    static FakeWorld w;
    return w;
}

// Game n: records its run; a contest run ("RACE s D:") stores 1000 * n + slot in the sheet.
inline void RecordFakeRun(int fake, int game) {
    Machine& m = vpc::Pc();
    FakeWorld& w = World();
    FakeRun run{vpc::CurrentProgram().name, vpc::CurrentProgram().commandTail, m.now, 0,
                vpc::GetIntVec(0x08) == w.biosTimer,
                std::all_of(m.dac.begin(), m.dac.end(), [](uint8_t c) { return c == 0; }),
                std::vector<uint8_t>(m.vga.begin(), m.vga.begin() + 64000)};
    if (game > 0 && vpc::ParamStr(1) == "RACE") {
        const std::string slot = vpc::ParamStr(2), drive = vpc::ParamStr(3);
        vpc::DosFile f;
        vpc::Assign(f, drive + "T" + slot + ".REC");
        std::vector<uint8_t> sheet(20, 0);
        if (vpc::Reset(f, 1)) {
            vpc::BlockRead(f, sheet.data(), 20);
            vpc::Close(f);
        }
        const int32_t score = 1000 * game + (slot.empty() ? 0 : slot[0] - '0');
        for (int i = 0; i < 4; ++i) sheet[static_cast<size_t>(4 * (game - 1) + i)] = static_cast<uint8_t>((score >> (8 * i)) & 0xFF);
        if (vpc::Rewrite(f, 1)) {
            vpc::BlockWrite(f, sheet.data(), 20);
            vpc::Close(f);
        }
    }
    if (w.scribble) {
        std::fill(m.vga.begin(), m.vga.end(), 7);
        vpc::PortOutW(0x3D4, 0x0709);
    }
    if (w.typeKeyBeforeEnd) vpc::BiosRingAppend(m, 0, 80);
    vpc::Delay(500);
    run.endedAt = m.now;
    w.runs.push_back(run);
    if (w.exitCodes[static_cast<size_t>(fake)] != 0) vpc::Halt(w.exitCodes[static_cast<size_t>(fake)]);
}

template <int N>
void FakeGame() {
    RecordFakeRun(N, N);
}
template <int N>
void FakeReplay() {
    RecordFakeRun(5 + N, 0);
}

inline vpc::ProgramInfo Game(int n) {
    static const vpc::ProgramInfo kGames[5] = {{"BLOKAN1V.EXE", FakeGame<1>}, {"BLOKAN2V.EXE", FakeGame<2>},
                                               {"BLOKAN3V.EXE", FakeGame<3>}, {"BLOKAN4V.EXE", FakeGame<4>},
                                               {"BLOKAN5V.EXE", FakeGame<5>}};
    return kGames[n - 1];
}
inline vpc::ProgramInfo Replay(int n) {
    static const vpc::ProgramInfo kReplays[5] = {{"RERUN_1V.EXE", FakeReplay<1>}, {"RERUN_2V.EXE", FakeReplay<2>},
                                                 {"RERUN_3V.EXE", FakeReplay<3>}, {"RERUN_4V.EXE", FakeReplay<4>},
                                                 {"RERUN_5V.EXE", FakeReplay<5>}};
    return kReplays[n - 1];
}

// Caption pixels of a menu item on the screen: normal (192-199) and selected (48-55).
struct CaptionInk {
    int normal = 0, selected = 0;
};
inline CaptionInk InkOfItem(const Machine& m, int item) {
    const MenuItem& it = MenuItemAt(item);
    CaptionInk ink;
    for (int y = it.y; y < it.y + 15; ++y)
        for (int x = it.x; x < it.x + 32 + it.spacing; ++x) {
            const uint8_t c = m.vga[static_cast<size_t>(320 * y + x)];
            if (c >= 192 && c <= 199) ++ink.normal;
            if (c >= 48 && c <= 55) ++ink.selected;
        }
    return ink;
}
// The one selected item, or 0 when not exactly one item is selected and the others drawn.
inline int SelectedItem(const Machine& m) {
    int selected = 0;
    for (int item = 1; item <= kMenuItems; ++item) {
        const CaptionInk ink = InkOfItem(m, item);
        if (ink.selected > 0 && ink.normal == 0) {
            if (selected) return 0;
            selected = item;
        } else if (ink.normal == 0 || ink.selected > 0) {
            return 0;
        }
    }
    return selected;
}

// Reads the 8x8-font number text drawn in colour 15 at (x, y), `chars` cells wide.
inline std::string ReadText(const Machine& m, int x, int y, int chars) {
    const uint8_t* font = vpc::DefaultFont8x8();
    std::string text;
    for (int i = 0; i < chars; ++i) {
        uint8_t cell[8] = {};
        for (int r = 0; r < 8; ++r)
            for (int b = 0; b < 8; ++b) {
                const int px = x + 8 * i + b;
                if (px < 320 && m.vga[static_cast<size_t>(320 * (y + r) + px)] == 15) cell[r] |= static_cast<uint8_t>(0x80 >> b);
            }
        char found = '?';
        for (char c : std::string(" -0123456789"))
            if (std::equal(cell, cell + 8, font + 8 * static_cast<uint8_t>(c))) found = c;
        text += found;
    }
    return text;
}

struct MenuRig {
    vpc::test::TestMachine tm;
    RecordingSink sink;
    ProbeHost host;
    std::string dir;
    std::vector<vpc::ProgramInfo> programs;

    explicit MenuRig(const std::string& tag) : dir(vpc::test::MakeTempDir(tag)) {
        for (const char* f : {"MENU.BIN", "MENU.INX", "Main.bin", "pilado4.plt", "Menuv.cmp", "record.pic",
                              "TITLE.PIC", "TITLE.PAL"})
            std::filesystem::copy_file(vpc::test::PackageDir() + "/" + f, dir + "/" + f);
        vpc::test::WriteHostFile(dir + "/TITLE.ADD", DistinctNotesSong());
        for (int s = 1; s <= 6; ++s) vpc::test::WriteHostFile(dir + "/T" + std::to_string(s) + ".REC", vpc::test::Sheet({0, 0, 0, 0, 0}));
        vpc::MapDrive(tm.m, 'C', dir);
        tm.m.audio = &sink;
        tm.m.host = &host;
        tm.m.maxNs = vpc::TicksToNs(6000);
        World() = FakeWorld{};
        World().biosTimer = tm.m.vectors[0x08];
        programs = {{"BLOKMENU.EXE", programs::BlokmenuMain}};
    }
    ~MenuRig() {
        tm.m.audio = nullptr;
        tm.m.host = nullptr;
    }
    MenuRig(const MenuRig&) = delete;
    MenuRig& operator=(const MenuRig&) = delete;

    // "TICK KEY" lines, as the host's key scripts.
    void Keys(const std::string& script) {
        vpc::KeyScript parsed;
        std::string error;
        ASSERT_TRUE(vpc::ParseKeyScript(script, parsed, error)) << error;
        std::stable_sort(parsed.scans.begin(), parsed.scans.end(),
                         [](const vpc::ScriptScan& a, const vpc::ScriptScan& b) { return a.at < b.at; });
        for (const vpc::ScriptScan& s : parsed.scans) vpc::QueueScanCode(s.code, s.at);
    }
    void At(uint64_t tick, std::function<void(Machine&)> look) {
        host.probes.push_back({vpc::TicksToNs(tick), std::move(look)});
    }
    int Run() {
        vpc::SetProgramRegistry(programs);
        return vpc::RunProgramEntry(programs[0], "");
    }
    std::vector<std::string> RunTails() const {
        std::vector<std::string> v;
        for (const FakeRun& r : World().runs) v.push_back(r.name + " " + r.tail);
        return v;
    }
};

// The ticks at which the menu is surely waiting for keys: after start-up and zoom-in without a
// title show, and after a program run with its fades and zoom-in.
constexpr uint64_t kMenuReady = 40;
constexpr uint64_t kAfterRun = 60;

}  // namespace menutest
