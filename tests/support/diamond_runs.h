// The diamond game's programs run in this process on a machine of their own, with a host that
// looks at every 70 Hz frame while the game's timer handler is installed and keeps, for each
// position in the log (bytes logged, or bytes the replay has taken), the last frame before the
// next byte: the well, the falling piece, score, gems to clear, clock, and the well and panel
// boxes on the screen (VGA or CGA). A contest played so and its replay are compared wherever
// both runs rest at the same log position, and at the end.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "games/balloon/frame/contest_clock.h"
#include "games/diamond/diamond_game.h"
#include "games/diamond/diamond_rules.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "sound/recorder.h"
#include "tests/support/diamond_key_scripts.h"
#include "tests/support/test_support.h"

namespace diamond_runs {

using namespace vpc;
using test::Bytes;
namespace fs = std::filesystem;

struct Snapshot {
    std::array<uint8_t, 100> well{};  // [row - 1][column - 1]
    diamond::PieceColours current{};
    diamond::PieceColours next{};  // the preview: drawn at random in a replay
    int16_t column = 0, row = 0, gemsToClear = 0;
    int32_t score = 0;
    uint8_t minutes = 0, seconds = 0, speed = 0;
    uint16_t levelQuota = 0;
    uint8_t background = 0;
    std::array<uint8_t, 5> rings{};  // the side panel's rings at x 214..210, inside out
    uint64_t screen = 0;  // the well's pixels, the score and gems boxes, on VGA the clock's too
    uint64_t at = 0;
    Bytes cgaMemory;  // at a CGA game's end: the screen as it was left
};

inline uint64_t HashVga(const Machine& m, int x1, int y1, int x2, int y2, uint64_t h) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) h = (h ^ m.vga[static_cast<size_t>(y * 320 + x)]) * 1099511628211ull;
    return h;
}

// Pixel (x, y) of CGA memory in its interleaved layout.
inline uint8_t CgaPixel(const uint8_t* memory, int x, int y) {
    const uint8_t byte = memory[static_cast<size_t>((y & 1) * 0x2000 + (y >> 1) * 80 + (x >> 2))];
    return static_cast<uint8_t>((byte >> (6 - 2 * (x & 3))) & 3);
}

inline uint64_t HashCga(const Machine& m, int x1, int y1, int x2, int y2, uint64_t h) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) h = (h ^ CgaPixel(m.cga.data(), x, y)) * 1099511628211ull;
    return h;
}

inline Snapshot Take(const Machine& m) {
    const diamond::DiamondGlobals& g = diamond::Game();
    Snapshot s;
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 10; ++c) s.well[static_cast<size_t>((r - 1) * 10 + c - 1)] = diamond::Cell(c, r);
    // the cells of the piece length in force (a special piece fills the others too)
    for (int i = 1; i <= diamond::PieceLength(); ++i) s.current[static_cast<size_t>(i)] = g.current[static_cast<size_t>(i)];
    s.next = g.next;
    s.column = g.column;
    s.row = g.row;
    s.gemsToClear = g.gemsToClear;
    s.score = g.result.score;
    s.speed = g.result.speed;
    s.levelQuota = g.levelQuota;
    s.minutes = gameframe::Clock().minutes;
    s.seconds = gameframe::Clock().seconds;
    s.background = g.background;
    if (m.mode == VideoMode::Vga256) {
        for (int i = 0; i < 5; ++i) s.rings[static_cast<size_t>(i)] = m.vga[static_cast<size_t>(100 * 320 + 214 - i)];
        uint64_t h = HashVga(m, 25, 16, 184, 175, 1469598103934665603ull);
        h = HashVga(m, 222, 23, 278, 29, h);    // score
        h = HashVga(m, 240, 178, 268, 184, h);  // gems to clear
        s.screen = HashVga(m, 240, 146, 278, 159, h);  // clock
    } else if (m.mode == VideoMode::Cga4) {
        // the clock's box differs between the CGA builds
        uint64_t h = HashCga(m, 25, 16, 184, 175, 1469598103934665603ull);
        h = HashCga(m, 216, 23, 284, 29, h);
        s.screen = HashCga(m, 238, 176, 269, 184, h);
    }
    s.at = m.now;
    return s;
}

inline bool SameState(const Snapshot& a, const Snapshot& b) {
    return a.well == b.well && a.current == b.current && a.column == b.column && a.row == b.row && a.score == b.score &&
           a.gemsToClear == b.gemsToClear && a.minutes == b.minutes && a.seconds == b.seconds && a.speed == b.speed &&
           a.levelQuota == b.levelQuota;
}

class Observer : public test::FrameHost {
public:
    Observer(const Machine& m, std::function<int()> position) : biosTimer_(m.vectors[0x1C]), position_(std::move(position)) {}
    void OnFrame(Machine& m) override {
        if (m.programStack.empty()) return;
        if (m.vectors[0x1C] == biosTimer_) {
            if (inSession_) {
                final = Take(m);  // the game's end, as the game-over caption begins
                if (m.mode == VideoMode::Cga4) final.cgaMemory.assign(m.cga.begin(), m.cga.end());
            }
            inSession_ = false;
            return;
        }
        inSession_ = true;
        seenAny = true;
        byPosition[position_()] = Take(m);
    }
    std::map<int, Snapshot> byPosition;
    Snapshot final;
    bool seenAny = false;

private:
    Vector biosTimer_;
    std::function<int()> position_;
    bool inSession_ = false;
};

struct GameRun {
    int exitCode = -1;
    std::map<int, Snapshot> byPosition;
    Snapshot final;
    bool seenAny = false;
    uint64_t endedAt = 0;
};

inline GameRun RunGame(ProgramEntry entry, const std::string& dir, const std::string& tail, const std::string& keys,
                std::function<int()> position, uint64_t maxTicks = 30000) {
    std::optional<Observer> observer;
    const test::EntryRun r = test::RunEntryOnDrive(entry, dir, tail, keys, maxTicks, [&](const Machine& m) {
        observer.emplace(m, std::move(position));
        return &*observer;
    });
    GameRun run;
    run.exitCode = r.exitCode;
    run.endedAt = r.endedAt;
    run.byPosition = std::move(observer->byPosition);
    run.final = observer->final;
    run.seenAny = observer->seenAny;
    return run;
}

inline int Recorded() { return RecorderCount(); }
inline int Replayed() { return diamond::DiamondReplayLogPosition(); }

inline GameRun Replay(ProgramEntry entry, const std::string& dir, const std::string& keys = "", uint64_t maxTicks = 30000) {
    return RunGame(entry, dir, "3 C:", keys, Replayed, maxTicks);
}

inline std::string Describe(const Snapshot& s) {
    std::string t = "score " + std::to_string(s.score) + " gems " + std::to_string(s.gemsToClear) + " clock " +
                    std::to_string(s.minutes) + ":" + std::to_string(s.seconds) + " piece " + std::to_string(s.column) + "," +
                    std::to_string(s.row) + " [" + std::to_string(s.current[1]) + std::to_string(s.current[2]) +
                    std::to_string(s.current[3]) + "] screen " + std::to_string(s.screen) + " well ";
    for (uint8_t c : s.well) t += static_cast<char>('0' + c);
    return t;
}

inline bool IsColour(uint8_t b) { return b >= 1 && b <= 9; }

// Every position at which both runs rested between events, and the end; returns how many
// positions matched. Positions next to a piece's colours are left out: there the replay takes
// its next byte before a frame shows the piece it drew.
inline int ExpectSameGame(const GameRun& play, const GameRun& replay, const Bytes& log, bool screens) {
    int compared = 0;
    for (const auto& [pos, p] : play.byPosition) {
        const auto it = replay.byPosition.find(pos);
        if (it == replay.byPosition.end() || pos < 1) continue;
        if (IsColour(log[static_cast<size_t>(pos - 1)]) || (pos < static_cast<int>(log.size()) && IsColour(log[static_cast<size_t>(pos)])))
            continue;
        const bool same = SameState(p, it->second) && (!screens || p.screen == it->second.screen);
        EXPECT_TRUE(same) << "after log byte " << pos << ": " << Describe(p) << " / " << Describe(it->second);
        if (!same) return compared;
        ++compared;
    }
    EXPECT_TRUE(SameState(play.final, replay.final)) << "the end: score " << play.final.score << " / " << replay.final.score
                                                     << ", clock " << int(play.final.minutes) << ":" << int(play.final.seconds) << " / "
                                                     << int(replay.final.minutes) << ":" << int(replay.final.seconds);
    return compared;
}

struct Contest {
    std::string dir;
    Bytes log;
    GameRun play;
};

inline Contest PlayContest(const std::string& tag, ProgramEntry entry, const std::string& keys) {
    Contest c;
    c.dir = test::CopyPackage(test::PackageDir(), test::MakeTempDir(tag));
    test::WriteHostFile(c.dir + "/T3.REC", test::Sheet({0, 0, 0, 0, 0}));
    fs::remove(c.dir + "/T33.REC");
    c.play = RunGame(entry, c.dir, "RACE 3 C:", keys, Recorded);
    c.log = test::ReadHostBytes(c.dir + "/T33.REC");
    return c;
}

// Five minutes of sideways moves with turns and drops among them.
inline std::string ContestKeys() {
    std::string keys = diamond_keys::SpreadingMoves(4, 6500);
    for (int t = 71; t < 6500; t += 97) keys += std::to_string(t) + (t % 3 ? " Up\n" : " Space\n");
    return keys;
}

inline std::string ReplayFolder(const std::string& tag, const Bytes& log) {
    const std::string dir = test::CopyPackage(test::PackageDir(), test::MakeTempDir(tag));
    test::WriteHostFile(dir + "/T33.REC", log);
    return dir;
}

inline long Count(const Bytes& log, uint8_t code) { return std::count(log.begin(), log.end(), code); }

}  // namespace diamond_runs
